/*
 * Checks the finger drag from touch to release: what a touch picks, how the held body is pulled,
 * and when the camera may pan. Touches are injected as pixels and handled in the next frame; the
 * drag then keeps the picked component, its rigidbody and the grab depth, which the tests read
 * back. The first group uses simple grabbable bodies, with StepRecorder logging single physics
 * steps where timing matters. The last group repeats the main cases with a real prop and a real
 * character, whose weight and joints call for wider tolerances.
 */
#include "sandbox/world/SC_DragRigidbody.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WorldSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sandbox/world/DummyMover.h"
#include "sandbox/world/ObjectComponent.h"
#include "tests/sandbox/world/CharacterFixture.h"
#include "tests/sandbox/world/DragCameraFixture.h"

namespace sandbox::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

class SC_DragRigidbodyTest : public DragCameraFixture {
protected:
    Vector3 BodyPosition(const TestGrabbable& body) const { return body.transform().position(); }
    // How far the point under the finger moves at the grab depth between two pixels.
    Vector3 FingerTravel(Vector2 from, Vector2 to) const {
        // The depth belongs to the current grab, so call this only after a body was picked. Both
        // points use the same camera pose, so its position cancels out in the difference.
        const float depth = drag->selectionDistance;
        return camera->ScreenToWorldPoint({to.x, to.y, depth}) -
               camera->ScreenToWorldPoint({from.x, from.y, depth});
    }
};

TEST_F(SC_DragRigidbodyTest, AGrabbedBodyFollowsTheFingerAndIsLetGoOnRelease) {
    TestGrabbable& body = AddBody("Box", {8, 5, 0});
    // Unblocked beforehand, so that the block seen after the touch must come from the grab.
    handler->UnBlock();
    Down(PixelOf({8, 5, 0}));
    EXPECT_EQ(drag->selectedComponent.get(), &body);
    EXPECT_EQ(drag->selectedRigidbody.get(), body.GetRigidbody());
    EXPECT_TRUE(body.held());
    EXPECT_TRUE(handler->isBlock) << "a grab blocks the camera";

    Move(PixelOf({10, 6, 0}));
    world.Step(120, kFrame);
    // The target is not simply (10, 6, 0): the finger is followed at the grab depth, which need
    // not be the depth of the body's centre.
    const Vector3 expected =
        Vector3(8, 5, 0) + FingerTravel(PixelOf({8, 5, 0}), PixelOf({10, 6, 0}));
    EXPECT_NEAR(BodyPosition(body).x, expected.x, 0.01f);
    EXPECT_NEAR(BodyPosition(body).y, expected.y, 0.01f);
    EXPECT_NEAR(BodyPosition(body).z, 0, 0.01f);
    EXPECT_FLOAT_EQ(handler->transform().position().x, 8) << "the camera did not pan";

    Up();
    // Exactly one release must reach the body, since a second one would count as well.
    EXPECT_EQ(body.deactivations, 1);
    EXPECT_FALSE(drag->selectedComponent);
    EXPECT_FALSE(drag->selectedRigidbody);
    EXPECT_TRUE(handler->isBlock);
}

// Records the held body after every physics step, with the frame it ran in.
class StepRecorder : public engine::WorldSystem {
public:
    struct Sample {
        int frame;
        Vector3 velocity;
        Vector3 position;
    };
    explicit StepRecorder(engine::World&) {}
    // Systems with a lower order run earlier in the step, so a sample holds the result of that
    // step and not the state before it.
    int order() const override { return 100; } // after the physics step
    void FixedStep(engine::World& world) override {
        // Nothing is recorded while no body is set or after it was destroyed.
        if (engine::Rigidbody* rigidbody = body.get()) {
            samples.push_back(
                {world.time().frameCount, rigidbody->velocity(), rigidbody->position()});
        }
    }
    engine::Ref<engine::Rigidbody> body;
    std::vector<Sample> samples;
};

