#include "apps/toolkit-demo/ToolkitDump.h"

#include "apps/runner/DumpValues.h"
#include "apps/toolkit-demo/CharacterDump.h"
#include "apps/toolkit-demo/EventLog.h"
#include "apps/toolkit-demo/InteractionDump.h"
#include "apps/toolkit-demo/ReflectionDump.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "toolkit/RegisterToolkitTypes.h"

namespace toolkit_demo {

namespace {
nlohmann::json DumpCamera() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return nullptr;
    }
    return {{"position", runner::WriteVector(camera->transform().position())},
            {"rotation", runner::WriteVector(camera->transform().eulerAngles())},
            {"fov", engine::WriteFloat(camera->fieldOfView)}};
}
// The labels on screen: every active and enabled text, in scene order.
nlohmann::json DumpShownTexts(const engine::Scene& scene) {
    nlohmann::json texts = nlohmann::json::array();
    for (const engine::Text* text : scene.FindComponents<engine::Text>()) {
        if (text->isActiveAndEnabled() && !text->text.empty()) {
            texts.push_back(text->text);
        }
    }
    return texts;
}
} // namespace

nlohmann::json DumpState(engine::World& world) {
    const engine::TimeState& time = world.time();
    return {{"frame", time.frameCount},
            {"time", engine::WriteFloat(time.time)},
            {"timeScale", engine::WriteFloat(time.timeScale)},
            {"fixedDeltaTime", engine::WriteFloat(time.fixedDeltaTime)},
            {"screen", {{"width", world.screen().width}, {"height", world.screen().height}}},
            {"camera", DumpCamera()},
            {"texts", DumpShownTexts(world.scene())},
            {"objects", DumpObjects(world.scene(), toolkit::IsToolkitType)},
            {"avatars", DumpAvatars(world.scene())},
            {"ragdolls", DumpRagdolls(world.scene())},
            {"interaction", DumpInteraction(world.scene())},
            {"events", EventLog::Dump()},
            {"log", engine::Log::Lines(200)}};
}

} // namespace toolkit_demo
