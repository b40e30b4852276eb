/*
 * Checks through the enable and disable hooks of a HookProbe on the same object that
 * ObjectActiveController switches its object only on a real change of value.
 */
#include "toolkit/object/ObjectActiveController.h"

#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "tests/engine/HookProbe.h"
#include "toolkit/RegisterToolkitTypes.h"

namespace toolkit {
namespace {

TEST(ObjectActiveControllerTest, WritesSwitchTheObjectOnlyWhenTheValueDiffers) {
    RegisterToolkitTypes();
    engine::World world;
    auto& object = world.scene().CreateObject("Lamp");
    auto& active = object.AddComponent<ObjectActiveController>();
    object.AddComponent<engine::testing::HookProbe>();
    auto& journal = engine::testing::HookProbe::Journal();
    // The journal is reached statically and AddComponent may already have written to it, so it is
    // emptied before counting starts.
    journal.clear();
    active.SetActive(true);
    EXPECT_TRUE(journal.empty()) << "the present value does not touch the object";
    active.SetActive(false);
    EXPECT_FALSE(active.Active());
    active.SetActive(false);
    active.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"Lamp.OnDisable", "Lamp.OnEnable"}));
}

} // namespace
} // namespace toolkit