// The finger's press and its moves reach the physics in the step of the frame
// they happen in: a body sliding past is stopped by that step, and a move of
// the finger sets the body going in that step.
TEST_F(SC_DragRigidbodyTest, APressAndAMoveActInTheFixedStepOfTheirFrame) {
    constexpr float kStep = 0.02f; // one fixed step per frame
    TestGrabbable& body = AddBody("Box", {8, 5, 0});
    auto& recorder = world.GetOrAddSystem<StepRecorder>();
    recorder.body = body.GetRigidbody();
    body.GetRigidbody()->SetVelocity({1, 0, 0});
    world.Step(2, kStep);
    // Returns how many frames after `sinceFrame` the recorded velocity first differs from the
    // given one. 0 means the same frame, 1 the next, and -1 that no recorded step changed it.
    const auto firstChangedStep = [&](int sinceFrame, const Vector3& velocity) {
        for (const StepRecorder::Sample& sample : recorder.samples) {
            if (sample.frame >= sinceFrame &&
                Vector3::Distance(sample.velocity, velocity) > 1e-3f) {
                return sample.frame - sinceFrame;
            }
        }
        return -1;
    };

    // The touch is injected between frames and handled in the coming one, whose number is one
    // higher than the current count.
    const int pressed = world.time().frameCount + 1;
    // The body has been sliding at 1 m/s, so the pixel is taken from its present position and not
    // from where it was created.
    world.input().InjectTouchDown(0, PixelOf(body.GetRigidbody()->position()));
    world.Frame(kStep);
    // The second frame is there for diagnosis: a reaction that came one step late is reported as 1
    // rather than as -1.
    world.Frame(kStep);
    EXPECT_EQ(firstChangedStep(pressed, {1, 0, 0}), 0) << "steps from the press to the stop";

    // The body may already have some speed from being held, so the move is compared with the
    // latest sample instead of with zero.
    const Vector3 held = recorder.samples.back().velocity;
    const int moved = world.time().frameCount + 1;
    world.input().InjectTouchMove(0, PixelOf(body.GetRigidbody()->position() + Vector3(0, 1, 0)));
    world.Frame(kStep);
    world.Frame(kStep);
    EXPECT_EQ(firstChangedStep(moved, held), 0)
        << "steps from the move to the body's first change of velocity";
}

// Each fixed step sets the velocity to the offset times the gain times the
// step, 0.1 m * 500 * 0.02 s = 1 m/s here, whatever the frame time: frames of
// any length give the same course, step by step.
TEST_F(SC_DragRigidbodyTest, ThePullIsOffsetTimesGainTimesFixedStepAtEveryFrameRate) {
    std::vector<std::vector<StepRecorder::Sample>> courses;
    // A frame of 1/60 s is shorter than the fixed step, so some frames run no step, while a frame
    // of 0.1 s runs several. The pull must not depend on either.
    for (const float frame : {1.0f / 60.0f, 0.02f, 1.0f / 30.0f, 0.1f}) {
        SCOPED_TRACE(frame);
        TestGrabbable& body = AddBody("Box", {8, 5, 0});
        auto& recorder = world.GetOrAddSystem<StepRecorder>();
        // The recorder is shared by the four runs. It is emptied and detached, so that steps taken
        // during the pick are not recorded.
        recorder.samples.clear();
        recorder.body = nullptr;
        world.input().InjectTouchDown(0, PixelOf({8, 5, 0}));
        world.Frame(frame);
        // Moves the body 0.1 m away from a resting finger, which gives the pull a known offset.
        // Recording starts only now, so sample 0 is the first step of the pull.
        body.transform().SetPosition({7.9f, 5, 0});
        recorder.body = body.GetRigidbody();
        // Counts samples and not frames, because a frame can bring none or several. Any beyond the
        // twelfth are cut off below so that the courses have equal length.
        while (recorder.samples.size() < 12) {
            world.Frame(frame);
        }
        // The offset of 0.1 m gives 1 m/s. At that speed a step of 0.02 s covers 0.02 m, a fifth
        // of the offset, so the body closes in gradually.
        EXPECT_NEAR(recorder.samples[0].velocity.x, 0.1f * 500 * 0.02f, 1e-3f);
        EXPECT_NEAR(recorder.samples[0].velocity.y, 0, 1e-3f);
        courses.push_back({recorder.samples.begin(), recorder.samples.begin() + 12});
        Up();
        // Removed at once, because the next run creates its body at the same place.
        engine::DestroyImmediate(body.sceneObject());
    }
    // The first run serves as the reference, and positions are compared step by step rather than
    // only at the end.
    for (std::size_t run = 1; run < courses.size(); ++run) {
        for (std::size_t step = 0; step < courses[0].size(); ++step) {
            EXPECT_LT(Vector3::Distance(courses[run][step].position, courses[0][step].position),
                      1e-5f)
                << "run " << run << ", step " << step;
        }
    }
}

