/*
 * Checks the lookup between layer numbers and names, and the masks built from them. The names are
 * shared state, so they are reset before and after being changed.
 */
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

TEST(LayerMaskTests, BuiltInNamesAndLookup) {
    Layers::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::NameToLayer("Ragdoll"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    Layers::SetLayerName(9, "Ragdoll");
    EXPECT_EQ(LayerMask::NameToLayer("Ragdoll"), 9);
    // The unknown name adds no bit, so the mask is 1 + 512 = 513.
    EXPECT_EQ(LayerMask::GetMask("Default", "Ragdoll", "Nope"), (1u << 0) | (1u << 9));
    // A mask has 32 bits, so layers run from 0 to 31.
    EXPECT_THROW(LayerMask::LayerToName(32), std::invalid_argument);
    EXPECT_THROW(Layers::SetLayerName(-1, "x"), std::invalid_argument);
    Layers::ResetNames();
}

TEST(LayerMaskTests, DefaultRaycastLayersSkipIgnoreRaycast) {
    EXPECT_EQ(Physics::DefaultRaycastLayers & (1u << 2), 0u);
    EXPECT_EQ(Physics::DefaultRaycastLayers | (1u << 2), Physics::AllLayers);
}

} // namespace
} // namespace engine
