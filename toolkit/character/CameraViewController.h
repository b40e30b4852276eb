#pragma once
// The third-person orbit camera of the player rig. Each frame it turns a smoothed origin frame
// (up and forward from configurable sources), adds the player's look input as view angles
// within the yaw and pitch limits, and publishes the look rotation and look point to the
// controllable avatar; after all per-frame work it places the rig behind the origin at a
// distance that a sphere cast shortens at once against walls and eases back out.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Quaternion.h"
#include "engine/physics/ConstantForce.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Behaviour.h"
#include "toolkit/character/CameraCollisionController.h"
#include "toolkit/character/CameraConfiguration.h"

namespace toolkit {

class AvatarOverallInput;
class PlayerCameraController;

class CameraViewController : public engine::Behaviour {
    ENGINE_COMPONENT(CameraViewController, engine::Behaviour)
public:
    static constexpr float camRadius = 0.1f;           // units, the camera's collision sphere
    static constexpr float sqrDeadzone = 0.010000001f; // look input and avatar movement
    static constexpr float OffsetLerp = 0.3f;          // kick decay per frame

    // The avatar Direction input that turns the view: x yaw, y pitch, degrees per frame.
    std::string ViewDeltaDirection = "ViewDelta";
    CameraConfigurationPtr Mode = std::make_shared<CameraConfiguration>();
    engine::Ref<CameraCollisionController> Collision; // marks the avatar root
    engine::Ref<engine::ConstantForce> constantForce; // on the avatar root, if any
    engine::Vector3 PositionOffset;                   // a kick in look space; decays to zero
    engine::Quaternion RotationOffset;                // a kick; decays to identity
    float FOVOffset = 0.0f;                           // degrees; decays to zero

    // Turns `rotation` toward the frame looking along `forward` with `up`, by `slerp`.
    static void UpdateOriginRotation(engine::Quaternion& rotation, engine::Vector3 forward,
                                     const engine::Vector3& up, float slerp);
    static void UpdateViewAngles(engine::Quaternion& viewAngles, const engine::Vector2& input,
                                 bool isLimited, const engine::Vector2& XLimit,
                                 const engine::Vector2& YLimit);
    // Distance along `direction` to the first hit that is not ignored, less `radius`;
    // `maxDistance` when nothing is hit, 0 when it is 0.
    static float GetRaycastDistance(const engine::Vector3& origin, const engine::Vector3& direction,
                                    float maxDistance, float radius,
                                    const CameraCollisionController* ignore);
    static engine::Vector3 GetRaycastPoint(const engine::Vector3& origin,
                                           const engine::Vector3& direction, float maxDistance,
                                           float radius, const CameraCollisionController* ignore);
    static void UpdateFOV(const std::vector<engine::Ref<engine::Camera>>& cameras, float fov,
                          float lerp);

    float viewResetTimer() const { return viewResetTimer_; }
    float camDistance() const { return camDistance_; }
    engine::Quaternion originRotation() const { return originRotation_; }
    engine::Quaternion viewAngles() const { return viewAngles_; }
    engine::Vector3 avatarVelocity() const { return avatarVelocity_; }
    bool hasAxisUp() const;
    engine::Vector3 originUp() const;
    engine::Vector3 originForward() const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Transform* avatarRoot() const;
    engine::Quaternion parentRotation() const;
    engine::Vector3 originPosition() const;
    AvatarOverallInput* controllableAvatar() const;
    engine::Vector2 viewDeltaDirection() const;
    void AutoFollow(const engine::Vector2& look);
    void FollowAvatarVelocity();
    void RememberAvatarPlace();

    float viewResetTimer_ = 0.0f;
    float camDistance_ = 0.0f;
    engine::Quaternion originRotation_;
    engine::Ref<engine::Transform> lastParent_;
    engine::Quaternion viewAngles_;
    engine::Quaternion oldParentRotation_;
    engine::Vector3 lastAvatarLocalPosition_;
    engine::Vector3 avatarVelocity_;
    engine::Ref<PlayerCameraController> playerCamera_;
    std::vector<engine::Ref<engine::Camera>> cameras_;
};

} // namespace toolkit