// A paused world takes no steps: the held body is put under the finger, and a
// single step (gravity pulling on it) still ends with it there, at rest.
TEST_F(SC_DragRigidbodyTest, WhilePausedTheHeldBodyStaysUnderTheFingerThroughASingleStep) {
    TestGrabbable& body = AddBody("Box", {8, 5, 0});
    // Gravity makes the single step a real test: without it a body left alone would stay in place
    // anyway.
    body.GetRigidbody()->useGravity = true;
    engine::Time::SetTimeScale(0.0f);
    Down(PixelOf({8, 5, 0}));
    Move(PixelOf({10, 6, 0}));
    const Vector3 expected =
        Vector3(8, 5, 0) + FingerTravel(PixelOf({8, 5, 0}), PixelOf({10, 6, 0}));
    // Asks the next frame for one fixed step although the time scale is 0.
    world.time().singleStep = true;
    world.Frame(kFrame);
    EXPECT_LT(Vector3::Distance(BodyPosition(body), expected), 1e-4f);
    EXPECT_EQ(body.GetRigidbody()->velocity(), Vector3::zero());
    // The scale is set through a static call and would outlast this world, so it is put back. The
    // checks above use EXPECT, which does not return early, so this line is reached.
    engine::Time::SetTimeScale(1.0f);
}

// The body's offset from the finger at grab time is kept: grabbing a body by
// a child collider a metre off its centre does not pull its centre under the finger.
TEST_F(SC_DragRigidbodyTest, ABodyGrabbedByAChildColliderKeepsTheGrabOffset) {
    auto& root = world.scene().CreateObject("Plank");
    root.transform().SetPosition({8, 5, 0});
    root.AddComponent<engine::BoxCollider>();
    root.AddComponent<engine::Rigidbody>().useGravity = false;
    TestGrabbable& body = root.AddComponent<TestGrabbable>();
    auto& end = world.scene().CreateObject("End", &root.transform());
    end.transform().SetLocalPosition({1.5f, 0, 0});
    end.AddComponent<engine::BoxCollider>();
    world.Step(1, kFrame);

    // Touches the child 1.5 m to the right of the body's centre. The pick must still yield the
    // component on the root.
    Down(PixelOf({9.5f, 5, 0}));
    ASSERT_EQ(drag->selectedComponent.get(), &body);
    // If the offset were dropped, the body would slide from x = 8 towards 9.5 during these frames
    // although the finger rests.
    world.Step(30, kFrame);
    EXPECT_NEAR(BodyPosition(body).x, 8, 1e-3f) << "a still finger leaves the body where it is";
    Move(PixelOf({9.5f, 7, 0}));
    world.Step(120, kFrame);
    const Vector3 expected =
        Vector3(8, 5, 0) + FingerTravel(PixelOf({9.5f, 5, 0}), PixelOf({9.5f, 7, 0}));
    EXPECT_NEAR(BodyPosition(body).x, expected.x, 0.01f);
    EXPECT_NEAR(BodyPosition(body).y, expected.y, 0.01f);
}

