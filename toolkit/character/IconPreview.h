#pragma once
// A strip of icons: at creation, one child image per sprite, named "icon0", "icon1", ...

#include <vector>

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/Sprite.h"

namespace toolkit {

class IconPreview : public engine::Behaviour {
    ENGINE_COMPONENT(IconPreview, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::Sprite>> icons;
    engine::Ref<engine::SceneObject> icon; // the last one created

    void Awake() override;
};

} // namespace toolkit
