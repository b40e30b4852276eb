/*
 * Assembles the full camera rig for tests of the view and its configurations. Construction leaves
 * the rig object inactive, so a test can still edit or replace configurations before calling
 * StartRig, which activates it and runs one frame. From then on a test steers with Look, advances
 * with Frame and reads results from the avatar or the view. The raw pointers refer to objects
 * created in the world's scene, while the configurations are shared between the fixture and the
 * avatar's list.
 */
#pragma once
// An avatar ("Hero", with a capsule of its own) carrying the player rig: a view camera and a
// player camera on "Rig", a rendering camera below it and a layout parent. The avatar's camera
// configurations are "Explore" (distance 5 behind an origin 1 above the feet) and "Aim".

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "tests/toolkit/character/CharacterFixture.h"
#include "toolkit/character/CameraViewConfiguration.h"
#include "toolkit/character/CameraViewController.h"
#include "toolkit/character/PlayerCameraController.h"

namespace toolkit::testing {

class CameraRigFixture : public CharacterFixture {
protected:
    CameraRigFixture() {
        hero = &MakeAvatar("Hero", {{"ViewDelta", InputType::Direction},
                                    {"Movement", InputType::Direction},
                                    {"Jump", InputType::Button}});
        engine::SceneObject& heroObject = hero->sceneObject();
        heroObject.AddComponent<engine::CapsuleCollider>().center = {0, 1, 0};
        collision = &heroObject.AddComponent<CameraCollisionController>();
        engine::SceneObject& originObject =
            world.scene().CreateObject("Origin", &heroObject.transform());
        originObject.transform().SetLocalPosition({0, 1, 0});
        configuration = &heroObject.AddComponent<CameraViewConfiguration>();
        // Explore is added first, and tests rely on that order: the view takes the first
        // configuration when it starts.
        explore = AddConfiguration("Explore", 5.0f);
        explore->Origin = &originObject.transform();
        aim = AddConfiguration("Aim", 2.0f);
        aim->Origin = &originObject.transform();

        rigObject = &world.scene().CreateObject("Rig", &heroObject.transform());
        // Deactivated before the components go on, so they do not start until the layout parent
        // and any test-specific settings are in place.
        rigObject->SetActive(false);
        view = &rigObject->AddComponent<CameraViewController>();
        player = &rigObject->AddComponent<PlayerCameraController>();
        eye = &world.scene()
                   .CreateObject("Eye", &rigObject->transform())
                   .AddComponent<engine::Camera>();
        layoutParent = &world.scene().CreateObject("Layouts", &rigObject->transform());
        player->AvatarLayoutParent = &layoutParent->transform();
    }

    CameraConfigurationPtr AddConfiguration(const std::string& key, float distance) {
        auto config = std::make_shared<CameraConfiguration>();
        config->Distance = distance;
        // Half of the remaining gap closes per frame as the camera moves out, so a gap of 4
        // becomes 2, then 1.
        config->DistanceLerp = 0.5f;
        configuration->Configurations.push_back({key, config});
        return config;
    }

    void StartRig() {
        rigObject->SetActive(true);
        Frame();
    }

    // Yaw and pitch are degrees to turn in a frame, not target angles. The call replaces the
    // previous value and does not add to it.
    void Look(float yaw, float pitch) { hero->Input("ViewDelta").Direction = {yaw, pitch}; }

    AvatarOverallInput* hero = nullptr;
    CameraCollisionController* collision = nullptr;
    CameraViewConfiguration* configuration = nullptr;
    CameraConfigurationPtr explore;
    CameraConfigurationPtr aim;
    engine::SceneObject* rigObject = nullptr;
    CameraViewController* view = nullptr;
    PlayerCameraController* player = nullptr;
    engine::Camera* eye = nullptr;
    engine::SceneObject* layoutParent = nullptr;
};

} // namespace toolkit::testing
