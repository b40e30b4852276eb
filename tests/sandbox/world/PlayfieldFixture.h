#pragma once
// The playfield scene loaded headless into a 1280 x 720 world with touch
// input, let settle, with helpers to find what it holds and to touch it.

#include <gtest/gtest.h>

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/SceneFile.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/puppet/RegisterPuppetTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RegisterUiTypes.h"
#include "sandbox/RegisterSandboxTypes.h"
#include "sandbox/world/CameraHandler.h"
#include "sandbox/world/SC_DragRigidbody.h"
#include "sandbox/world/SceneObjects.h"

#include "tests/sandbox/world/TouchSteps.h"

namespace sandbox::testing {

// Every type the playfield's scene and templates name.
inline void RegisterPlayfieldTypes() {
    engine::RegisterPhysicsTypes();
    engine::RegisterAnimTypes();
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    engine::RegisterPuppetTypes();
    engine::RegisterUiTypes();
    RegisterSandboxTypes();
}

class PlayfieldFixture : public ::testing::Test, public TouchSteps<PlayfieldFixture> {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    PlayfieldFixture() {
        RegisterPlayfieldTypes();
        world.screen().width = kWidth;
        world.screen().height = kHeight;
        world.input().touchSupported = true;
    }

    // Loads the scene and runs `settleFrames` frames so that things come to rest.
    void LoadPlayfield(int settleFrames = 90) {
        engine::SceneFile::Load(world.scene(), "scenes/playfield.json");
        world.Step(settleFrames, kFrame);
        camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        drag = camera->GetComponent<SC_DragRigidbody>();
        handler = camera->GetComponent<CameraHandler>();
        registry = world.scene().FindComponent<SceneObjects>();
        ASSERT_NE(drag, nullptr);
        ASSERT_NE(handler, nullptr);
        ASSERT_NE(registry, nullptr);
    }

    friend class TouchSteps<PlayfieldFixture>;

    engine::World world;
    engine::Camera* camera = nullptr;
    SC_DragRigidbody* drag = nullptr;
    CameraHandler* handler = nullptr;
    SceneObjects* registry = nullptr;
};

} // namespace sandbox::testing
