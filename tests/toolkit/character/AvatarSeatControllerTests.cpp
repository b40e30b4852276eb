/*
 * Checks how a character gets into and out of a vehicle seat. An interaction with the door's
 * receiver seats the sender: its body is parked, and the player rig, layout and inputs pass from
 * the hero to the car. The car's Exit input reverses this and gives the body the car's velocity.
 * Tests drive it either with the real E key through the layouts, or directly with PressInteract
 * and SetIsPressed, which skip the keyboard.
 */
#include "toolkit/character/AvatarSeatController.h"

#include "engine/assets/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/toolkit/character/InteractionFixture.h"
#include "toolkit/character/CameraCollisionController.h"
#include "toolkit/character/PlayerCameraController.h"

namespace toolkit {
namespace {

using engine::Vector3;

// A control layout whose one hub feeds the avatar input `input` from the keyboard's E.
nlohmann::json LayoutFile(const std::string& name, const std::string& input) {
    // The ids tie the three objects together: the hub "h" hangs under the layout "l" and reads the
    // keyboard button "k" by reference. AvatarInputName then decides which avatar input receives
    // the press, so the same E can mean Interact in one layout and Exit in the other.
    return {{"objects",
             {{{"id", "l"}, {"name", name}},
              {{"id", "h"},
               {"name", input + "Hub"},
               {"parent", "l"},
               {"components",
                {{{"type", "InputHubController"},
                  {"Keyboard", {{"ref", "k"}, {"component", "MechanicalButtonController"}}}},
                 {{"type", "InputPostprocessController"}, {"AvatarInputName", input}}}}},
              {{"id", "k"},
               {"name", "Keyboard"},
               {"parent", "h"},
               {"components", {{{"type", "MechanicalButtonController"}, {"Name", "E"}}}}}}}};
}

// The hero (a capsule body carrying the player rig) stands on the ground in front of a car
// hovering without gravity at (0, 0.5, 4): its door, a receiver, faces the hero, and its seat
// sits on top. E interacts on foot and leaves the car when seated.
class AvatarSeatControllerTest : public testing::InteractionFixture {
protected:
    // Builds the scene in dependency order: the hero needs its layout template before MakeRig
    // gives it a player, and the seat needs the door's receiver before the first frame, when a
    // seat without one is reported.
    AvatarSeatControllerTest()
        : heroLayout("layouts/hero.json", LayoutFile("HeroLayout", "Interact")),
          carLayout("layouts/car.json", LayoutFile("CarLayout", "Exit")) {
        engine::SceneObject& ground = world.scene().CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().size = {40, 1, 40};

        hero = sender->GetComponent<AvatarOverallInput>();
        hero->AvatarLayoutTemplate = &heroLayout;
        heroBody = &AddBody(hero->sceneObject());
        // Frozen rotation keeps the capsule from tipping over, so the hero stays upright in front
        // of the door.
        heroBody->constraints = engine::kFreezeRotation;
        auto& capsule = hero->sceneObject().AddComponent<engine::CapsuleCollider>();
        capsule.center = {0, 1, 0};
        capsule.radius = 0.3f;
        hero->sceneObject().AddComponent<CameraCollisionController>();
        MakeRig(hero->transform());

        car = &MakeAvatar("Car", {{"Exit", InputType::Button}});
        car->AvatarLayoutTemplate = &carLayout;
        engine::SceneObject& carObject = car->sceneObject();
        carObject.transform().SetPosition({0, 0.5f, 4});
        carBody = &AddBody(carObject);
        carBody->useGravity = false;
        carObject.AddComponent<engine::BoxCollider>().size = {2, 1, 2};
        carObject.AddComponent<CameraCollisionController>();
        engine::SceneObject& door = world.scene().CreateObject("Door", &carObject.transform());
        // With the car at (0, 0.5, 4) the door's centre is at (0, 1, 2.9). It is 0.2 deep and
        // reaches to z = 3, exactly the car's front face, so the hero's look meets the door first.
        door.transform().SetLocalPosition({0, 0.5f, -1.1f});
        door.AddComponent<engine::BoxCollider>().size = {1, 1, 0.2f};
        auto& receiver = door.AddComponent<InteractionReceiverController>();
        engine::SceneObject& seatObject =
            world.scene().CreateObject("Seat", &carObject.transform());
        seatObject.transform().SetLocalPosition({0, 0.5f, 0});
        seat = &seatObject.AddComponent<AvatarSeatController>();
        seat->InteractionReceiver = &receiver;
        enters.Watch(seat->OnEnter);
        exits.Watch(seat->OnExit);
    }

