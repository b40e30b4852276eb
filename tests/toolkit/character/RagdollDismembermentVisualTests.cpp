/*
 * Cuts limbs off a skinned character and checks the meshes, bones, hierarchy and effects that
 * result. Dismember looks up a fragment by name and queues a request; a manager works through the
 * queue over several frames, with the mesh split on a worker thread, and announces the limb when
 * it is done. A cut selects triangles with the fragment's box, takes them out of the owner's mesh,
 * gives them to a new renderer under the limb's bone and detaches that bone. The usual path of a
 * test is to set up fragments and renderers, activate the character, call Dismember and wait in
 * RunQueue.
 */
#include "toolkit/character/RagdollDismembermentVisual.h"

#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/render/LODGroup.h"
#include "engine/runtime/World.h"
#include "tests/toolkit/character/DismembermentFixture.h"

namespace toolkit {
namespace {

using engine::Vector3;

using engine::Matrix4x4;
using testing::DismembermentFixture;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::Indices;
using Status = RagdollDismembermentVisual::SelectionStatus;
using Mode = RagdollDismembermentVisual::SelectionMode;

using RagdollDismembermentVisualTest = DismembermentFixture;

TEST_F(RagdollDismembermentVisualTest, StartsWithABlackRootFragment) {
    // The object is constructed outside a scene, so the test shows what the constructor alone sets
    // up.
    const RagdollDismembermentVisual fresh;
    ASSERT_EQ(fresh.Fragments.size(), 1u);
    EXPECT_EQ(fresh.Fragments[0]->Name, "ROOT");
    // The root's bone is empty until the first cut, after which it is the character's own
    // transform.
    EXPECT_FALSE(fresh.Fragments[0]->bone);
    EXPECT_EQ(fresh.Fragments[0]->color, engine::Color(0, 0, 0, 1));
    EXPECT_FALSE(fresh.isInitialized);
    EXPECT_TRUE(fresh.operations.empty());
}

TEST_F(RagdollDismembermentVisualTest, SelectsTrianglesWhoseCentreLiesStrictlyInsideTheBox) {
    character->SetActive(true);
    struct Case {
        const char* name;
        Vector3 position;
        Vector3 size;
        engine::Transform* bone;
        Status status;
        std::vector<int> marked; // first vertex of each marked quad
    };
    // The box is placed relative to its bone, and the quads lie at x = 0, 1 and 2. "forearm and
    // hand" is centred at 1 + 0.5 = 1.5 with width 2, so it spans 0.5 to 2.5 and misses the hips
    // at 0. "everything" is centred at 1 - 1 = 0 and spans -2.5 to 2.5.
    const std::vector<Case> cases{
        {"the hand's quad", Vector3(), Vector3(1, 1, 1), hand, Status::Mixed, {8}},
        {"forearm and hand", Vector3(0.5f, 0, 0), Vector3(2, 1, 1), forearm, Status::Mixed, {4, 8}},
        {"everything", Vector3(-1, 0, 0), Vector3(5, 1, 1), forearm, Status::Full, {0, 4, 8}},
        {"a box beside the mesh", Vector3(0, 2, 0), Vector3(1, 1, 1), hand, Status::Empty, {}},
        {"a zero edge", Vector3(), Vector3(1, 0, 1), hand, Status::Empty, {}},
        {"a bone the mesh does not use", Vector3(), Vector3(1, 1, 1), leg, Status::Empty, {}},
        {"no bone", Vector3(), Vector3(1, 1, 1), nullptr, Status::Empty, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BodyFragment fragment;
        fragment.bone = c.bone;
        fragment.Position = c.position;
        fragment.Size = c.size;
        visual->GetSelection(*body, fragment, Mode::Replace);
        // The mask has one entry per vertex, three quads of four, even when nothing is selected.
        EXPECT_EQ(visual->SelectionMaskLength, 12);
        EXPECT_EQ(visual->GetSelectionStatus(), c.status);
        std::vector<bool> expected(12, false);
        for (int first : c.marked) {
            // Widens a quad's first vertex to its four: 8 stands for 8 to 11.
            for (int k = 0; k < 4; ++k) {
                expected[static_cast<std::size_t>(first + k)] = true;
            }
        }
        EXPECT_EQ(visual->SelectionMask, expected);
    }
    // Add keeps what is marked.
    visual->GetSelection(*body, FragmentNamed("Hand"), Mode::Replace);
    visual->GetSelection(*body, FragmentNamed("Forearm"), Mode::Add);
    // Four vertices of the hand plus four of the forearm; the Replace below drops the hand's
    // again.
    EXPECT_EQ(std::count(visual->SelectionMask.begin(), visual->SelectionMask.end(), true), 8);
    visual->GetSelection(*body, FragmentNamed("Forearm"), Mode::Replace);
    EXPECT_EQ(std::count(visual->SelectionMask.begin(), visual->SelectionMask.end(), true), 4);
}

TEST_F(RagdollDismembermentVisualTest, AHandCutOutOfOneBodyMeshMovesTheWeightsBothWays) {
    character->SetActive(true);
    visual->Dismember("Hand");
    EXPECT_TRUE(visual->isInitialized);
    // Dismember only queues the request; the cut itself is carried out while RunQueue waits.
    ASSERT_EQ(visual->operations.size(), 1u);
    RunQueue();
    EXPECT_THAT(announced, ElementsAre("Hand"));

    // The body keeps the hips and forearm quads, and its hand bone became the forearm.
    const engine::Mesh& kept = *body->sharedMesh;
    EXPECT_NE(&kept, meshes[0].get()) << "a private copy: the shared asset is never cut";
    // 15 indices are five triangles: two for the hips, two for the forearm and one for the hand,
    // whose other triangle is in submesh 1.
    EXPECT_EQ(meshes[0]->GetTriangles(0).size(), 15u);
    // The vertices stay although a third of them are no longer drawn, so the index values in the
    // triangle lists remain valid.
    EXPECT_EQ(kept.vertexCount(), 12);
    EXPECT_THAT(kept.GetTriangles(0),
                ElementsAreArray(Indices{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // Submesh 1 held the hand's other triangle. It is emptied but not removed, so the submesh
    // numbers do not shift.
    EXPECT_THAT(kept.GetTriangles(1), ElementsAre());
    // Slot 2 takes over the forearm together with the forearm's bind pose. The two have to change
    // as a pair: a bone with the bind pose of another would displace the vertices weighted to it.
    EXPECT_THAT(BoneNames(*body), ElementsAre("Hips", "Forearm", "Forearm"));
    EXPECT_THAT(kept.bindposes(), ElementsAre(Matrix4x4::Translate(Vector3(0, 0, 0)),
                                              Matrix4x4::Translate(Vector3(-1, 0, 0)),
                                              Matrix4x4::Translate(Vector3(-1, 0, 0))));

    // The hand owns a copy of the renderer with only the hand's triangles, all on the hand.
    const BodyFragment& handFragment = FragmentNamed("Hand");
    ASSERT_EQ(handFragment.SkinnedMeshes.size(), 1u);
    const engine::SkinnedMeshRenderer& cut = *handFragment.SkinnedMeshes[0];
    EXPECT_EQ(cut.name(), "Body");
    EXPECT_EQ(cut.transform().parent(), hand);
    EXPECT_EQ(cut.rootBone.get(), hand);
    const engine::Mesh& apart = *cut.sharedMesh;
    EXPECT_EQ(apart.vertexCount(), 12);
    EXPECT_THAT(apart.GetTriangles(0), ElementsAre(8, 9, 10));
    EXPECT_THAT(apart.GetTriangles(1), ElementsAre(8, 10, 11));
    // The reverse of the body: the hips and forearm slots are given the hand and its bind pose, so
    // the piece moves with the hand alone.
    EXPECT_THAT(BoneNames(cut), ElementsAre("Hand", "Hand", "Hand"));
    EXPECT_THAT(apart.bindposes(), ElementsAre(Matrix4x4::Translate(Vector3(-2, 0, 0)),
                                               Matrix4x4::Translate(Vector3(-2, 0, 0)),
                                               Matrix4x4::Translate(Vector3(-2, 0, 0))));

    // The root keeps both renderers; the hand left the skeleton, keeping its pose.
    EXPECT_EQ(visual->Fragments[0]->bone.get(), &character->transform());
    EXPECT_EQ(visual->Fragments[0]->SkinnedMeshes.size(), 2u);
    EXPECT_EQ(hand->parent(), nullptr);
    EXPECT_EQ(hand->position(), Vector3(2, 0, 0));
}

TEST_F(RagdollDismembermentVisualTest, ASeparateLimbMeshInsideTheBoxIsMovedWhole) {
    character->SetActive(true);
    // Taken before the cut, because the plain legMesh pointer cannot tell whether its renderer
    // still exists.
    const engine::Ref<engine::SkinnedMeshRenderer> original(legMesh);
    visual->Dismember("Leg");
    RunQueue();
    Frame(); // the cut renderer's destruction is carried out at the end of the frame
    EXPECT_THAT(announced, ElementsAre("Leg"));
    EXPECT_FALSE(original) << "the renderer whose mesh went whole is destroyed";
    const BodyFragment& legFragment = FragmentNamed("Leg");
    ASSERT_EQ(legFragment.SkinnedMeshes.size(), 1u);
    const engine::SkinnedMeshRenderer& moved = *legFragment.SkinnedMeshes[0];
    EXPECT_EQ(moved.name(), "LegMesh");
    EXPECT_EQ(moved.sharedMesh->vertexCount(), 4);
    // Nothing is left behind: the quad's four vertices and both triangles come over with their old
    // numbers.
    EXPECT_THAT(moved.sharedMesh->GetTriangles(0), ElementsAreArray(testing::QuadTriangles(0)));
    EXPECT_THAT(BoneNames(moved), ElementsAre("Leg"));
    EXPECT_THAT(moved.sharedMesh->bindposes(), ElementsAre(Matrix4x4::Translate(Vector3(0, 1, 0))));
    // The body mesh had nothing of the leg: untouched, and the root no longer owns the leg mesh.
    EXPECT_EQ(body->sharedMesh->GetTriangles(0).size(), 15u);
    EXPECT_THAT(BoneNames(*body), ElementsAre("Hips", "Forearm", "Hand"));
    ASSERT_EQ(visual->Fragments[0]->SkinnedMeshes.size(), 1u);
    EXPECT_EQ(visual->Fragments[0]->SkinnedMeshes[0].get(), body);
}

TEST_F(RagdollDismembermentVisualTest, AnUnknownNameIsLoggedAndQueuesNothing) {
    character->SetActive(true);
    engine::LogCapture log;
    visual->Dismember("Tail");
    visual->Dismember("hand"); // names match exactly
    EXPECT_TRUE(log.Contains("Fragment with name Tail not found!"));
    EXPECT_TRUE(log.Contains("Fragment with name hand not found!"));
    EXPECT_TRUE(visual->operations.empty());
    // The failed lookup comes before the setup of the first cut, so not even that has run.
    EXPECT_FALSE(visual->isInitialized);
    EXPECT_EQ(body->sharedMesh.get(), meshes[0].get()) << "no copy made";
}

TEST_F(RagdollDismembermentVisualTest, ASecondRequestForACutLimbIsDroppedUnannounced) {
    character->SetActive(true);
    visual->Dismember("Forearm");
    // Both calls are made before the queue runs, so the repeat cannot yet see a finished cut when
    // it is made.
    visual->Dismember("Forearm");
    RunQueue();
    EXPECT_THAT(announced, ElementsAre("Forearm"));
    EXPECT_EQ(FragmentNamed("Forearm").SkinnedMeshes.size(), 1u) << "no second copy";
    // The hand went with the forearm; a later hand cut works on the forearm's piece.
    visual->Dismember("Hand");
    RunQueue();
    EXPECT_THAT(announced, ElementsAre("Forearm", "Hand"));
    const engine::SkinnedMeshRenderer& forearmPiece = *FragmentNamed("Forearm").SkinnedMeshes[0];
    // After the first cut this piece held vertices 4 to 11 in its triangles; the hand's cut leaves
    // it the forearm quad, 4 to 7.
    EXPECT_THAT(forearmPiece.sharedMesh->GetTriangles(0), ElementsAre(4, 5, 6, 4, 6, 7));
    EXPECT_THAT(BoneNames(forearmPiece), ElementsAre("Forearm", "Forearm", "Forearm"));
    EXPECT_THAT(FragmentNamed("Hand").SkinnedMeshes[0]->sharedMesh->GetTriangles(1),
                ElementsAre(8, 10, 11));
}

TEST_F(RagdollDismembermentVisualTest, LevelOfDetailRenderersLandInTheLevelOfTheirLastDigit) {
    // The last character of a renderer's name decides its level, so Body0 belongs to level 0 and
    // Body1 to level 1.
    body->sceneObject().SetName("Body0");
    // Both renderers use the same mesh and bones, so the hand's box catches both and the cut
    // yields two pieces.
    auto& second = Renderer("Body1", meshes[0], {hips, forearm, hand});
    auto& group = character->AddComponent<engine::LODGroup>();
    group.lods = {{0.6f, 0.1f, {body}}, {0.2f, 0.05f, {&second}}, {0.01f, 0.0f, {}}};
    character->SetActive(true);
    visual->Dismember("Hand");
    RunQueue();
    // The copied group sits on the hand, so the limb switches detail by itself after leaving the
    // character. The transition values come from the original levels.
    const auto* cloned = hand->GetComponent<engine::LODGroup>();
    ASSERT_NE(cloned, nullptr);
    ASSERT_EQ(cloned->lods.size(), 3u);
    const auto& pieces = FragmentNamed("Hand").SkinnedMeshes;
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(cloned->lods[0].screenRelativeTransitionHeight, 0.6f);
    EXPECT_EQ(cloned->lods[1].fadeTransitionWidth, 0.05f);
    ASSERT_EQ(cloned->lods[0].renderers.size(), 1u);
    EXPECT_EQ(cloned->lods[0].renderers[0]->name(), "Body0");
    ASSERT_EQ(cloned->lods[1].renderers.size(), 1u);
    EXPECT_EQ(cloned->lods[1].renderers[0]->name(), "Body1");
    // The level is kept though no piece has a name ending in 2.
    EXPECT_TRUE(cloned->lods[2].renderers.empty());
}

TEST_F(RagdollDismembermentVisualTest, LevelsFromTenOnGetNoRenderers) {
    engine::LODGroup& original = character->AddComponent<engine::LODGroup>();
    original.lods.resize(12);
    // Works on a copy of the fragment, so the renderers set below do not end up in the visual's
    // own list.
    BodyFragment fragment = FragmentNamed("Hand");
    auto& named = Renderer("Piece10", meshes[0], {hand});
    auto& one = Renderer("Piece1", meshes[0], {hand});
    fragment.SkinnedMeshes = {&named, &one};
    visual->CloneLODGroupForFragment(fragment, original);
    const auto* cloned = hand->GetComponent<engine::LODGroup>();
    ASSERT_EQ(cloned->lods.size(), 12u);
    EXPECT_THAT(cloned->lods[0].renderers, ElementsAre(&named)) << "Piece10 ends in 0";
    EXPECT_THAT(cloned->lods[1].renderers, ElementsAre(&one));
    // A single digit reaches levels 0 to 9 only, so no name can address level 10 or 11.
    EXPECT_TRUE(cloned->lods[10].renderers.empty());
}

TEST_F(RagdollDismembermentVisualTest, DestroyingTheCharacterMidSplitEndsTheManagerUnannounced) {
    character->SetActive(true);
    visual->Dismember("Hand");
    // Run until the hand's copy exists: the split of the body mesh is then on its way.
    for (int i = 0; i < 1000 && FragmentNamed("Hand").SkinnedMeshes.empty(); ++i) {
        Frame();
        // Frames alone may pass faster than the worker can split. The pause gives it real time,
        // and 1000 rounds bound the wait if the copy does not come.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The two asserts pin down the moment: the copy exists but nothing has been announced, so the
    // destruction below falls in the middle of the request.
    ASSERT_EQ(FragmentNamed("Hand").SkinnedMeshes.size(), 1u);
    ASSERT_TRUE(announced.empty());
    const engine::Ref<RagdollDismembermentVisual> destroyed(visual);
    engine::Destroy(*character);
    Frame(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the split ends on its worker
    // Another frame once the worker has had time to finish, so that a late result would show up as
    // an announcement.
    Frame();
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(announced.empty());
}

TEST_F(RagdollDismembermentVisualTest, AFailingRequestIsLoggedAndTheNextOneStillCompletes) {
    // The forearm owns a renderer without a mesh: the hand's cut fails there.
    auto& broken = world.scene().CreateObject("Broken").AddComponent<engine::SkinnedMeshRenderer>();
    // The hand's cut also goes through the forearm's renderers, because an earlier forearm cut
    // could have carried the hand along.
    FragmentNamed("Forearm").SkinnedMeshes = {&broken};
    character->SetActive(true);
    engine::LogCapture log;
    visual->Dismember("Hand");
    // Queued behind the failing request, to show that the failure ends that request and not the
    // queue.
    visual->Dismember("Leg");
    RunQueue();
    EXPECT_THAT(announced, ElementsAre("Leg"));
    // Exactly one entry is expected, so the failed request is not tried again.
    EXPECT_EQ(log.Count("RagdollDismembermentVisual on \"Character\": the cut of \"Hand\" failed: "
                        "skinnedMesh: none, or without a mesh, to cut"),
              1u);
    EXPECT_EQ(hand->parent(), forearm) << "the failed limb stays on the skeleton";
    EXPECT_EQ(visual->runningSequences(), 1u) << "the manager goes on";
}

TEST_F(RagdollDismembermentVisualTest, WoundEffectsArePlacedOnTheLimbAndOnTheStump) {
    const engine::Ref<engine::Template> wound =
        engine::Template::Load("templates/attack/HitSparks.json");
    BodyFragment& handFragment = FragmentNamed("Hand");
    handFragment.BoneEffect = wound;
    handFragment.BoneEffectPosition = Vector3(0.1f, 0, 0);
    handFragment.BoneEffectRotation = Vector3(0, 90, 0);
    handFragment.BoneEffectSize = Vector3(2, 2, 2);
    handFragment.BoneParentEffect = wound;
    handFragment.BoneParentEffectPosition = Vector3(0.5f, 0, 0);
    handFragment.BoneParentEffectSize = Vector3(1, 1, 1);
    character->SetActive(true);
    // Both counts are taken after activation and before the cut, as the baseline for the checks
    // below.
    const int handChildren = hand->childCount();
    const int forearmChildren = forearm->childCount();
    visual->Dismember("Hand");
    RunQueue();
    ASSERT_EQ(hand->childCount(), handChildren + 2) << "the cut piece and the wound";
    // The wound is the last child of the hand, after the cut piece.
    const engine::Transform& onLimb = *hand->GetChild(hand->childCount() - 1);
    EXPECT_EQ(onLimb.localPosition(), Vector3(0.1f, 0, 0));
    // The angle is compared with a tolerance, since it is read back from a rotation.
    EXPECT_NEAR(onLimb.localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(onLimb.localScale(), Vector3(2, 2, 2));
    // The forearm loses the hand and gains the wound, -1 + 1, so the unchanged count is itself the
    // evidence that both happened.
    ASSERT_EQ(forearm->childCount(), forearmChildren) << "the hand left, the stump's wound came";
    const engine::Transform& onStump = *forearm->GetChild(forearm->childCount() - 1);
    EXPECT_EQ(onStump.localPosition(), Vector3(0.5f, 0, 0));
}

} // namespace
} // namespace toolkit
