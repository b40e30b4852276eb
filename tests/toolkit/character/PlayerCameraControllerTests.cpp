/*
 * Checks how the player camera follows the character's place in the hierarchy. It controls the
 * outermost avatar at or above the character, and a change of parent moves the player flag, swaps
 * the layout instance and points the view at the collision of the new avatar. Seating the hero in
 * the car and taking it out again drives these changes.
 */
#include "toolkit/character/PlayerCameraController.h"

#include "engine/assets/Template.h"
#include "tests/toolkit/character/CameraRigFixture.h"

namespace toolkit {
namespace {

class PlayerCameraControllerTest : public testing::CameraRigFixture {
protected:
    PlayerCameraControllerTest()
        : heroLayout("layouts/hero.json", Layout("HeroLayout")),
          carLayout("layouts/car.json", Layout("CarLayout")) {
        // The avatars are given the addresses of the fixture's own templates, which live as long
        // as the test.
        hero->AvatarLayoutTemplate = &heroLayout;
        engine::SceneObject& carObject = world.scene().CreateObject("Car");
        carObject.transform().SetPosition({10, 0, 0});
        car =
            &MakeAvatar("CarAvatar", {{"ViewDelta", InputType::Direction}}, &carObject.transform());
        // The collision controller sits on the car object, the parent of the avatar, so the view's
        // collision is later named "Car" and not "CarAvatar".
        carObject.AddComponent<CameraCollisionController>();
        car->AvatarLayoutTemplate = &carLayout;
        // The seat hangs below the car's avatar, so a hero placed under it is no longer the
        // outermost avatar.
        seat = &world.scene().CreateObject("Seat", &car->transform());
    }

    // A template of a single object, whose name tells the tests which layout was instantiated.
    static nlohmann::json Layout(const std::string& name) {
        return {{"objects", {{{"id", "1"}, {"name", name}}}}};
    }

    engine::Template heroLayout;
    engine::Template carLayout;
    AvatarOverallInput* car = nullptr;
    engine::SceneObject* seat = nullptr;
};

TEST_F(PlayerCameraControllerTest, TakesTheOutermostAvatarWithItsLayoutAndFlag) {
    testing::EventCount enters;
    // The listener is attached before StartRig, since the hero is entered during that call.
    enters.Watch(hero->OnPlayerEnter);
    StartRig();
    EXPECT_EQ(player->ControllableAvatar.get(), hero);
    EXPECT_TRUE(hero->HasPlayer());
    EXPECT_EQ(enters.calls, 1);
    ASSERT_TRUE(player->lastAvatarLayout);
    EXPECT_EQ(player->lastAvatarLayout->name(), "HeroLayout");
    EXPECT_EQ(player->lastAvatarLayout->transform().parent(), &layoutParent->transform());
    EXPECT_EQ(view->Collision.get(), collision);
}

TEST_F(PlayerCameraControllerTest, ReParentingUnderAVehicleMovesTheFlagAndSwapsTheLayout) {
    StartRig();
    std::vector<std::string> calls;
    hero->OnPlayerExit.AddListener([&] { calls.push_back("hero exit"); });
    car->OnPlayerEnter.AddListener([&] { calls.push_back("car enter"); });
    // The Ref turns false once its object is destroyed, which shows that the old layout went away.
    engine::Ref<engine::SceneObject> oldLayout = player->lastAvatarLayout;
    hero->transform().SetParent(&seat->transform()); // the character sits in the car
    Frame(); // parent changes arrive at the end of the frame
    EXPECT_EQ(player->ControllableAvatar.get(), car);
    EXPECT_EQ(calls, (std::vector<std::string>{"hero exit", "car enter"}));
    EXPECT_FALSE(hero->HasPlayer());
    EXPECT_TRUE(car->HasPlayer());
    // One more frame lets the swap of the layouts finish before both are checked.
    Frame();
    EXPECT_FALSE(oldLayout);
    ASSERT_TRUE(player->lastAvatarLayout);
    EXPECT_EQ(player->lastAvatarLayout->name(), "CarLayout");
    EXPECT_EQ(view->Collision->name(), "Car");
    EXPECT_EQ(view->Mode, explore) << "a new avatar without configurations keeps the mode";
}

TEST_F(PlayerCameraControllerTest, AnAvatarWithoutALayoutLeavesNoneAndControlGoesOn) {
    // The hero still has a layout, so an empty lastAvatarLayout further down means the hero's was
    // removed and not left behind.
    car->AvatarLayoutTemplate = nullptr;
    StartRig();
    hero->transform().SetParent(&seat->transform());
    Frame();
    Frame();
    EXPECT_EQ(player->ControllableAvatar.get(), car);
    EXPECT_FALSE(player->lastAvatarLayout);
    hero->transform().SetParent(nullptr);
    Frame();
    EXPECT_EQ(player->ControllableAvatar.get(), hero);
    ASSERT_TRUE(player->lastAvatarLayout);
    EXPECT_EQ(player->lastAvatarLayout->name(), "HeroLayout");
}

} // namespace
} // namespace toolkit
