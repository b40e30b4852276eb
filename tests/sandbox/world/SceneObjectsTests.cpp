/*
 * Checks the registry of spawned things: how ids follow the list, which event each kind of
 * deletion raises, and what falling below the kill plane does. Most tests use bare objects with a
 * destroyer and count events through the fixture. The last one throws a full character off the
 * world and follows it until its slot is given back. Objects are watched through Ref, which turns
 * false once the object is really destroyed, a frame after the registry has let go of it.
 */
#include "tests/sandbox/world/CharacterFixture.h"
#include "tests/sandbox/world/SandboxWorldFixture.h"

#include "engine/scene/Scene.h"
#include "sandbox/world/Unit.h"

namespace sandbox {
namespace {

class SceneObjectsTest : public testing::SandboxWorldFixture {
protected:
    void SetUp() override {
        // The events are static and outlive each test, so the handlers must be removed in TearDown
        // or a later test would call into a destroyed fixture.
        SceneObjects::OnUpdate.Add(this, &SceneObjectsTest::CountUpdate);
        SceneObjects::OnDeleteAll.Add(this, &SceneObjectsTest::CountDeleteAll);
    }
    void TearDown() override {
        SceneObjects::OnUpdate.Remove(this, &SceneObjectsTest::CountUpdate);
        SceneObjects::OnDeleteAll.Remove(this, &SceneObjectsTest::CountDeleteAll);
    }
    void CountUpdate() { ++updates; }
    void CountDeleteAll() { ++deleteAlls; }
    int updates = 0;
    int deleteAlls = 0;
};

TEST_F(SceneObjectsTest, DeletingRenumbersTheRestAndRaisesOnUpdateOnce) {
    auto& a = Spawn("A");
    auto& b = Spawn("B");
    auto& c = Spawn("C");
    EXPECT_EQ(a.GetID(), 0);
    EXPECT_EQ(b.GetID(), 1);
    EXPECT_EQ(c.GetID(), 2);
    EXPECT_EQ(updates, 0);
    // Taken before the deletion, since b must not be used once the frame has ended.
    engine::Ref<engine::SceneObject> deleted(&b.sceneObject());
    b.DestroyObject();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(registry->sceneObjects.size(), 2u);
    EXPECT_EQ(c.GetID(), 1);
    EXPECT_TRUE(deleted) << "destruction waits for the end of the frame";
    world.Frame(0.02f);
    EXPECT_FALSE(deleted);
}

TEST_F(SceneObjectsTest, DeletingTheOnlyObjectOrAnUnregisteredOneStillRenumbersAndRaises) {
    auto& only = Spawn("Only");
    registry->DeleteObject(only);
    EXPECT_TRUE(registry->sceneObjects.empty());
    EXPECT_EQ(updates, 1);

    auto& kept = Spawn("Kept");
    auto& stranger = world.scene().CreateObject("Stranger").AddComponent<ObjectDestroyer>();
    engine::Ref<engine::SceneObject> strangerObject(&stranger.sceneObject());
    // The stranger was never added, so no entry goes, yet the event is raised again (1 to 2) and
    // the object is still destroyed.
    registry->DeleteObject(stranger);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(kept.GetID(), 0);
    world.Frame(0.02f);
    EXPECT_FALSE(strangerObject);
}

TEST_F(SceneObjectsTest, DeleteAllDestroysEverythingAndRaisesOnlyOnDeleteAll) {
    // An empty registry raises the event as well, which is why the count is already 1 before
    // anything is spawned.
    registry->DeleteAll();
    EXPECT_EQ(deleteAlls, 1);
    auto& a = Spawn("A");
    Spawn("B");
    engine::Ref<engine::SceneObject> first(&a.sceneObject());
    registry->DeleteAll();
    EXPECT_EQ(deleteAlls, 2);
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(registry->sceneObjects.empty());
    EXPECT_EQ(a.GetID(), 0) << "a destroyer keeps its last id";
    world.Frame(0.02f);
    EXPECT_FALSE(first);
}

TEST_F(SceneObjectsTest, AddingTwiceKeepsTwoEntriesReportingTheFirstIndex) {
    Spawn("A");
    auto& twice = Spawn("Twice");
    // The list is now A, Twice, Twice. The id stays 1, the first index, rather than becoming 2,
    // and a full renumbering gives the same answer.
    registry->AddObject(twice);
    EXPECT_EQ(registry->sceneObjects.size(), 3u);
    EXPECT_EQ(twice.GetID(), 1);
    registry->UpdateObjectsID();
    EXPECT_EQ(twice.GetID(), 1);
}

TEST_F(SceneObjectsTest, NegativeIdsAreIgnored) {
    auto& a = Spawn("A");
    Spawn("B").SetID(-1);
    // Any id from zero up is taken as given, even one beyond the list; the -1 that follows leaves
    // the 5 alone.
    a.SetID(5);
    a.SetID(-1);
    EXPECT_EQ(a.GetID(), 5);
}

TEST_F(SceneObjectsTest, DestroyObjectWithoutARegistryFailsClearly) {
    auto& lonely = world.scene().CreateObject("Lonely").AddComponent<ObjectDestroyer>();
    EXPECT_THROW(lonely.DestroyObject(), std::logic_error);
}

TEST_F(SceneObjectsTest, APropBelowTheKillPlaneIsDeletedThroughTheRegistry) {
    auto& kept = Spawn("Kept");
    auto& fallen = Spawn("Fallen");
    // The two heights are 0.01 either side of the plane. Neither object has a rigid body, so they
    // stay where they are put.
    kept.transform().SetPosition({0, SceneObjects::kKillPlaneY + 0.01f, 0});
    fallen.transform().SetPosition({0, SceneObjects::kKillPlaneY - 0.01f, 0});
    engine::Ref<engine::SceneObject> gone(&fallen.sceneObject());
    world.Frame(0.02f);
    EXPECT_EQ(updates, 1);
    ASSERT_EQ(registry->sceneObjects.size(), 1u);
    EXPECT_EQ(registry->sceneObjects[0].get(), &kept);
    // Another frame must not delete the same object twice, so the update count stays at 1.
    world.Frame(0.02f);
    EXPECT_FALSE(gone);
    EXPECT_EQ(updates, 1);
}

// A dead character's remains are left to its death sequence; once its unit is gone, what is
// left of it falls like a prop.
TEST_F(SceneObjectsTest, AnEntryWhoseUnitIsDestroyedFallsLikeAProp) {
    auto& entry = Spawn("Remains");
    auto& part = world.scene().CreateObject("Part", &entry.transform());
    // An inactive unit on a child is enough to mark the whole entry as a dead character.
    part.AddComponent<Unit>()._isActive = false;
    entry.transform().SetPosition({0, SceneObjects::kKillPlaneY - 1.0f, 0});
    world.Frame(0.02f);
    ASSERT_EQ(registry->sceneObjects.size(), 1u) << "a dead unit is not deleted again";
    engine::Destroy(part);
    // Destruction takes effect at the end of a frame, so the second frame is the first to begin
    // without the unit.
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_TRUE(registry->sceneObjects.empty());
    EXPECT_EQ(updates, 1);
}

class KillPlaneCharacterTest : public testing::CharacterFixture {};

TEST_F(KillPlaneCharacterTest, ACharacterThrownOffTheWorldDiesAndGivesItsCountBack) {
    // Beyond the floor's end, thrown down hard: it passes the plane within 0.2 s.
    testing::TestCharacter character = SpawnCharacter({150, -45, 0});
    // The number is what may still be spawned: 1 while the character holds a slot, 2 after it has
    // left the registry.
    ASSERT_EQ(limiter->GetMaxCountObject(0), 1);
    Launch(character, {0, -40, 0});
    ASSERT_TRUE(RunUntil([&] { return !character.unit->IsActive(); }, 0.3f));
    EXPECT_LT(character.unit->position().y, SceneObjects::kKillPlaneY + 2.0f);
    ASSERT_TRUE(RunUntil([&] { return registry->sceneObjects.empty(); }, 3.0f))
        << "it leaves the registry at the end of its death sequence";
    EXPECT_EQ(limiter->GetMaxCountObject(0), 2) << "the slot is not lost for good";
}

} // namespace
} // namespace sandbox