TEST_F(SC_DragRigidbodyTest, ATouchOnFreeBackgroundUnblocksTheCameraAndLetsItPan) {
    Down({500, 250});
    EXPECT_FALSE(handler->isBlock);
    EXPECT_FALSE(drag->selectedComponent);
    Move({600, 250});
    // The camera starts at x = 8 and moves against the finger: 100 pixels to the right take it 2 m
    // to the left, or 0.02 m per pixel.
    EXPECT_NEAR(handler->transform().position().x, 6, 1e-4f);
    Up();
    EXPECT_TRUE(handler->isBlock) << "every release blocks";
    Down({500, 250}, 0);
    EXPECT_FALSE(handler->isBlock) << "the next background touch unblocks again";
}

TEST_F(SC_DragRigidbodyTest, ATouchOnTheBackgroundThroughAWidgetLeavesTheCameraBlocked) {
    auto& canvas = world.scene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // The query for widgets under the pointer goes through the event system, so the scene needs
    // one besides the canvas.
    world.scene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    auto& panel = world.scene().CreateObject("Panel", &canvas.transform());
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = {-400, 0}; // a 100 x 100 panel centred at (100, 250)
    // The image gives the otherwise empty panel something that a pointer can hit.
    panel.AddComponent<engine::Image>();
    world.Step(1, kFrame);

    Down({100, 250});
    EXPECT_TRUE(drag->IsPointerOverUIObject());
    EXPECT_TRUE(handler->isBlock);
    Up();
    // The same background is touched beside the panel. That this unblocks the camera shows that
    // the widget made the difference before.
    Down({500, 250});
    EXPECT_FALSE(drag->IsPointerOverUIObject());
    EXPECT_FALSE(handler->isBlock);
}

TEST_F(SC_DragRigidbodyTest, ATouchOnARefusingBodyNeitherMovesItNorTouchesTheBlock) {
    // Both starting values are tried, because a touch that always set or always cleared the block
    // would pass with one of them.
    for (const bool blocked : {true, false}) {
        SCOPED_TRACE(blocked ? "blocked" : "free");
        TestGrabbable& body = AddBody("Dead", {8, 5, 0});
        body.pickable = false;
        handler->isBlock = blocked;
        Down(PixelOf({8, 5, 0}));
        // A refusing body is still recorded as the selected component. The rigidbody stays empty,
        // and so nothing is pulled.
        EXPECT_EQ(drag->selectedComponent.get(), &body);
        EXPECT_FALSE(drag->selectedRigidbody);
        EXPECT_EQ(body.activations, 0);
        EXPECT_EQ(handler->isBlock, blocked);
        Move(PixelOf({10, 5, 0}));
        world.Step(30, kFrame);
        EXPECT_FLOAT_EQ(BodyPosition(body).x, 8);
        Up();
        engine::DestroyImmediate(body.sceneObject());
    }
}

TEST_F(SC_DragRigidbodyTest, OnlyTheConfiguredLayersArePicked) {
    TestGrabbable& body = AddBody("Box", {8, 5, 0});
    body.sceneObject().SetLayer(5);
    // Sets every bit of the mask except bit 5, the layer the body was just put on.
    drag->layers = ~(1 << 5);
    Down(PixelOf({8, 5, 0}));
    EXPECT_FALSE(drag->selectedComponent);
    EXPECT_FALSE(handler->isBlock) << "the ray went through to the background";
}

