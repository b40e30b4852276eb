/*
 * Checks the frame loop of a world: how many fixed steps a frame takes, in what order hooks run,
 * when delayed destruction happens and which asset cache is current. Most tests attach a
 * HookProbe, step the world by chosen frame times and compare its counters or its journal. Scaled
 * frame time is collected in an accumulator and spent in whole fixed steps, and the rest is
 * carried into the next frame. The journal is shared by the probes, so tests that read it clear it
 * first.
 */
#include <gtest/gtest.h>

#include "engine/core/AssetCache.h"
#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "tests/engine/HookProbe.h"

namespace engine {
namespace {

TEST(WorldTest, FixedStepsFollowTheAccumulatorAndTimeScale) {
    struct Case {
        float dt;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // Expected steps are the scaled time divided by a step of 0.02 s: 50 frames of 0.01 s make 0.5
    // s, or 25 steps. In the last case 1 s is cut to about 0.333 s, which holds 16 whole steps.
    const std::vector<Case> cases = {
        {0.02f, 1.0f, 50, 50}, {0.01f, 1.0f, 50, 25}, {0.05f, 1.0f, 10, 25},
        {0.02f, 0.5f, 50, 25}, {0.02f, 0.0f, 50, 0},  {1.0f, 1.0f, 1, 16}, // capped at 1/3 s
    };
    for (const Case& c : cases) {
        World world;
        auto& probe = world.scene().CreateObject("P").AddComponent<testing::HookProbe>();
        probe.recordFrames = false;
        Time::SetTimeScale(c.timeScale);
        world.Step(c.frames, c.dt);
        EXPECT_EQ(probe.fixedUpdates, c.expectedSteps) << c.dt << " x" << c.timeScale;
        // Update runs once a frame whatever the time scale, even at zero.
        EXPECT_EQ(probe.updates, c.frames);
    }
}

TEST(WorldTest, ASingleStepRunsOneFixedStepOfAPausedWorldAndNothingOtherwise) {
    World world;
    auto& probe = world.scene().CreateObject("P").AddComponent<testing::HookProbe>();
    probe.recordFrames = false;
    Time::SetFixedDeltaTime(0.02f);
    // Three frames make 0.045 s: two steps use 0.04 s and 0.005 s stays in the accumulator.
    world.Step(3, 0.015f); // two steps, a quarter step left over
    ASSERT_EQ(probe.fixedUpdates, 2);
    Time::SetTimeScale(0.0f);
    const float pausedAt = Time::time();
    // The request is used up by the first paused frame, so the other two take no step.
    world.time().singleStep = true;
    world.Step(3, 0.5f); // long frames: still one step, once
    EXPECT_EQ(probe.fixedUpdates, 3);
    EXPECT_FLOAT_EQ(Time::time(), pausedAt + 0.02f) << "game time moves by the step alone";
    EXPECT_FALSE(world.time().singleStep);
    Time::SetTimeScale(1.0f);
    world.time().singleStep = true;
    // The 0.005 s left over and this 0.015 s add up to exactly one ordinary step.
    world.Step(1, 0.015f);
    EXPECT_EQ(probe.fixedUpdates, 4) << "running, the request is dropped: the frame is plain";
}

TEST(WorldTest, FixedStepFractionIsTheAccumulatorsShareOfAStep) {
    World world;
    Time::SetFixedDeltaTime(0.02f);
    EXPECT_FLOAT_EQ(world.fixedStepFraction(), 0.0f);
    // The first frame fills 0.015 of 0.02 s, or 0.75. The second brings it to 0.03 s, one step is
    // taken and 0.01 s remains, or 0.5; after the fourth nothing is left.
    const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f}; // frames of 0.015 s
    for (const float fraction : expected) {
        world.Frame(0.015f);
        EXPECT_NEAR(world.fixedStepFraction(), fraction, 1e-5f);
    }
}

TEST(WorldTest, TimeValuesInsideAndOutsideTheFixedStep) {
    World world;
    world.Step(3, 0.02f);
    EXPECT_FLOAT_EQ(Time::time(), 0.06f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::fixedTime(), 0.06f);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_THROW(Time::SetFixedDeltaTime(0.0f), std::invalid_argument);
    EXPECT_THROW(world.Frame(-1.0f), std::invalid_argument);
}

// Records where its hooks fall among the components' fixed steps.
class StepOrderSystem : public WorldSystem {
public:
    explicit StepOrderSystem(World&) {}
    void BeforeFixedUpdate(World&) override { testing::HookProbe::Journal().push_back("Before"); }
    void FixedStep(World&) override { testing::HookProbe::Journal().push_back("Step"); }
};

TEST(WorldTest, SystemsRunBeforeAndAfterEachFixedUpdate) {
    World world;
    // Lines from earlier tests would otherwise end up in the comparison.
    testing::HookProbe::Journal().clear();
    world.GetOrAddSystem<StepOrderSystem>();
    auto& probe = world.scene().CreateObject("P").AddComponent<testing::HookProbe>();
    // Two steps of 0.02 s, enough to show that the hooks surround each step and not just the whole
    // batch.
    world.Frame(0.04f);
    std::vector<std::string> steps;
    for (const std::string& line : testing::HookProbe::Journal()) {
        // Other hooks such as Start and Update are journalled too and are left out here.
        if (line == "Before" || line == "Step" || line == "P.FixedUpdate") {
            steps.push_back(line);
        }
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"Before", "P.FixedUpdate", "Step", "Before",
                                               "P.FixedUpdate", "Step"}));
    EXPECT_EQ(probe.fixedUpdates, 2);
}

