/*
 * Checks how a body fragment picks its parent from a list of candidates by bone ancestry, and how
 * a list of fragments is read from a scene document. The first test passes candidates in
 * deliberate orders, so that distance and list position can be told apart. The second builds scene
 * objects from JSON, then feeds in a malformed list that must throw.
 */
#include "toolkit/character/BodyFragment.h"

#include "engine/assets/SceneFile.h"
#include "tests/toolkit/character/DismembermentFixture.h"

namespace toolkit {
namespace {

using engine::Vector3;

using BodyFragmentTest = testing::DismembermentFixture;

TEST_F(BodyFragmentTest, TheNearestParentIsTheFirstCandidateOnTheNearestAncestor) {
    const BodyFragmentPtr onHips = Fragment("A", hips);
    const BodyFragmentPtr alsoOnHips = Fragment("B", hips);
    const BodyFragmentPtr onForearm = Fragment("C", forearm);
    const BodyFragmentPtr onHand = Fragment("D", hand);
    const BodyFragment& handFragment = FragmentNamed("Hand");
    // The hips come first in the list, yet the forearm wins because it is the closer ancestor of
    // the hand. List order counts only between candidates on the same bone, as the next case
    // shows.
    EXPECT_EQ(handFragment.GetNearestParent({onHips, onForearm}), onForearm);
    EXPECT_EQ(handFragment.GetNearestParent({alsoOnHips, onHips}), alsoOnHips);
    EXPECT_EQ(handFragment.GetNearestParent({onHand}), nullptr) << "its own bone is not above it";
    EXPECT_EQ(handFragment.GetNearestParent({Fragment("E", leg)}), nullptr);
    EXPECT_EQ(BodyFragment().GetNearestParent({onHips}), nullptr) << "no bone";
}

TEST_F(BodyFragmentTest, FragmentsLoadFromSceneFilesWithTheirReferences) {
    // The bone reference names id "h", an object that appears later in the same array, so
    // references have to be resolved after the objects exist. ROOT carries only a name, which
    // shows that the other keys may be absent.
    const nlohmann::json document = {{"objects",
                                      {{{"id", "c"},
                                        {"name", "Dummy"},
                                        {"components",
                                         {{{"type", "RagdollDismembermentVisual"},
                                           {"Fragments",
                                            {{{"Name", "ROOT"}},
                                             {{"Name", "Head"},
                                              {"bone", {{"ref", "h"}, {"component", "Transform"}}},
                                              {"Size", {0.3, 0.3, 0.3}},
                                              {"BoneEffectSize", {1, 1, 1}},
                                              {"color", {1, 0, 0, 1}}}}}}}}},
                                       {{"id", "h"}, {"name", "Head"}, {"parent", "c"}}}}};
    const std::vector<engine::SceneObject*> roots =
        engine::SceneFile::Build(world.scene(), document, "dummy.json");
    const auto* loaded = roots[0]->GetComponent<RagdollDismembermentVisual>();
    ASSERT_EQ(loaded->Fragments.size(), 2u);
    const BodyFragment& head = *loaded->Fragments[1];
    EXPECT_EQ(head.Name, "Head");
    EXPECT_EQ(head.bone.get(), &roots[0]->transform().GetChild(0)->sceneObject().transform());
    EXPECT_EQ(head.Size, Vector3(0.3f, 0.3f, 0.3f));
    // The document has no ShowWireframe key, so true here is the default surviving the load.
    EXPECT_TRUE(head.ShowWireframe);
    EXPECT_EQ(head.color, engine::Color(1, 0, 0, 1));

    const nlohmann::json broken = {
        {"objects",
         {{{"id", "c"},
           {"components", {{{"type", "RagdollDismembermentVisual"}, {"Fragments", {7}}}}}}}}};
    EXPECT_THROW(engine::SceneFile::Build(world.scene(), broken, "broken.json"),
                 engine::SceneFileError);
}

} // namespace
} // namespace toolkit