// Suspending or switching off the drag while it holds a body lets the body go
// (a second finger can press a card mid-drag); while suspended nothing is picked.
TEST_F(SC_DragRigidbodyTest, SuspendingOrSwitchingOffWhileHoldingReleasesTheBody) {
    // Pairs each way of suspending with its counterpart. The lambdas capture nothing, so they
    // convert to plain function pointers and receive the drag as an argument.
    struct Case {
        const char* name;
        void (*suspend)(SC_DragRigidbody&);
        void (*resume)(SC_DragRigidbody&);
    };
    const Case cases[] = {
        {"SetStatus", [](SC_DragRigidbody& d) { d.SetStatus(false); },
         [](SC_DragRigidbody& d) {
             d.SetStatus(true);
         }},
        {"switched off", [](SC_DragRigidbody& d) { d.SetEnabled(false); },
         [](SC_DragRigidbody& d) {
             d.SetEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGrabbable& first = AddBody("First", {8, 5, 0});
        TestGrabbable& second = AddBody("Second", {11, 5, 0});
        Down(PixelOf({8, 5, 0}));
        ASSERT_TRUE(first.held());
        // The finger is still down here, so the release must come from suspending and not from a
        // touch that ended.
        c.suspend(*drag);
        EXPECT_FALSE(first.held());
        EXPECT_FALSE(drag->selectedComponent);
        EXPECT_FALSE(drag->selectedRigidbody);
        // Lifts the finger after the body was already let go. The count of one deactivation
        // checked below shows that this does not release it a second time.
        Up();
        Down(PixelOf({11, 5, 0}));
        EXPECT_EQ(second.activations, 0) << "nothing is picked while suspended";
        Up();
        c.resume(*drag);
        // After resuming, the same touch that was ignored before must pick the second body, so the
        // suspension leaves nothing behind.
        Down(PixelOf({11, 5, 0}));
        EXPECT_TRUE(second.held());
        EXPECT_EQ(first.deactivations, 1);
        Up();
        engine::DestroyImmediate(first.sceneObject());
        engine::DestroyImmediate(second.sceneObject());
    }
}

// A release the drag never saw (its switch flipped by a scene binding, not
// SetStatus) must not leave the old body held when the next touch picks.
TEST_F(SC_DragRigidbodyTest, ANewPickReleasesABodyStillHeld) {
    TestGrabbable& first = AddBody("First", {8, 5, 0});
    TestGrabbable& second = AddBody("Second", {11, 5, 0});
    Down(PixelOf({8, 5, 0}));
    // Writes the field directly and so skips the release in SetStatus. The drag then misses the
    // lifted finger and still holds the first body when it is switched on again.
    drag->isActive = false;
    Up();
    drag->isActive = true;
    // Confirms that the stale hold really exists; otherwise the release checked below would prove
    // nothing.
    ASSERT_TRUE(first.held());
    Down(PixelOf({11, 5, 0}));
    EXPECT_FALSE(first.held());
    EXPECT_TRUE(second.held());
    EXPECT_EQ(drag->selectedComponent.get(), &second);
}

TEST_F(SC_DragRigidbodyTest, ABodyDestroyedWhileHeldIsNoLongerDriven) {
    TestGrabbable& body = AddBody("Box", {8, 5, 0});
    Down(PixelOf({8, 5, 0}));
    // The body goes away between two frames with the finger still down. The next move must find
    // both references empty, and the later release must cope with nothing being held.
    engine::Destroy(body.sceneObject());
    Move(PixelOf({10, 5, 0}));
    EXPECT_FALSE(drag->selectedComponent);
    EXPECT_FALSE(drag->selectedRigidbody);
    Up();
    EXPECT_TRUE(handler->isBlock);
}

TEST_F(SC_DragRigidbodyTest, WithoutACameraTheDragDoesNothing) {
    // A camera exists in the scene but not on this object. The handler is assigned below, so the
    // missing camera is the only thing lacking.
    auto& object = world.scene().CreateObject("NoCamera");
    auto& lonely = object.AddComponent<SC_DragRigidbody>();
    lonely.cameraHandler = handler;
    // The fixture's own drag would pick the body, so it is switched off and the activation count
    // speaks for the lonely one alone.
    drag->SetEnabled(false);
    TestGrabbable& body = AddBody("Box", {8, 5, 0});
    Down(PixelOf({8, 5, 0}));
    EXPECT_FALSE(lonely.selectedComponent);
    EXPECT_EQ(body.activations, 0);
}

TEST_F(SC_DragRigidbodyTest, DummyMoverRecordsTheMainCamera) {
    auto& mover = world.scene().CreateObject("Mover").AddComponent<DummyMover>();
    // No frame has run since the component was added, so the camera must be found while it is
    // being added.
    EXPECT_EQ(mover.mainCamera.get(), camera);
}

// The real draggable bodies: a prop's ObjectComponent and a character's parts.
class DragRealBodiesTest : public CharacterFixture {
protected:
    DragRealBodiesTest() {
        // Fixes the screen size, on which the conversion between world points and pixels depends.
        world.screen().width = 1000;
        world.screen().height = 500;
        auto& eye = world.scene().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0, 1, -10});
        camera = &eye.AddComponent<engine::Camera>();
        drag = &eye.AddComponent<SC_DragRigidbody>();
        handler = &eye.AddComponent<CameraHandler>();
        drag->cameraHandler = handler;
    }

    // A plank-like prop at `position` with a handle collider on a child 1.5 m to its right.
    ObjectComponent& AddPropWithHandle(const Vector3& position) {
        auto& root = world.scene().CreateObject("Plank");
        // Inactive until the reference body and the handle are in place, so the hooks see the
        // finished prop.
        root.SetActive(false);
        root.transform().SetPosition(position);
        root.AddComponent<engine::Rigidbody>();
        root.AddComponent<engine::BoxCollider>();
        auto& prop = root.AddComponent<ObjectComponent>();
        auto& held = world.scene().CreateObject("HeldConstraints", &root.transform());
        auto& heldBody = held.AddComponent<engine::Rigidbody>();
        heldBody.isKinematic = true;
        heldBody.constraints =
            engine::kFreezePositionZ | engine::kFreezeRotationX | engine::kFreezeRotationY;
        prop.referenceRB = &heldBody;
        // The handle has a collider but no rigidbody of its own, so touching it means grabbing the
        // prop's body away from its centre.
        auto& handle = world.scene().CreateObject("Handle", &root.transform());
        handle.transform().SetLocalPosition({1.5f, 0, 0});
        handle.AddComponent<engine::BoxCollider>();
        root.SetActive(true);
        return prop;
    }

    void Touch(const Vector3& point) {
        const Vector3 pixel = camera->WorldToScreenPoint(point);
        world.input().InjectTouchDown(0, {pixel.x, pixel.y});
        world.Frame(kDt);
    }
    // The finger jumps to the point at once; the frames that follow are the time the body has to
    // catch up.
    void MoveTo(const Vector3& point, int frames) {
        const Vector3 pixel = camera->WorldToScreenPoint(point);
        world.input().InjectTouchMove(0, {pixel.x, pixel.y});
        world.Step(frames, kDt);
    }
    void Lift() {
        world.input().InjectTouchUp(0);
        world.Frame(kDt);
    }
    // Uses the depth stored at the grab, so it is comparable with originalScreenTargetPosition
    // only for the current drag.
    Vector3 FingerAtGrabDepth() const {
        const Vector2 pointer = engine::Input::primaryPointerPosition();
        return camera->ScreenToWorldPoint({pointer.x, pointer.y, drag->selectionDistance});
    }

    engine::Camera* camera = nullptr;
    SC_DragRigidbody* drag = nullptr;
    CameraHandler* handler = nullptr;
};