    static engine::Rigidbody& AddBody(engine::SceneObject& object) {
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.mass = 70;
        return body;
    }
    // The rig stays inactive until AvatarLayoutParent is set, so the controller does not come
    // alive half configured.
    void MakeRig(engine::Transform& parent) {
        engine::SceneObject& rig = world.scene().CreateObject("Rig", &parent);
        rig.SetActive(false);
        player = &rig.AddComponent<PlayerCameraController>();
        player->AvatarLayoutParent =
            &world.scene().CreateObject("Layouts", &rig.transform()).transform();
        rig.SetActive(true);
    }
    // The key keeps its injected state after the frames have run; a test must call Key(false, ...)
    // before another Key(true, ...) counts as a new press.
    void Key(bool down, int frames) {
        world.input().InjectKey(engine::KeyCode::E, down);
        Frame(frames);
    }
    std::string Layout() const {
        return player->lastAvatarLayout ? player->lastAvatarLayout->name() : "none";
    }
    // The target is the centre of the door in world space, so moving the car or the door means
    // changing this point too.
    void LookAtTheDoor() { Look({0, 1, 2.9f}); }

    // The avatars keep the addresses of these templates, which is why they are members and not
    // locals of the constructor.
    engine::Template heroLayout;
    engine::Template carLayout;
    AvatarOverallInput* hero = nullptr;
    engine::Rigidbody* heroBody = nullptr;
    AvatarOverallInput* car = nullptr;
    engine::Rigidbody* carBody = nullptr;
    AvatarSeatController* seat = nullptr;
    PlayerCameraController* player = nullptr;
    testing::EventCount enters;
    testing::EventCount exits;
};

// One key does both jobs, so the test holds E for ten frames after each change. If a new layout
// took the held key for a press, the hero would bounce between seat and ground and the counts
// would rise above 1.
TEST_F(AvatarSeatControllerTest, InteractSeatsTheHeroAndHandsRigLayoutAndInputsToTheCar) {
    LookAtTheDoor();
    EXPECT_EQ(player->ControllableAvatar.get(), hero);
    EXPECT_EQ(Layout(), "HeroLayout");
    testing::EventCount interacts;
    // Counts presses that reach the hero's own input, to show later that E went to the car alone
    // while the hero was seated.
    interacts.Watch(hero->Input("Interact").OnPress);

    Key(true, 10); // held on: the car's fresh layout must not read it as its exit press
    EXPECT_EQ(enters.calls, 1);
    EXPECT_EQ(exits.calls, 0);
    EXPECT_EQ(seat->occupant().get(), &hero->transform());
    EXPECT_NEAR((hero->transform().position() - Vector3(0, 0, 0)).magnitude(), 0.0f, 0.01f)
        << "seated where it stood";
    EXPECT_TRUE(heroBody->isKinematic);
    EXPECT_FALSE(heroBody->detectCollisions);
    EXPECT_EQ(player->ControllableAvatar.get(), car);
    EXPECT_TRUE(car->HasPlayer());
    EXPECT_FALSE(hero->HasPlayer());
    EXPECT_EQ(Layout(), "CarLayout");

    // Letting go first is what turns the following E into a fresh press for the car's layout.
    Key(false, 2);
    Key(true, 10); // the car's E now: out, and the hero's fresh layout ignores the held key
    EXPECT_EQ(exits.calls, 1);
    EXPECT_EQ(enters.calls, 1);
    EXPECT_FALSE(seat->IsOccupied());
    EXPECT_EQ(hero->transform().parent(), nullptr) << "beside the car, which is a root";
    EXPECT_FALSE(heroBody->isKinematic);
    EXPECT_TRUE(heroBody->detectCollisions);
    EXPECT_EQ(player->ControllableAvatar.get(), hero);
    EXPECT_EQ(Layout(), "HeroLayout");
    EXPECT_EQ(interacts.calls, 1) << "E reaches the hero only before it sat down";

    Key(false, 2);
    Key(true, 2);
    EXPECT_EQ(enters.calls, 2) << "a fresh press on foot seats it again";
}

// The hero gets a velocity of its own first, so the zeros after entry prove that it was cleared,
// and the 5 after leaving can only come from the car.
TEST_F(AvatarSeatControllerTest, LeavingAMovingCarCarriesItsVelocityAndWakesTheBody) {
    LookAtTheDoor();
    heroBody->SetVelocity({1, 0, 0});
    heroBody->SetAngularVelocity({0, 2, 0});
    PressInteract(*sender);
    EXPECT_EQ(heroBody->velocity(), Vector3(0, 0, 0)) << "parked on entry";
    EXPECT_EQ(heroBody->angularVelocity(), Vector3(0, 0, 0));
    Frame();
    carBody->SetVelocity({5, 0, 0});
    Frame(10);
    EXPECT_GT(hero->transform().position().x, 0.8f) << "carried along in the seat";
    // Exit acts inside this call: the velocity is compared before another frame runs, so no
    // physics step can have changed it.
    car->Input("Exit").SetIsPressed(true);
    EXPECT_EQ(heroBody->velocity(), Vector3(5, 0, 0));
    EXPECT_FALSE(heroBody->IsSleeping()) << "not forced asleep on leaving";
    const float x = hero->transform().position().x;
    // A body that holds a velocity but sleeps would stay put, so one frame must really move it by
    // 5 * kDt.
    Frame();
    EXPECT_NEAR(hero->transform().position().x - x, 5 * testing::kDt, 0.02f);
}

TEST_F(AvatarSeatControllerTest, AnOccupiedSeatIgnoresASecondCharacter) {
    LookAtTheDoor();
    PressInteract(*sender);
    InteractionSenderController& other = MakeSender("Other", {0.5f, 0, 0});
    Look(other, {0.3f, 1, 2.9f});
    // Makes sure the second character really has the door in reach; otherwise the seat would stay
    // unchanged for the wrong reason.
    ASSERT_TRUE(other.HasReceiver());
    PressInteract(other);
    EXPECT_EQ(enters.calls, 1);
    EXPECT_EQ(seat->occupant().get(), &hero->transform());
    EXPECT_EQ(other.transform().parent(), nullptr);
}

// The ghost has no Rigidbody. Should the seat take the car's body for the passenger's, the car
// would turn kinematic, lose its collisions and stop, so all three are checked while seated and
// the velocity again after leaving.
TEST_F(AvatarSeatControllerTest, ACharacterWithoutABodyLeavesTheCarsPhysicsAlone) {
    InteractionSenderController& ghost = MakeSender("Ghost", {0.5f, 0, 0});
    carBody->SetVelocity({2, 0, 0});
    Look(ghost, {0.2f, 1, 2.9f});
    ASSERT_TRUE(ghost.HasReceiver());
    PressInteract(ghost);
    EXPECT_EQ(seat->occupant().get(), &ghost.transform());
    EXPECT_FALSE(carBody->isKinematic);
    EXPECT_TRUE(carBody->detectCollisions);
    EXPECT_EQ(carBody->velocity(), Vector3(2, 0, 0));
    car->Input("Exit").SetIsPressed(true);
    EXPECT_FALSE(seat->IsOccupied());
    EXPECT_EQ(carBody->velocity(), Vector3(2, 0, 0));
}

TEST_F(AvatarSeatControllerTest, ExitOnAFreeSeatAndAMissingSenderChangeNothing) {
    // Gives the seat a frame to set itself up, so the press below tests a working seat that
    // happens to be free.
    Frame();
    car->Input("Exit").SetIsPressed(true);
    EXPECT_EQ(exits.calls, 0);
    // A null sender is refused with an exception before any state changes, so the seat still
    // counts as free.
    EXPECT_THROW(seat->SetSenderSeatState(nullptr, true), std::invalid_argument);
    EXPECT_FALSE(seat->IsOccupied());
}

// The car declares only "Exit", so "Eject" cannot be found. The seat then refuses entry, since a
// passenger would have no way out again.
TEST_F(AvatarSeatControllerTest, AVehicleWithoutTheExitButtonTakesNobodyIn) {
    // Renamed before the first frame, because the seat looks for its button when it sets itself
    // up.
    seat->ExitButton = "Eject";
    engine::LogCapture log;
    LookAtTheDoor();
    EXPECT_TRUE(Logged(log, "Eject"));
    PressInteract(*sender);
    EXPECT_FALSE(seat->IsOccupied());
    EXPECT_EQ(enters.calls, 0);
}

// "Loose" lacks both a receiver and an avatar, yet the missing receiver is what gets reported.
// "Bench" has a receiver, so its setup gets as far as the search for an avatar, which finds none
// because the object is a root.
TEST_F(AvatarSeatControllerTest, ASeatWithoutReceiverOrVehicleAvatarIsReported) {
    engine::LogCapture log;
    auto& loose = world.scene().CreateObject("Loose").AddComponent<AvatarSeatController>();
    Frame();
    EXPECT_TRUE(Logged(log, "AvatarSeatController on \"Loose\" has no InteractionReceiver"));
    engine::SceneObject& bench = world.scene().CreateObject("Bench");
    auto& unowned = bench.AddComponent<AvatarSeatController>();
    // Both seats borrow the working seat's receiver, which leaves the missing avatar as the only
    // fault.
    unowned.InteractionReceiver = loose.InteractionReceiver = seat->InteractionReceiver;
    Frame();
    EXPECT_TRUE(Logged(log, "AvatarSeatController on \"Bench\" has no AvatarOverallInput at or "
                            "above it"));
}

} // namespace
} // namespace toolkit
