/*
 * Tests which level of detail is chosen from the share of the screen height an object fills, both
 * as the group reports it and as the render system queues it. Each of the three levels has a
 * different mesh, so the queued mesh tells which level was drawn. A test places the camera first
 * and then collects the draws.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// A 2 m object with a detailed, a coarse and a flat level; the camera looks at it from -z.
class LODGroupTest : public ::testing::Test {
protected:
    LODGroupTest() {
        world.screen().width = 1280;
        world.screen().height = 720;
        auto& cameraObject = world.scene().CreateObject("Camera");
        camera = &cameraObject.AddComponent<Camera>();
        auto& root = world.scene().CreateObject("Tree");
        group = &root.AddComponent<LODGroup>();
        group->size = 2;
        const char* meshes[] = {"sphere", "cube", "quad"};
        // The smallest share at which each level still shows: the sphere from 0.5, the cube from
        // 0.1 and the quad from 0.02. Below the last one nothing is drawn.
        const float heights[] = {0.5f, 0.1f, 0.02f};
        for (int i = 0; i < 3; ++i) {
            auto& level = world.scene().CreateObject(meshes[i], &root.transform());
            level.AddComponent<MeshFilter>().sharedMesh = Mesh::CreateBuiltin(meshes[i]);
            levels[i] = &level.AddComponent<MeshRenderer>();
            group->lods.push_back({heights[i], 0.1f, {Ref<Renderer>(levels[i])}});
        }
    }
    // Places the camera so the object fills `relativeHeight` of the screen.
    void ViewAt(float relativeHeight) {
        const float halfTan = Mathf::Tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
        // Solves share = size / (2 * distance * halfTan) for the distance, with the size of 2 set
        // above. A share of 0.5 with a 60 degree view gives about 3.46.
        camera->transform().SetPosition({0, 0, -2.0f / (2.0f * relativeHeight * halfTan)});
    }
    std::vector<const Mesh*> Drawn() {
        // A fresh queue on each call, so the result holds just the draws for the present camera
        // and group.
        RenderQueue queue;
        world.GetOrAddSystem<RenderSystem>().CollectDraws(*camera, queue);
        std::vector<const Mesh*> meshes;
        for (const auto& item : queue.items()) {
            meshes.push_back(item.mesh);
        }
        return meshes;
    }

    World world;
    Camera* camera = nullptr;
    LODGroup* group = nullptr;
    MeshRenderer* levels[3] = {};
};

TEST_F(LODGroupTest, ProjectedSizePicksTheLevel) {
    struct Case {
        float relativeHeight;
        int level;
    };
    // The values lie close to both sides of the limits 0.5 and 0.1. The last is under 0.02, and -1
    // means no level.
    const Case cases[] = {{0.9f, 0}, {0.51f, 0}, {0.49f, 1}, {0.11f, 1}, {0.05f, 2}, {0.01f, -1}};
    for (const Case& c : cases) {
        ViewAt(c.relativeHeight);
        EXPECT_NEAR(group->RelativeHeight(*camera), c.relativeHeight, 1e-4f);
        EXPECT_EQ(group->ActiveLevel(*camera), c.level) << c.relativeHeight;
        const auto drawn = Drawn();
        if (c.level < 0) {
            EXPECT_TRUE(drawn.empty());
        } else {
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0], levels[c.level]->filter()->sharedMesh.get());
        }
    }
}

TEST_F(LODGroupTest, CullingMaskAndForcedLevelApply) {
    ViewAt(0.9f);
    // At a share of 0.9 size alone would pick level 0, so seeing the quad proves that the forced
    // level wins.
    group->forcedLevel = 2;
    EXPECT_EQ(Drawn(), std::vector<const Mesh*>{levels[2]->filter()->sharedMesh.get()});
    levels[2]->sceneObject().SetLayer(4);
    // The mask leaves out layer 4 alone. No other level steps in for the hidden one, so nothing is
    // drawn.
    camera->cullingMask = ~(1 << 4);
    EXPECT_TRUE(Drawn().empty());
}

} // namespace
} // namespace engine