TEST_F(DragRealBodiesTest, APropDraggedByItsChildColliderKeepsTheGrabOffset) {
    ObjectComponent& prop = AddPropWithHandle({0, 0.5f, 0});
    // Lets the prop come to rest on the ground first, so that the lift is measured from a steady
    // position.
    world.Step(25, kDt);
    const Vector3 rest = prop.transform().position();
    Touch(rest + Vector3(1.5f, 0, 0));
    ASSERT_EQ(drag->selectedComponent.get(), &prop);
    EXPECT_TRUE(prop.isMoveing);
    // Raises the finger by 2 m in ten moves of 0.2 m with three frames each, which keeps the body
    // close behind it.
    for (int step = 1; step <= 10; ++step) {
        MoveTo(rest + Vector3(1.5f, 0.2f * static_cast<float>(step), 0), 3);
    }
    world.Step(50, kDt);
    const Vector3 handle = prop.transform().Find("Handle")->position();
    const Vector3 finger = FingerAtGrabDepth();
    const Vector3 grab = drag->originalScreenTargetPosition;
    // Rotation about z stays free while held, so pulling at the end could tilt the prop. A
    // distance in x of at least 1.45 of 1.5 m allows a tilt of about 15 degrees at most.
    EXPECT_NEAR(handle.x - prop.transform().position().x, 1.5f, 0.05f) << "the handle stays level";
    // Compares how far the body moved with how far the finger moved since the grab. A centre
    // pulled under the finger would be off by the 1.5 m of the handle.
    EXPECT_NEAR(prop.transform().position().x - rest.x, finger.x - grab.x, 0.05f);
    EXPECT_NEAR(prop.transform().position().y - rest.y, finger.y - grab.y, 0.05f)
        << "the body moved with the finger rather than jumping its centre under it";
    Lift();
    EXPECT_FALSE(prop.isMoveing);
}

