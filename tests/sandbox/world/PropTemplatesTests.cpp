// The prop templates of assets/templates/props, loaded through their index as
// the spawn menu will, and played with through injected touches.

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "tests/sandbox/world/PropTemplateFixture.h"

namespace sandbox::testing {
namespace {

// Spawns the indexed templates one at a time and gathers two flags over the loop, so a single prop
// tagged "Sword" and a single prop with a non-empty element list are enough.
TEST_F(PropTemplatesTest, IndexListsEnoughPropsIncludingABladeAndAFortress) {
    const auto paths = IndexedTemplates();
    EXPECT_GE(paths.size(), 8u);
    bool blade = false;
    bool fortress = false;
    for (const std::string& path : paths) {
        ObjectController& prop = SpawnTemplate(path, {0, 1, 0});
        blade = blade || prop.sceneObject().CompareTag("Sword");
        fortress = fortress || !prop.GetComponent<ObjectComponent>()->elements.empty();
        // Deleting the prop and stepping once clears the spot before the next template spawns at
        // the same point.
        prop.Delete();
        world.Step(1, 0.02f);
    }
    EXPECT_TRUE(blade);
    EXPECT_TRUE(fortress);
}

class EachPropTemplateTest : public PropTemplatesTest,
                             public ::testing::WithParamInterface<std::string> {};

// Checks the wiring first and the physics afterwards. Pointers that later lines dereference are
// checked with ASSERT, so a badly wired template ends the test there instead of crashing it.
TEST_P(EachPropTemplateTest, IsWiredAndSettlesOnTheFloor) {
    ObjectController& prop = SpawnTemplate(GetParam(), {0, 2, 0});
    engine::SceneObject& root = prop.sceneObject();
    ASSERT_TRUE(prop.rigidbody);
    EXPECT_EQ(prop._transform.get(), &root.transform());
    EXPECT_GT(prop.forceAmount, 100.0f);
    auto* drag = root.GetComponent<ObjectComponent>();
    ASSERT_TRUE(drag && drag->referenceRB);
    EXPECT_FALSE(drag->referenceRB->sceneObject().activeSelf());
    // If both constraint sets were equal, switching between them would change nothing.
    EXPECT_NE(drag->activeContraints, drag->passiveContraints);
    auto* menu = root.GetComponent<UIMenu>();
    ASSERT_TRUE(menu && menu->panel);
    EXPECT_FALSE(menu->isOpen());
    // The menu is still closed here, so the search passes true. The crate test below searches
    // without it once the menu is open.
    auto* buttons = root.GetComponentInChildren<UIObjectController>(true);
    ASSERT_TRUE(buttons && buttons->buttonFleep && buttons->buttonFreeze && buttons->buttonDelete);
    EXPECT_EQ(buttons->_objectController.get(), &prop);
    EXPECT_EQ(buttons->freezeLabel(), "Freeze");
    ASSERT_TRUE(root.transform().Find("Menu/Panel/Button_Close"));
    EXPECT_TRUE(root.GetComponentInChildren<FaceUI>(true));
    EXPECT_FALSE(root.GetComponentsInChildren<engine::MeshRenderer>().empty());
    for (const auto& element : drag->elements) {
        ASSERT_TRUE(element && element->Collider() && element->Rigidbody());
    }

    // 150 steps of 0.02 s give the prop 3 s to drop from y = 2. The lower bound catches a prop
    // that sank through the floor, the upper one a prop that did not come down.
    world.Step(150, 0.02f);
    const engine::Vector3 rest = root.transform().position();
    EXPECT_GT(rest.y, -0.1f);
    EXPECT_LT(rest.y, 2.0f);
    EXPECT_LT(prop.rigidbody->velocity().magnitude(), 0.5f);
}

// IndexedTemplates runs while gtest sets up the suite, without a fixture object, so it must not
// depend on one.
INSTANTIATE_TEST_SUITE_P(Index, EachPropTemplateTest, ::testing::ValuesIn(IndexedTemplates()),
                         [](const auto& test) {
                             // "templates/props/crate.json" becomes "crate.json" and then "crate".
                             // Without a slash rfind gives npos, and npos + 1 wraps to 0, which
                             // keeps the whole string. Underscores go because gtest wants plain
                             // alphanumeric names, so two files that differ only in underscores
                             // would clash.
                             std::string name = test.param.substr(test.param.rfind('/') + 1);
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '_');
                             return name;
                         });

TEST_F(PropTemplatesTest, DoubleTapOpensTheCrateMenuWhoseButtonsFreezeFlipAndDelete) {
    ObjectController& crate = SpawnTemplate("templates/props/crate.json", {0, 0.5f, 0});
    engine::SceneObject& root = crate.sceneObject();
    auto& menu = *root.GetComponent<UIMenu>();
    world.Step(30, 0.02f); // settle, past the first 0.3 s
    TapAt(root.transform().position(), 0.02f);
    TapAt(root.transform().position(), 0.02f);
    ASSERT_TRUE(menu.isOpen());

    auto& panel = menu.panel->sceneObject();
    auto widget = [&](const char* name) -> engine::SceneObject& {
        return panel.transform().Find(name)->sceneObject();
    };
    auto& buttons = *root.GetComponentInChildren<UIObjectController>();
    TapWidget(widget("Button_Freeze"));
    EXPECT_TRUE(crate.isFreez);
    EXPECT_TRUE(crate.rigidbody->isKinematic);
    EXPECT_EQ(buttons.freezeLabel(), "Unfreeze");

    // The crate is still frozen at this point, so the half turn measured below comes from the
    // button and not from tumbling.
    const engine::Quaternion before = root.transform().rotation();
    TapWidget(widget("Button_Fleep"));
    EXPECT_NEAR(engine::Quaternion::Angle(before, root.transform().rotation()), 180.0f, 0.5f);

    TapWidget(widget("Button_Close"));
    EXPECT_FALSE(menu.isOpen());
    // Puts 0.4 s between the tap on the close button and the next pair of taps.
    world.Step(20, 0.02f);
    TapAt(root.transform().position(), 0.02f);
    TapAt(root.transform().position(), 0.02f);
    ASSERT_TRUE(menu.isOpen());
    // The handle turns empty once the object is destroyed, so the object itself is checked as well
    // as its registry entry. The reference root must not be used after the delete tap.
    engine::Ref<engine::SceneObject> handle(&root);
    TapWidget(widget("Button_Delete"));
    EXPECT_TRUE(registry->sceneObjects.empty());
    EXPECT_FALSE(handle);
}

} // namespace
} // namespace sandbox::testing
