#pragma once
// The prop world with the interface and render types registered and an event
// system, spawning prop templates listed in assets/templates/props/index.json
// (the card-number order the spawn menu reads) as the prop creator does.

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/AssetPaths.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/sandbox/world/PropWorldFixture.h"

namespace sandbox::testing {

// Empty when the index cannot be read (the index test then fails): this runs
// while the test list is built, where a throw would hide every test.
inline std::vector<std::string> IndexedTemplates() {
    std::ifstream in(engine::AssetPaths::Resolve("templates/props/index.json"));
    const nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
    if (!index.is_object() || !index.contains("props")) {
        return {};
    }
    return index["props"].get<std::vector<std::string>>();
}

class PropTemplatesTest : public PropWorldFixture {
protected:
    PropTemplatesTest() {
        engine::RegisterPhysicsTypes();
        engine::RegisterRenderTypes();
        (void)engine::Image::StaticType(); // the interface layer has no registration call
        (void)engine::Text::StaticType();
        (void)engine::Button::StaticType();
        (void)engine::Canvas::StaticType();
        (void)engine::RectTransform::StaticType();
        world.scene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    }

    // Spawns a template the way the prop creator does.
    ObjectController& SpawnTemplate(const std::string& path, const engine::Vector3& position) {
        engine::SceneObject& root = engine::Instantiate(*engine::Template::Load(path), position,
                                                        engine::Quaternion::identity());
        auto& controller = *root.GetComponent<ObjectController>();
        registry->AddObject(*controller._objectDestroyer);
        controller.Initialize(*registry);
        return controller;
    }

    void TapWidget(engine::SceneObject& widget) {
        world.Step(1, 0.02f); // lay the menu out
        const engine::Vector2 centre =
            widget.GetComponent<engine::RectTransform>()->GetScreenRect().center();
        world.input().InjectTouchDown(0, centre);
        world.Step(1, 0.02f);
        world.input().InjectTouchUp(0);
        world.Step(1, 0.02f);
    }
};

} // namespace sandbox::testing
