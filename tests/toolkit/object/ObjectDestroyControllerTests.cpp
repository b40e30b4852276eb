/*
 * Checks that destruction asked for through the controller takes effect when the frame is run, by
 * looking up children, components and objects again afterwards. The fixture supplies a world and a
 * button carrying the controller; the tests add their own victims, queue the requests and then run
 * a single frame.
 */
#include "toolkit/object/ObjectDestroyController.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/World.h"
#include "toolkit/RegisterToolkitTypes.h"

namespace toolkit {
namespace {

class ObjectDestroyControllerTest : public ::testing::Test {
protected:
    ObjectDestroyControllerTest() { RegisterToolkitTypes(); }

    engine::World world;
    // Must stay below world and above destroyer: members are initialised in declaration order, and
    // each of these uses the one before.
    engine::SceneObject& button = world.scene().CreateObject("Button");
    ObjectDestroyController& destroyer = button.AddComponent<ObjectDestroyController>();
};

TEST_F(ObjectDestroyControllerTest, DestroyChildrenTakesEveryChildAtTheEndOfTheFrame) {
    for (const char* name : {"A", "B", "C"}) {
        world.scene().CreateObject(name, &button.transform());
    }
    destroyer.DestroyChildren();
    EXPECT_EQ(button.transform().childCount(), 3) << "still there within the frame";
    world.Frame(0.02f);
    EXPECT_EQ(button.transform().childCount(), 0);
    // Clearing the children must not take their parent, which carries the controller.
    EXPECT_NE(world.scene().Find("Button"), nullptr);
}

TEST_F(ObjectDestroyControllerTest, DestroyTakesTheGivenObjectOrComponent) {
    auto& crate = world.scene().CreateObject("Crate");
    auto& box = crate.AddComponent<engine::BoxCollider>();
    auto& barrel = world.scene().CreateObject("Barrel");
    auto& keg = world.scene().CreateObject("Keg");
    // A component reference removes that component alone: Crate loses its collider but is still
    // found by name.
    destroyer.Destroy(engine::Ref<engine::Object>(box));
    destroyer.Destroy(engine::Ref<engine::Object>(barrel));
    destroyer.Destroy(engine::Ref<engine::Object>(keg.transform())); // stands for its object
    // An empty reference must be accepted without disturbing the three requests made before it.
    destroyer.Destroy(engine::Ref<engine::Object>());
    world.Frame(0.02f);
    EXPECT_EQ(crate.GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_NE(world.scene().Find("Crate"), nullptr);
    EXPECT_EQ(world.scene().Find("Barrel"), nullptr);
    EXPECT_EQ(world.scene().Find("Keg"), nullptr);
}

} // namespace
} // namespace toolkit