// A probe that also acts before the fixed steps, noting whether it saw the frame's press.
class EarlyProbe : public testing::HookProbe {
    ENGINE_COMPONENT(EarlyProbe, testing::HookProbe)
public:
    void EarlyUpdate() override {
        // The journal line carries the press, so one comparison checks both the order and the
        // input seen.
        Record(Input::GetPrimaryPointerDown() ? "EarlyUpdate(press)" : "EarlyUpdate");
    }
};

const TypeInfo& EarlyProbe::StaticType() {
    static const TypeInfo& type = DefineComponent<EarlyProbe, testing::HookProbe>("EarlyProbe");
    return type;
}

// EarlyUpdate runs once a frame, with that frame's input, before its fixed
// steps, also in a frame that takes none; its Start comes just before it,
// while the other components start where they always do.
TEST(WorldTest, EarlyUpdateRunsOncePerFrameWithItsInputBeforeItsFixedSteps) {
    World world;
    Time::SetFixedDeltaTime(0.02f);
    world.scene().CreateObject("Plain").AddComponent<testing::HookProbe>();
    auto& early = world.scene().CreateObject("Early").AddComponent<EarlyProbe>();
    testing::HookProbe::Journal().clear();
    // Injected before the first frame, the touch counts as a press in that frame only; the second
    // EarlyUpdate is recorded without it.
    world.input().InjectTouchDown(0, {10, 10});
    world.Frame(0.04f); // two steps
    world.Frame(0.01f); // none
    // OnDisable is journalled right away, ahead of the third frame, in which only the plain probe
    // still runs.
    early.SetEnabled(false);
    // With 0.01 s carried over there is 0.05 s to spend: two steps again, and 0.01 s left.
    world.Frame(0.04f);
    std::vector<std::string> hooks;
    for (const std::string& line : testing::HookProbe::Journal()) {
        if (line.find("LateUpdate") == std::string::npos) {
            hooks.push_back(line);
        }
    }
    EXPECT_EQ(hooks,
              (std::vector<std::string>{
                  "Early.Start", "Early.EarlyUpdate(press)", "Plain.Start", "Plain.FixedUpdate",
                  "Early.FixedUpdate", "Plain.FixedUpdate", "Early.FixedUpdate", "Plain.Update",
                  "Early.Update", "Early.EarlyUpdate", "Plain.Update", "Early.Update",
                  "Early.OnDisable", "Plain.FixedUpdate", "Plain.FixedUpdate", "Plain.Update"}));
}

TEST(WorldTest, DestroyAfterADelay) {
    World world;
    auto& effect = world.scene().CreateObject("Effect");
    Ref<SceneObject> ref(&effect);
    Destroy(effect, 0.1f);
    // Four frames reach 0.08 s, short of the delay; the fifth brings the time to 0.1 s and the
    // object goes.
    world.Step(4, 0.02f);
    EXPECT_TRUE(ref);
    world.Step(1, 0.02f);
    EXPECT_FALSE(ref);
}

TEST(WorldTest, EachWorldKeepsItsOwnAssetsForAsLongAsItLives) {
    struct Asset final : Object {};
    Ref<Object> kept;
    {
        World first;
        // The cache takes ownership here; Remember then makes the asset findable under a key, and
        // kept merely watches it.
        Asset& asset = AssetCache::Current().Adopt(std::make_unique<Asset>());
        AssetCache::Current().Remember("asset:shared", asset);
        kept = Ref<Object>(&asset);
        {
            // Creating a world makes it the current one, so the lookup below searches its own
            // empty cache and misses the first world's asset.
            World second;
            EXPECT_EQ(&AssetCache::Current(), &second.assets());
            EXPECT_EQ(AssetCache::Current().Find<Asset>("asset:shared"), nullptr);
            first.MakeCurrent();
            EXPECT_EQ(AssetCache::Current().Find<Asset>("asset:shared"), &asset);
        }
        EXPECT_EQ(&AssetCache::Current(), &first.assets()) << "the world before is current again";
        EXPECT_TRUE(kept);
    }
    EXPECT_FALSE(kept) << "a world's assets go with it";
    // With no world left, the process-wide cache is current.
    EXPECT_EQ(&AssetCache::Current(), &AssetCache::Process());
}

} // namespace
} // namespace engine
