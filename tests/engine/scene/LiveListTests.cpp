/*
 * Builds worlds side by side in one process and checks which components the per-kind lists return
 * as members are enabled, deactivated or destroyed. Members puts one component of each listed kind
 * on a single object, and ExpectListed compares the lists with exactly those pointers. The Canvas,
 * RectTransform, Light and LODGroup lists are asked by scene, while Camera, Renderer and
 * EventSystem answer for the current world, so a world has to be current before those three are
 * read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One listed member of each kind, built while its world is current (as a
// component's hooks reach the world that runs them).
struct Members {
    Canvas* canvas = nullptr;
    Light* light = nullptr;
    LODGroup* group = nullptr;
    Camera* camera = nullptr;
    Renderer* renderer = nullptr;
    EventSystem* events = nullptr;

    explicit Members(World& world) {
        world.MakeCurrent();
        auto& object = world.scene().CreateObject("Members");
        canvas = &object.AddComponent<Canvas>();
        light = &object.AddComponent<Light>();
        group = &object.AddComponent<LODGroup>();
        camera = &object.AddComponent<Camera>();
        renderer = &object.AddComponent<MeshRenderer>();
        events = &object.AddComponent<EventSystem>();
    }
    // The constructor adds no RectTransform itself: the one read here has to come along with the
    // Canvas on the same object.
    RectTransform* rect() const { return canvas->GetComponent<RectTransform>(); }
};

// ElementsAre demands the exact length, so a member leaking in from another world fails as surely
// as a lost one. The call leaves the given world current.
void ExpectListed(World& world, const Members& members) {
    const Scene& scene = world.scene();
    EXPECT_THAT(Canvas::live(scene), ElementsAre(members.canvas));
    EXPECT_THAT(RectTransform::live(scene), ElementsAre(members.rect()));
    EXPECT_THAT(Light::enabledLights(scene), ElementsAre(members.light));
    EXPECT_THAT(LODGroup::enabledGroups(scene), ElementsAre(members.group));
    // These answer for the current world.
    world.MakeCurrent();
    EXPECT_THAT(Camera::allCameras(), ElementsAre(members.camera));
    EXPECT_THAT(Renderer::allRenderers(), ElementsAre(members.renderer));
    EXPECT_EQ(EventSystem::current(), members.events);
}

TEST(LiveListTest, TwoWorldsInOneProcessKeepTheirMembersApart) {
    World first;
    World second;
    const Members a(first);
    const Members b(second);
    first.Frame(0.02f);
    second.Frame(0.02f);

    ExpectListed(first, a);
    ExpectListed(second, b);
}

TEST(LiveListTest, MembersLeaveOnlyTheirOwnWorldsLists) {
    World first;
    World second;
    const Members a(first);
    const Members b(second);

    // Building b left second current, so first is switched back before the hooks of its members
    // run.
    first.MakeCurrent();
    a.light->SetEnabled(false);
    // Light and Canvas share one object. The light leaves by its own flag, the canvas and its
    // RectTransform by the object going inactive.
    a.canvas->sceneObject().SetActive(false);
    EXPECT_THAT(Light::enabledLights(first.scene()), IsEmpty());
    EXPECT_THAT(Canvas::live(first.scene()), IsEmpty());
    EXPECT_THAT(RectTransform::live(first.scene()), IsEmpty());
    ExpectListed(second, b);

    a.canvas->sceneObject().SetActive(true);
    a.light->SetEnabled(true);
    ExpectListed(first, a);
}

TEST(LiveListTest, AWorldGoneLeavesTheOthersListsWhole) {
    World kept;
    const Members members(kept);
    {
        // The inner scope covers both ways out: one object destroyed by hand, then the whole world
        // at the closing brace, while it is still the current one.
        World gone;
        const Members other(gone);
        gone.scene().DestroyImmediate(other.light->sceneObject());
    }
    ExpectListed(kept, members);
}

TEST(LiveListTest, MembersStayInTheOrderTheyJoined) {
    World world;
    std::vector<Camera*> cameras;
    for (const char* name : {"A", "B", "C", "D"}) {
        cameras.push_back(&world.scene().CreateObject(name).AddComponent<Camera>());
    }
    // Disabling gives up the place in the list and enabling joins at the end: A B C D becomes A C
    // D, then A C D B, and without A it is C D B.
    cameras[1]->SetEnabled(false);
    EXPECT_THAT(Camera::allCameras(), ElementsAre(cameras[0], cameras[2], cameras[3]));
    cameras[1]->SetEnabled(true);
    world.scene().DestroyImmediate(cameras[0]->sceneObject());
    EXPECT_THAT(Camera::allCameras(), ElementsAre(cameras[2], cameras[3], cameras[1]));
}

TEST(LiveListTest, AMemberDestroyedWithoutDisablingIsNoLongerListed) {
    World world;
    const Members members(world);
    // A component removed on its own never sees its object deactivate.
    world.scene().DestroyImmediate(*members.group);
    EXPECT_THAT(LODGroup::enabledGroups(world.scene()), IsEmpty());
    // The light sits on the same object as the destroyed group, so its presence shows that the
    // object itself lives on.
    EXPECT_THAT(Light::enabledLights(world.scene()), ElementsAre(members.light));
}

} // namespace
} // namespace engine
