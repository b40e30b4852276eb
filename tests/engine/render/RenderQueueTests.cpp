/*
 * Checks the draw order after RenderQueue::Sort: opaque items first, then transparent ones from
 * far to near, since blending needs what lies behind to be drawn already.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"

namespace engine {
namespace {

TEST(RenderQueueTest, OpaqueFirstThenTransparentBackToFront) {
    Ref<Mesh> mesh = Mesh::CreateBuiltin("cube");
    Material opaque, glass;
    glass.transparent = true;
    RenderQueue queue;
    queue.AddMesh(*mesh, 0, glass, Matrix4x4::Translate({0, 0, 1}));
    queue.AddMesh(*mesh, 0, opaque, Matrix4x4::Translate({0, 0, 9}));
    queue.AddMesh(*mesh, 0, glass, Matrix4x4::Translate({0, 0, 5}));
    queue.Sort(Vector3::zero());
    ASSERT_EQ(queue.items().size(), 3u);
    // Items keep the material's address, so materials must outlive the queue.
    EXPECT_EQ(queue.items()[0].material, &opaque);
    EXPECT_EQ(queue.items()[1].model.GetPosition().z, 5);
    EXPECT_EQ(queue.items()[2].model.GetPosition().z, 1);
}

} // namespace
} // namespace engine