TEST_F(DragRealBodiesTest, ATouchedLiveCharacterGoesLimpFollowsTheFingerAndIsRaisedOnRelease) {
    TestCharacter character = SpawnCharacter({0, 0, 0});
    world.Step(25, kDt);
    engine::Rigidbody& arm = character.Body("LowerArm.R");
    const Vector3 start = arm.transform().position();
    Touch(start);
    ASSERT_EQ(drag->selectedComponent.get(), &character.Part("LowerArm.R"));
    // The dead puppet only means that the muscles are slack; the unit itself is checked next and
    // must still be alive.
    EXPECT_EQ(character.puppet().state(), engine::PuppetState::Dead) << "the whole body is limp";
    EXPECT_TRUE(character.unit->IsActive());
    EXPECT_TRUE(handler->isBlock);

    const Vector3 target = start + Vector3(1.5f, 1.0f, 0);
    MoveTo(target, 60);
    const Vector3 finger = FingerAtGrabDepth();
    // The limp body hangs from the arm, so the arm trails the finger a little.
    const Vector3 expected = start + finger - drag->originalScreenTargetPosition;
    // The allowed gap is relative to the way travelled. The finger moves about 1.8 m, so the arm
    // may hang back by roughly 0.6 m under the weight of the body.
    EXPECT_LT(Vector3::Distance(arm.transform().position(), expected),
              0.35f * Vector3::Distance(start, expected));

    Lift();
    EXPECT_EQ(character.puppet().state(), engine::PuppetState::Alive);
    EXPECT_TRUE(character.unit->IsActive());
    EXPECT_FALSE(drag->selectedComponent);
}

TEST_F(DragRealBodiesTest, ATouchOnADeadCharacterNeitherMovesItNorTouchesTheCamera) {
    TestCharacter character = SpawnCharacter({0, 0, 0});
    world.Step(25, kDt);
    character.unit->Die(character.unit->transform().position());
    world.Step(10, kDt);
    // Starts with a free camera, since a grab would block it and the check below would notice.
    handler->UnBlock();
    engine::Rigidbody& head = character.Body("Head");
    // Taken after the fall, so that the height compared at the end is that of the lying body.
    const Vector3 start = head.transform().position();
    Touch(start);
    EXPECT_FALSE(drag->selectedRigidbody);
    EXPECT_FALSE(handler->isBlock);
    MoveTo(start + Vector3(2, 2, 0), 30);
    // Only the height is limited, with some room because a limp body may still shift by itself. A
    // head that followed the finger would rise by about 2 m.
    EXPECT_LT(head.transform().position().y, start.y + 0.3f) << "not lifted by the finger";
}

} // namespace
} // namespace sandbox::testing
