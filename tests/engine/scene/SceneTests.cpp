/*
 * Drives a World through frames and reads the order in which scene hooks fire from a journal of
 * strings shared by the probes. Probe attaches a HookProbe whose entries have the form
 * "Object.Hook"; a test then changes the scene and compares the journal, often clearing it first
 * to drop the lines from setup. Destroy and ordinary parent-change messages take effect at the end
 * of a frame, so those tests need a world.Frame call before they look, while DestroyImmediate acts
 * within the call.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "tests/engine/HookProbe.h"

namespace engine {
namespace {

using testing::HookProbe;

class SceneTest : public ::testing::Test {
protected:
    // The journal is static and outlives each fixture, so lines left by an earlier test would
    // spoil the exact comparisons.
    void SetUp() override { HookProbe::Journal().clear(); }
    // Frame hooks such as Start and Update reach the journal only when frames is true, which lets
    // the other tests run whole frames and still compare complete lists.
    HookProbe& Probe(SceneObject& object, bool frames = false) {
        auto& probe = object.AddComponent<HookProbe>();
        probe.recordFrames = frames;
        return probe;
    }
    std::vector<std::string>& journal() { return HookProbe::Journal(); }
    // The world is declared before scene, because members initialise in that order and scene is a
    // reference into it.
    World world;
    Scene& scene = world.scene();
};

TEST_F(SceneTest, AwakeAndOnEnableRunBeforeAddComponentReturns) {
    auto& object = scene.CreateObject("A");
    Probe(object);
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
}

TEST_F(SceneTest, InactiveObjectWakesOnFirstActivation) {
    auto& object = scene.CreateObject("A");
    object.SetActive(false);
    // Adding a component to an inactive object runs no hook at all; Awake is held back together
    // with OnEnable until the activation below.
    Probe(object);
    EXPECT_TRUE(journal().empty());
    object.SetActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
}

TEST_F(SceneTest, StartRunsOnceBeforeFirstUpdateAndDisabledComponentsGetNoFrames) {
    auto& object = scene.CreateObject("A");
    auto& probe = Probe(object, true);
    world.Step(2, 0.005f); // below the fixed step: no FixedUpdate yet
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update",
                                                   "A.LateUpdate", "A.Update", "A.LateUpdate"}));
    probe.SetEnabled(false);
    world.Step(3, 0.005f);
    // The count stays at the 2 updates from before, and OnDisable as the last line shows that the
    // 3 further steps recorded nothing.
    EXPECT_EQ(probe.updates, 2);
    EXPECT_EQ(journal().back(), "A.OnDisable");
}

TEST_F(SceneTest, DeactivatingParentDisablesChildrenAndReactivationDoesNotAwakeAgain) {
    auto& parent = scene.CreateObject("P");
    auto& child = scene.CreateObject("C", &parent.transform());
    Probe(parent);
    Probe(child);
    journal().clear();
    parent.SetActive(false);
    // The child's own flag is untouched by its parent, so it comes back by itself when the parent
    // does.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}));
}

class ChildCounter : public Component {
    ENGINE_COMPONENT(ChildCounter, Component)
public:
    std::size_t activeChildrenAtAwake = 0;
    // The search begins at the object itself and by default passes over inactive children, so the
    // count includes the object's own Transform.
    void Awake() override { activeChildrenAtAwake = GetComponentsInChildren<Transform>().size(); }
};

const TypeInfo& ChildCounter::StaticType() {
    // The function-local static makes the type definition run once, on the first call.
    static const TypeInfo& type = DefineComponent<ChildCounter, Component>("ChildCounter");
    return type;
}

TEST_F(SceneTest, AnObjectOverridesTheHooksOfTheComponentsItHasNow) {
    auto& object = scene.CreateObject("A");
    object.AddComponent<ChildCounter>();
    // ChildCounter overrides Awake alone, so no update hook is reported yet.
    EXPECT_FALSE(object.Overrides(kHookUpdate));
    auto& probe = Probe(object);
    probe.SetEnabled(false);
    EXPECT_TRUE(object.Overrides(kHookUpdate)) << "enabled or not";
    EXPECT_TRUE(object.Overrides(kHookFixedUpdate));
    Destroy(probe);
    // Destroy leaves the probe in place until the frame ends, and the reported hooks shrink only
    // then.
    world.Frame(0.02f);
    EXPECT_FALSE(object.Overrides(kHookUpdate));
    EXPECT_FALSE(object.Overrides(kHookFixedUpdate));
}

TEST_F(SceneTest, ChildrenReadActiveWhenTheirParentWakes) {
    auto& parent = scene.CreateObject("P");
    // The parent goes inactive before the counter is added, so Awake waits for the activation and
    // sees the child already attached.
    parent.SetActive(false);
    scene.CreateObject("C", &parent.transform());
    auto& counter = parent.AddComponent<ChildCounter>();
    parent.SetActive(true);
    // The two are the transforms of P and C. A count of 1 would mean that P woke before C was
    // marked active.
    EXPECT_EQ(counter.activeChildrenAtAwake, 2u);
}

TEST_F(SceneTest, DestroyIsDeferredToEndOfFrameChildrenFirst) {
    auto& parent = scene.CreateObject("P");
    auto& child = scene.CreateObject("C", &parent.transform());
    Probe(parent);
    Probe(child);
    Ref<SceneObject> parentRef(&parent);
    Ref<SceneObject> childRef(&child);
    world.Frame(0.01f);
    journal().clear();
    scene.Destroy(parent);
    // Until the frame ends the request is just a mark: the references still hold, and the mark has
    // already spread to the child.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(child.IsDestroyRequested());
    world.Frame(0.01f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(childRef.IsDestroyed());
    // The child runs both of its hooks before the parent runs its first, so C's hooks never meet a
    // destroyed parent.
    EXPECT_EQ(journal(), (std::vector<std::string>{"C.OnDisable", "C.OnDestroy", "P.OnDisable",
                                                   "P.OnDestroy"}));
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(SceneTest, DestroyingOneComponentKeepsTheObject) {
    auto& object = scene.CreateObject("A");
    auto& probe = Probe(object);
    Ref<HookProbe> ref(&probe);
    scene.Destroy(probe);
    EXPECT_TRUE(ref);
    world.Frame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<HookProbe>(), nullptr);
    // An object cannot lose its Transform on its own, so the request is refused with an exception.
    EXPECT_THROW(scene.Destroy(object.transform()), std::invalid_argument);
}

TEST_F(SceneTest, DestroyImmediateRunsHooksAtOnce) {
    auto& object = scene.CreateObject("A");
    Probe(object);
    Ref<SceneObject> ref(&object);
    journal().clear();
    scene.DestroyImmediate(object);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(SceneTest, ParentAndChildrenChangedHooksAreDeliveredAtEndOfFrame) {
    auto& a = scene.CreateObject("A");
    auto& b = scene.CreateObject("B");
    auto& moved = scene.CreateObject("M", &a.transform());
    auto& grandchild = scene.CreateObject("G", &moved.transform());
    for (SceneObject* object : {&a, &b, &moved, &grandchild}) {
        Probe(*object);
    }
    world.Frame(0.01f);
    journal().clear();
    // M moves from A to B with G below it. M and G hear that a parent changed, then the old parent
    // A and the new parent B hear that their children did.
    moved.transform().SetParent(&b.transform());
    EXPECT_TRUE(journal().empty());
    world.Frame(0.01f);
    EXPECT_EQ(journal(), (std::vector<std::string>{
                             "M.OnTransformParentChanged", "G.OnTransformParentChanged",
                             "A.OnTransformChildrenChanged", "B.OnTransformChildrenChanged"}));
}

// A probe that asks for the parent-changed hook inside SetParent.
class ImmediateParentProbe : public HookProbe {
    ENGINE_COMPONENT(ImmediateParentProbe, HookProbe)
public:
    ImmediateParentProbe() { ReceiveParentChangedAtOnce(); }
};

const TypeInfo& ImmediateParentProbe::StaticType() {
    static const TypeInfo& type =
        DefineComponent<ImmediateParentProbe, HookProbe>("ImmediateParentProbe");
    return type;
}

TEST_F(SceneTest, ParentChangedArrivesInsideSetParentForComponentsThatAskForIt) {
    auto& a = scene.CreateObject("A");
    auto& b = scene.CreateObject("B");
    auto& moved = scene.CreateObject("M", &a.transform());
    auto& grandchild = scene.CreateObject("G", &moved.transform());
    // M carries only the immediate kind while G carries that and a plain probe. The move therefore
    // journals two lines inside SetParent, and the plain probe on G adds a third when the frame
    // ends.
    moved.AddComponent<ImmediateParentProbe>().recordFrames = false;
    Probe(grandchild);
    grandchild.AddComponent<ImmediateParentProbe>().recordFrames = false;
    world.Frame(0.01f);
    journal().clear();
    moved.transform().SetParent(&b.transform());
    EXPECT_EQ(journal(), (std::vector<std::string>{"M.OnTransformParentChanged",
                                                   "G.OnTransformParentChanged"}));
    world.Frame(0.01f);
    // The plain probe on G hears it at the end of the frame; the others only once.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"M.OnTransformParentChanged", "G.OnTransformParentChanged",
                                        "G.OnTransformParentChanged"}));
}

TEST_F(SceneTest, ComponentLookupInParentsAndChildren) {
    auto& root = scene.CreateObject("Root");
    auto& middle = scene.CreateObject("Middle", &root.transform());
    auto& leaf = scene.CreateObject("Leaf", &middle.transform());
    auto& rootProbe = Probe(root);
    auto& leafProbe = Probe(leaf);
    // The upward search starts at the object itself, so Leaf finds its own probe; Middle has none
    // and reaches Root's.
    EXPECT_EQ(leaf.GetComponentInParent<HookProbe>(), &leafProbe);
    EXPECT_EQ(middle.GetComponentInParent<HookProbe>(), &rootProbe);
    EXPECT_EQ(middle.GetComponentInChildren<HookProbe>(), &leafProbe);
    EXPECT_EQ(root.GetComponentsInChildren<HookProbe>().size(), 2u);
    leaf.SetActive(false);
    EXPECT_EQ(middle.GetComponentInChildren<HookProbe>(), nullptr);
    EXPECT_EQ(middle.GetComponentInChildren<HookProbe>(true), &leafProbe);
    EXPECT_EQ(root.GetComponent("HookProbe"), &rootProbe);
    // Lookup by name also matches a base type, so the HookProbe answers to "Behaviour".
    EXPECT_EQ(root.GetComponent("Behaviour"), &rootProbe);
    EXPECT_EQ(root.GetComponent("NoSuchType"), nullptr);
    EXPECT_EQ(scene.FindByPath("Root/Middle/Leaf"), &leaf);
    EXPECT_EQ(scene.Find("Leaf"), &leaf);
    EXPECT_EQ(scene.FindByPath("Root/Nope"), nullptr);
}

TEST_F(SceneTest, AddComponentByUnknownNameIsAnArgumentError) {
    auto& object = scene.CreateObject("A");
    EXPECT_THROW(object.AddComponent("NoSuchType"), std::invalid_argument);
    EXPECT_THROW(object.AddComponent("Behaviour"), std::invalid_argument); // abstract
    EXPECT_THROW(object.SetLayer(32), std::invalid_argument);
}

class ThrowingComponent : public Component {
    ENGINE_COMPONENT(ThrowingComponent, Component)
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the number shows how often the hook was entered although it
        // never finishes.
        ++updates;
        throw std::runtime_error("boom");
    }
};

const TypeInfo& ThrowingComponent::StaticType() {
    static const TypeInfo& type =
        DefineComponent<ThrowingComponent, Component>("ThrowingComponent");
    return type;
}

TEST_F(SceneTest, AHookThatThrowsIsLoggedAndTheLoopGoesOn) {
    auto& object = scene.CreateObject("Bad");
    auto& thrower = object.AddComponent<ThrowingComponent>();
    // This object is created after the throwing one, so its updates show that an exception does
    // not cut the frame short for the others.
    auto& good = Probe(scene.CreateObject("Good"), true);
    LogCapture log;
    world.Step(2, 0.01f);
    EXPECT_EQ(thrower.updates, 2);
    EXPECT_EQ(good.updates, 2);
    // Two steps give two log lines: the component keeps being called after its first failure.
    EXPECT_EQ(log.Count("ThrowingComponent on \"Bad\" (Update): boom"), 2u);
}

} // namespace
} // namespace engine
