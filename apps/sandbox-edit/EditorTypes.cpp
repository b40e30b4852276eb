#include "apps/sandbox-edit/EditorTypes.h"

#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/puppet/RegisterPuppetTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "sandbox/RegisterSandboxTypes.h"

namespace sandbox_edit {

void RegisterEditorTypes() {
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterPuppetTypes();
    // The interface layer has no registration function of its own yet.
    (void)engine::RectTransform::StaticType();
    (void)engine::Canvas::StaticType();
    (void)engine::CanvasGroup::StaticType();
    (void)engine::CanvasScaler::StaticType();
    (void)engine::GraphicRaycaster::StaticType();
    (void)engine::Image::StaticType();
    (void)engine::Text::StaticType();
    (void)engine::Button::StaticType();
    (void)engine::Toggle::StaticType();
    (void)engine::ToggleGroup::StaticType();
    sandbox::RegisterSandboxTypes();
}

} // namespace sandbox_edit
