/*
 * Connects members of components through links and checks that values are copied on each frame,
 * converted to the target's kind, and that a broken link does not stop the rest. A link gives an
 * object path, a component type and a member name for its source and again for its target. Make
 * fills in a link, Run installs the links, activates the linker and steps the world; a test then
 * changes a source, runs another frame and reads the target. The later tests cover other starting
 * points for paths and what happens when the linker gets a new parent.
 */
#include "toolkit/object/ParameterLinkerController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
#include "engine/ui/Text.h"
#include "toolkit/RegisterToolkitTypes.h"
#include "toolkit/object/MaterialOffsetAnimator.h"
#include "toolkit/object/ObjectColorVisual.h"
#include "toolkit/object/ObjectHealthController.h"
#include "toolkit/object/ObjectMovementAnimator.h"
#include "toolkit/object/ObjectStateController.h"

namespace toolkit {
namespace {

using Link = ParameterLinkerController::ParameterLink;

// A linker under "Rig" with siblings: "Hero" (animator with Speed, Count,
// Armed and a Jump trigger; a health controller; a flip-book strip and a
// colour visual) and "Label" (a text).
class ParameterLinkerControllerTest : public ::testing::Test {
protected:
    ParameterLinkerControllerTest() {
        RegisterToolkitTypes();
        controller->AddFloat("Speed", 0.25f)
            .AddInt("Count", 0)
            .AddBool("Armed", false)
            .AddTrigger("Jump");
        animator.runtimeAnimatorController = controller;
        // The linker stays inactive until Run, so its links and custom entry point are in place
        // before it first becomes active.
        linkerObject.SetActive(false);
        linker = &linkerObject.AddComponent<ParameterLinkerController>();
    }
    static Link Make(std::string source, std::string sourceType, std::string sourceName,
                     std::string target, std::string targetType, std::string targetName) {
        Link link;
        // Must come before the moves below, which may leave sourceName and targetName empty. The
        // log messages quote this name, which is how a test finds the link that failed.
        link.name = sourceName + "->" + targetName;
        link.SourceObjectPath = std::move(source);
        link.SourceComponentType = std::move(sourceType);
        link.SourceParameterName = std::move(sourceName);
        link.TargetObjectPath = std::move(target);
        link.TargetComponentType = std::move(targetType);
        link.TargetParameterName = std::move(targetName);
        return link;
    }
    // Passing 0 frames activates the linker without running an update, so the test can set its
    // sources before the first frame.
    void Run(std::vector<Link> links, int frames = 1) {
        linker->Links = std::move(links);
        linkerObject.SetActive(true);
        world.Step(frames, 0.02f);
    }

    // Members are initialised in declaration order: the world comes first because the objects are
    // created in its scene, and the objects come before the components added to them.
    engine::World world;
    engine::Ref<engine::RuntimeAnimatorController> controller =
        engine::RuntimeAnimatorController::Create("Hero");
    engine::SceneObject& rig = world.scene().CreateObject("Rig");
    engine::SceneObject& hero = world.scene().CreateObject("Hero", &rig.transform());
    engine::SceneObject& label = world.scene().CreateObject("Label", &rig.transform());
    engine::SceneObject& linkerObject = world.scene().CreateObject("Linker", &rig.transform());
    engine::Animator& animator = hero.AddComponent<engine::Animator>();
    ObjectHealthController& health = hero.AddComponent<ObjectHealthController>();
    engine::MeshRenderer& renderer = hero.AddComponent<engine::MeshRenderer>();
    MaterialOffsetAnimator& strip = hero.AddComponent<MaterialOffsetAnimator>();
    ObjectColorVisual& visual = hero.AddComponent<ObjectColorVisual>();
    engine::Text& text = label.AddComponent<engine::Text>();
    ParameterLinkerController* linker = nullptr;
};

TEST_F(ParameterLinkerControllerTest, AnimatorFloatShowsAsTextWithTwoDecimalsEveryFrame) {
    Run({Make("../Hero", "Animator", "Speed", "../Label", "Text", "text")});
    EXPECT_EQ(text.text, "0.25");
    // One third shows as 0.33, which proves both the rounding to two decimals and that the text is
    // written again after the first frame.
    animator.SetFloat("Speed", 1.0f / 3.0f);
    world.Frame(0.02f);
    EXPECT_EQ(text.text, "0.33");
}

TEST_F(ParameterLinkerControllerTest, AnAnimatorParameterFollowsTheHealth) {
    Run({Make("../Hero", "ObjectHealthController", "NormalizedHealth", "../Hero", "Animator",
              "Speed")});
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.0f);
    // 40 of a full 100 gives the normalized 0.4.
    health.SetHealth(40.0f);
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.4f);
}

TEST_F(ParameterLinkerControllerTest, ConversionsFollowTheTargetsKind) {
    // Links run in list order. The first reads Frames before the second writes it, so a new power
    // reaches Armed one frame late. In the third link the lower-case "speed" does not match the
    // parameter "Speed", so it reaches the animator's own member of that name.
    Run({Make("../Hero", "MaterialOffsetAnimator", "Frames", "../Hero", "Animator", "Armed"),
         Make("../Hero", "ObjectColorVisual", "EmissionPower", "../Hero", "MaterialOffsetAnimator",
              "Frames"),
         Make("../Hero", "ObjectColorVisual", "EmissionPower", "../Hero", "Animator", "speed")},
        0);
    struct Case {
        float power;
        int frames;
        bool armed;
    };
    // 2.5 and 3.5 are both ties and go to the even neighbours 2 and 4; rounding halves up would
    // give 3 for the first. A count other than zero turns the bool on.
    for (const Case& c : std::vector<Case>{{2.5f, 2, true}, {3.5f, 4, true}, {0.0f, 0, false}}) {
        SCOPED_TRACE(c.power);
        visual.EmissionPower = c.power;
        world.Frame(0.02f);
        world.Frame(0.02f); // the int reaches the bool one frame later
        EXPECT_EQ(strip.Frames, c.frames) << "float to int rounds half to even";
        EXPECT_EQ(animator.GetBool("Armed"), c.armed);
        EXPECT_FLOAT_EQ(animator.speed, c.power) << "a name that is no parameter is a member";
    }
}

