#include "apps/toolkit-demo/ToolkitDump.h"

#include "apps/runner/DumpValues.h"
#include "apps/toolkit-demo/CharacterDump.h"
#include "apps/toolkit-demo/EventLog.h"
#include "apps/toolkit-demo/InputDump.h"
#include "apps/toolkit-demo/ReflectionDump.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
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
} // namespace

nlohmann::json DumpState(engine::World& world) {
    const engine::TimeState& time = world.time();
    return {{"frame", time.frameCount},
            {"time", engine::WriteFloat(time.time)},
            {"timeScale", engine::WriteFloat(time.timeScale)},
            {"fixedDeltaTime", engine::WriteFloat(time.fixedDeltaTime)},
            {"screen", {{"width", world.screen().width}, {"height", world.screen().height}}},
            {"camera", DumpCamera()},
            {"objects", DumpObjects(world.scene(), toolkit::IsToolkitType)},
            {"avatars", DumpAvatars(world.scene())},
            {"ragdolls", DumpRagdolls(world.scene())},
            {"layouts", DumpLayouts(world.scene())},
            {"hostCalls", DumpHostCalls()},
            {"events", EventLog::Dump()},
            {"log", engine::Log::Lines(200)}};
}

} // namespace toolkit_demo
