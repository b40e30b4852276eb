/*
 * Forces the interface components to register by calling each one's StaticType. The definitions
 * are made lazily, on the first such call, so the returned references are discarded and only the
 * side effect matters. Calling it again does no further work for types that hold their TypeInfo in
 * a static.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// A new interface component needs a line here, or its type stays undefined until some other code
// asks for it.
void RegisterUiTypes() {
    (void)RectTransform::StaticType();
    (void)Canvas::StaticType();
    (void)CanvasScaler::StaticType();
    (void)CanvasGroup::StaticType();
    (void)GraphicRaycaster::StaticType();
    (void)Graphic::StaticType();
    (void)Image::StaticType();
    (void)Text::StaticType();
    (void)Mask::StaticType();
    (void)RectMask2D::StaticType();
    (void)Selectable::StaticType();
    (void)Button::StaticType();
    (void)Toggle::StaticType();
    (void)ToggleGroup::StaticType();
    (void)ScrollRect::StaticType();
    (void)EventSystem::StaticType();
    (void)EventTrigger::StaticType();
}

} // namespace engine