TEST_F(ParameterLinkerControllerTest, AFailingLinkIsLoggedOnceAndTheOthersGoOn) {
    // Must exist before Run, since links that cannot be resolved are reported while it runs.
    engine::LogCapture log;
    hero.AddComponent<ObjectStateController>();
    // The first link works until its source turns bad, the next three cannot be resolved, and the
    // last is sound. Finding 0.25 in the text shows that the failures before it did not end the
    // pass.
    Run({Make("../Hero", "ObjectColorVisual", "EmissionPower", "../Hero", "MaterialOffsetAnimator",
              "Frames"),
         Make("../Hero", "ObjectStateController", "stateIndex", "../Label", "Text", "text"),
         Make("../Hero", "Animator", "Jump", "../Label", "Text", "text"),
         Make("../Nobody", "Animator", "Speed", "../Label", "Text", "text"),
         Make("../Hero", "Animator", "Speed", "../Label", "Text", "text")});
    EXPECT_EQ(text.text, "0.25");
    // Neither value fits an int: NaN is no number, and 3e9 is above the limit of 2147483647.
    // Frames is set to 7 beforehand so that any write would show, and each value is tried for
    // three frames.
    for (const float bad : {std::nanf(""), 3e9f}) {
        visual.EmissionPower = bad;
        strip.Frames = 7;
        world.Step(3, 0.02f);
        EXPECT_EQ(strip.Frames, 7) << "nothing written";
    }
    animator.SetFloat("Speed", 0.5f);
    world.Frame(0.02f);
    EXPECT_EQ(text.text, "0.50") << "the last link still runs";
    // Counts matching lines instead of just looking for one, so a message repeated on each frame
    // would fail the test.
    const auto count = [&](const std::string& part) {
        return std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    };
    EXPECT_EQ(count("member \"stateIndex\" of ObjectStateController not found"), 1)
        << "private members are out of reach";
    EXPECT_EQ(count("member \"Jump\" of Animator not found"), 1) << "a trigger is no parameter";
    EXPECT_EQ(count("source Animator at \"../Nobody\" not found"), 1);
    EXPECT_EQ(count("link \"EmissionPower->Frames\": cannot convert"), 1)
        << "once while it keeps failing (NaN, then a number outside the int range)";
}

TEST_F(ParameterLinkerControllerTest, CustomEntryPointsAndDottedPathsReachFurther) {
    auto& mover = rig.AddComponent<ObjectMovementAnimator>();
    mover.RootTransform = engine::Ref<engine::Transform>(hero.transform());
    hero.transform().SetPosition({0, 3.5f, 0});
    // Component and parameter together name a member that holds a transform: the mover's
    // RootTransform, which points at Hero. A link using the custom entry point starts its source
    // path there and not at the linker.
    linker->CustomEntryComponent = engine::Ref<engine::Object>(mover);
    linker->CustomEntryParameter = "RootTransform";
    // The empty source path stays on the entry object, so the Animator is looked for on Hero
    // itself. The target path still starts from the linker.
    Link link = Make("", "Animator", "Speed", "../Label", "Text", "text");
    link.SourceEntryPoint = ParameterLinkerController::EntryPointMode::CustomEntryPoint;
    // ".." leads to Rig, where the mover sits. The dotted name first follows the RootTransform
    // reference and then reads position on the transform it finds.
    Run({link, Make("..", "ObjectMovementAnimator", "RootTransform.position", "../Hero",
                    "ObjectColorVisual", "AlbedoColor")});
    EXPECT_EQ(text.text, "0.25") << "from the entry point's own object";
    // A vector is written only to a member of exactly its kind: the colour link fails.
    EXPECT_EQ(visual.AlbedoColor, engine::Color::white());
}

TEST_F(ParameterLinkerControllerTest, MovingTheLinkerResolvesThePathsAgainFromTheNewPlace) {
    // This second parent gets children with the same names as Rig's, so the unchanged relative
    // paths can lead to different objects after the move.
    engine::SceneObject& other = world.scene().CreateObject("Other");
    engine::SceneObject& otherLabel = world.scene().CreateObject("Label", &other.transform());
    auto& otherText = otherLabel.AddComponent<engine::Text>();
    Link link = Make("../Hero", "Animator", "Speed", "../Label", "Text", "text");
    Run({link});
    EXPECT_EQ(text.text, "0.25");
    world.scene()
        .CreateObject("Hero", &other.transform())
        .AddComponent<engine::MeshRenderer>(); // a Hero without an animator
    // The new parent changes what "../Hero" and "../Label" mean, so components found from the old
    // place must no longer be used. Speed is then set to 0.75, which would show in the old text if
    // they were.
    linkerObject.transform().SetParent(&other.transform(), true);
    animator.SetFloat("Speed", 0.75f);
    world.Frame(0.02f);
    EXPECT_EQ(text.text, "0.25") << "the old place is no longer read";
    EXPECT_EQ(otherText.text, "") << "the new Hero has no animator: nothing is linked";
}

} // namespace
} // namespace toolkit
