/*
 * Builds a look rotation as originRotation_ times viewAngles_ and hangs the camera rig behind it.
 * Start collects the cameras and seeds the state; Update turns the origin frame, applies look
 * input, lets AutoFollow adjust the view angles and then publishes the result to the avatar;
 * LateUpdate uses it for distance, pose and field of view. Both per-frame steps do nothing unless
 * Collision supplies an avatar root and the PlayerCameraController beside this component supplies
 * an avatar. The parent rotation and avatar position saved at the end of one Update are the base
 * the next one measures movement from. Mode must point to a configuration throughout.
 */
#include "toolkit/character/CameraViewController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/character/AvatarOverallInput.h"
#include "toolkit/character/PlayerCameraController.h"

namespace toolkit {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Compared with squared lengths, so it stands for a length of 1e-5.
constexpr float kZeroSqr = 1e-10f;

// Both ends must reach a half turn; (-180, 90) still counts as a limit.
bool Unbounded(const Vector2& limit) {
    return limit.x <= -180.0f && limit.y >= 180.0f;
}

// Adds `delta` to an angle and keeps it in `limit` (minimum tested first), or reduces it modulo
// 360 keeping its sign when the limit is unbounded.
float LimitedAngle(float angle, float delta, const Vector2& limit) {
    const float next = angle + delta;
    if (Unbounded(limit)) {
        // 350 + 20 gives 10, and -350 - 20 gives -10.
        return std::fmod(next, 360.0f);
    }
    // With a limit of (-60, 85), 80 + 15 is cut to 85 and -50 - 20 to -60.
    if (next < limit.x) {
        return limit.x;
    }
    return next > limit.y ? limit.y : next;
}

float AngleDegrees(const Vector3& a, const Vector3& b) {
    const float lengths = a.magnitude() * b.magnitude();
    // Guards the division below; a vector with no length is reported as an angle of 0.
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient slightly past 1 or -1, where acos returns NaN.
    const float cosine = engine::Mathf::Clamp(Vector3::Dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * engine::Mathf::Rad2Deg;
}

// The force normalised and negated; zero when it is too short to name a direction.
Vector3 NegatedDirection(const Vector3& force) {
    return force.magnitude() <= 1e-5f ? Vector3::zero() : -force.normalized();
}

} // namespace

const engine::TypeInfo& CameraViewController::StaticType() {
    using C = CameraViewController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "CameraViewController", [](engine::TypeBuilder<C>& t) {
            t.Field("ViewDeltaDirection", &C::ViewDeltaDirection)
                .Field("Mode", &C::Mode)
                .Field("Collision", &C::Collision)
                .Field("constantForce", &C::constantForce)
                .Field("PositionOffset", &C::PositionOffset)
                .Field("RotationOffset", &C::RotationOffset)
                .Field("FOVOffset", &C::FOVOffset)
                .Property("viewResetTimer", &C::viewResetTimer)
                .Property("camDistance", &C::camDistance)
                .Property("originRotation", &C::originRotation)
                .Property("viewAngles", &C::viewAngles)
                .Property("avatarVelocity", &C::avatarVelocity)
                .Property("hasAxisUp", &C::hasAxisUp);
        });
    return type;
}

void CameraViewController::UpdateOriginRotation(Quaternion& rotation, Vector3 forward,
                                                const Vector3& up, float slerp) {
    // A zero up is how originUp reports a missing axis; the rotation then stays as it was.
    if (up.sqrMagnitude() < kZeroSqr) {
        return;
    }
    // A forward that coincides with up or its opposite would project to nothing on the plane below
    // and leave no heading, so a direction halfway between up and -up takes its place.
    if ((forward - up).sqrMagnitude() < kZeroSqr || (forward + up).sqrMagnitude() < kZeroSqr) {
        forward = Vector3::Slerp(up, -up, 0.5f);
    }
    if (up.sqrMagnitude() >= std::numeric_limits<float>::min()) {
        forward = Vector3::ProjectOnPlane(forward, up);
    }
    // A slerp of 1 takes the new frame at once and 0 keeps the old one; values between smooth the
    // turn over several frames.
    rotation = Quaternion::Slerp(rotation, Quaternion::LookRotation(forward, up), slerp);
}

void CameraViewController::UpdateViewAngles(Quaternion& viewAngles, const Vector2& input,
                                            bool isLimited, const Vector2& XLimit,
                                            const Vector2& YLimit) {
    const bool narrower =
        XLimit.x > -180.0f || XLimit.y < 180.0f || YLimit.x > -180.0f || YLimit.y < 180.0f;
    // Free look: the input is added as a turn about the view's current axes, with no angles
    // extracted. This also applies when there is no up axis, whatever the limits say.
    if (!(isLimited && narrower)) {
        viewAngles = viewAngles * Quaternion::Euler(input.y, input.x, 0.0f);
        return;
    }
    // Pitch and yaw are read back from the forward vector, so any roll is lost when the rotation
    // is rebuilt with a z of 0. Level gives an angle to up of 90 and a pitch of 0; 120 gives a
    // pitch of 30, which is downward. A forward along +x gives a yaw of 90.
    const Vector3 f = viewAngles * Vector3::forward();
    const float pitch = AngleDegrees(f, Vector3::up()) - 90.0f;
    const float yaw = std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
    // YLimit bounds the pitch and XLimit the yaw. At pitch 30 with input.y 10 and a YLimit of
    // (-60, 35), the result is 35.
    viewAngles = Quaternion::Euler(LimitedAngle(pitch, input.y, YLimit),
                                   LimitedAngle(yaw, input.x, XLimit), 0.0f);
}

float CameraViewController::GetRaycastDistance(const Vector3& origin, const Vector3& direction,
                                               float maxDistance, float radius,
                                               const CameraCollisionController* ignore) {
    if (maxDistance == 0.0f) {
        return 0.0f;
    }
    using engine::Physics;
    const engine::Ray ray(origin, direction);
    std::vector<engine::RaycastHit> hits =
        radius > 0.0f ? Physics::SphereCastAll(ray, radius, maxDistance,
                                               Physics::DefaultRaycastLayers, Physics::QTI::Ignore)
                      : Physics::RaycastAll(ray, maxDistance, Physics::DefaultRaycastLayers,
                                            Physics::QTI::Ignore);
    // The loop below takes the first acceptable hit as the nearest, so the hits must be in order
    // of distance.
    std::ranges::stable_sort(hits, {}, &engine::RaycastHit::distance);
    for (const engine::RaycastHit& hit : hits) {
        // An avatar collider is passed over rather than ending the search, so a wall behind it
        // still counts. With no controller given, the very first hit is used.
        if (!ignore || !ignore->IsAvatarCollider(hit.collider)) {
            // A hit at 3 with a radius of 0.1 gives 2.9; a miss returns maxDistance without this
            // deduction.
            return hit.distance - radius;
        }
    }
    return maxDistance;
}

Vector3 CameraViewController::GetRaycastPoint(const Vector3& origin, const Vector3& direction,
                                              float maxDistance, float radius,
                                              const CameraCollisionController* ignore) {
    return origin + direction * GetRaycastDistance(origin, direction, maxDistance, radius, ignore);
}

void CameraViewController::UpdateFOV(const std::vector<engine::Ref<engine::Camera>>& cameras,
                                     float fov, float lerp) {
    const float t = engine::Mathf::Clamp01(lerp);
    for (const engine::Ref<engine::Camera>& camera : cameras) {
        if (camera) {
            // Moves by a share of the remaining gap: from 60 toward 80 with t = 0.25 gives 65,
            // then 68.75. Clamping t prevents overshoot.
            camera->fieldOfView += t * (fov - camera->fieldOfView);
        }
    }
}

// Just the two force-based sources can lack an axis, when the force is missing or close to zero.
// Update passes the answer to UpdateViewAngles, so the view limits apply only while an axis
// exists.
bool CameraViewController::hasAxisUp() const {
    switch (Mode->OriginUpSource) {
    case UpAxisSource::NegativeConstantForce:
        return constantForce && constantForce->force.sqrMagnitude() >= kZeroSqr;
    case UpAxisSource::NegativePhysicsGravity:
        return engine::Physics::gravity().sqrMagnitude() >= kZeroSqr;
    default:
        return true;
    }
}

// Returns the zero vector when a force-based source has no axis, which UpdateOriginRotation and
// FollowAvatarVelocity both take as a sign to leave the rotation alone. The other sources fall
// back to world up when their transform is missing.
Vector3 CameraViewController::originUp() const {
    const engine::Transform* root = avatarRoot();
    switch (Mode->OriginUpSource) {
    case UpAxisSource::NegativeConstantForce:
        return hasAxisUp() ? NegatedDirection(constantForce->force) : Vector3::zero();
    case UpAxisSource::AvatarUp:
        return root ? root->up() : Vector3::up();
    case UpAxisSource::NegativePhysicsGravity:
        return hasAxisUp() ? NegatedDirection(engine::Physics::gravity()) : Vector3::zero();
    case UpAxisSource::OriginUp:
        return Mode->Origin ? Mode->Origin->up() : Vector3::up();
    default:
        return Vector3::up();
    }
}

Vector3 CameraViewController::originForward() const {
    const engine::Transform* root = avatarRoot();
    switch (Mode->OriginForwardSource) {
    case ForwardAxisSource::TrackParentDelta:
        // Applies the parent's turn since the last Update to the current origin frame: if the
        // parent yawed by 10 degrees, the forward yaws by 10 too, and a still parent leaves it
        // unchanged.
        return parentRotation() * Quaternion::Inverse(oldParentRotation_) * originRotation_ *
               Vector3::forward();
    case ForwardAxisSource::AvatarForward:
        return root ? root->forward() : Vector3::forward();
    case ForwardAxisSource::AvatarParentForward:
        return root && root->parent() ? root->parent()->forward() : Vector3::forward();
    case ForwardAxisSource::OriginForward:
        return Mode->Origin ? Mode->Origin->forward() : Vector3::forward();
    default:
        return Vector3::forward();
    }
}

void CameraViewController::Start() {
    playerCamera_ = GetComponent<PlayerCameraController>();
    // Emptied first so that running Start again does not list a camera twice.
    cameras_.clear();
    for (engine::Camera* camera : GetComponentsInChildren<engine::Camera>()) {
        cameras_.emplace_back(camera);
    }
    if (const engine::Transform* root = avatarRoot()) {
        originRotation_ = root->rotation();
        avatarVelocity_ = root->forward();
    }
    oldParentRotation_ = parentRotation();
    RememberAvatarPlace();
    viewAngles_ = Quaternion::identity();
}

void CameraViewController::Update() {
    engine::Transform* root = avatarRoot();
    AvatarOverallInput* avatar = controllableAvatar();
    if (!root || !avatar) {
        return; // no avatar above the rig: keep the current state
    }
    // After a change of parent the saved rotation belongs to the old one. Taking the new parent's
    // rotation makes the measured turn zero, so the view does not jump by the difference between
    // the two.
    if (root->parent() != lastParent_.get()) {
        oldParentRotation_ = parentRotation();
    }
    UpdateOriginRotation(originRotation_, originForward(), originUp(), Mode->OriginSlerp);
    const Vector2 look = viewDeltaDirection();
    // Once the timer is below zero, auto-follow has the view and look input is not applied. Input
    // beyond the dead zone makes AutoFollow restart the timer, so with a timeout of zero or more
    // the player's turning resumes on the next frame.
    if (viewResetTimer_ >= 0.0f) {
        UpdateViewAngles(viewAngles_, look, hasAxisUp(), Mode->XLimit, Mode->YLimit);
    }
    AutoFollow(look);
    const Quaternion lookRotation = originRotation_ * viewAngles_;
    // A radius of 0 selects a plain ray; with nothing in the way the look point lies FocusDistance
    // ahead of the origin.
    avatar->LookPosition = GetRaycastPoint(originPosition(), lookRotation * Vector3::forward(),
                                           Mode->FocusDistance, 0.0f, Collision.get());
    avatar->LookRotation = lookRotation;
    // Saved last, because originForward and AutoFollow above still need the previous frame's
    // values.
    oldParentRotation_ = parentRotation();
    RememberAvatarPlace();
}

void CameraViewController::LateUpdate() {
    AvatarOverallInput* avatar = controllableAvatar();
    if (!avatarRoot() || !avatar) {
        return;
    }
    const Vector3 back = originRotation_ * viewAngles_ * Vector3::back();
    const Vector3 origin = originPosition();
    const float wanted =
        GetRaycastDistance(origin, back, Mode->Distance, camRadius, Collision.get());
    if (wanted < camDistance_) {
        camDistance_ = wanted; // never lag into a wall
    } else {
        // From 2 toward 4 with a DistanceLerp of 0.25 the distance becomes 2.5. The step is per
        // frame and not scaled by time.
        camDistance_ += (wanted - camDistance_) * engine::Mathf::Clamp01(Mode->DistanceLerp);
    }
    avatar->CameraPosition = origin + back * camDistance_;
    // The offsets are added to the rig only; the published CameraPosition and LookRotation stay
    // free of them.
    transform().SetPositionAndRotation(avatar->CameraPosition +
                                           avatar->LookRotation * PositionOffset,
                                       avatar->LookRotation * RotationOffset);
    UpdateFOV(cameras_, Mode->FOV + FOVOffset, Mode->FOVLerp);
    // Decay comes after use, so a kick shows at full strength in its first frame: 1, then 0.7,
    // then 0.49.
    const float keep = 1.0f - OffsetLerp;
    PositionOffset = PositionOffset * keep;
    RotationOffset = Quaternion::Slerp(RotationOffset, Quaternion::identity(), OffsetLerp);
    FOVOffset *= keep;
}

// The object carrying Collision is the avatar root, so clearing Collision stops both Update and
// LateUpdate.
engine::Transform* CameraViewController::avatarRoot() const {
    return Collision ? &Collision->transform() : nullptr;
}

Quaternion CameraViewController::parentRotation() const {
    const engine::Transform* root = avatarRoot();
    return root && root->parent() ? root->parent()->rotation() : Quaternion::identity();
}

Vector3 CameraViewController::originPosition() const {
    if (Mode->Origin) {
        return Mode->Origin->position();
    }
    const engine::Transform* root = avatarRoot();
    return root ? root->position() : transform().position();
}

AvatarOverallInput* CameraViewController::controllableAvatar() const {
    return playerCamera_ ? playerCamera_->ControllableAvatar.get() : nullptr;
}

// Dereferences the avatar without a test; Update calls it only after checking that there is one.
Vector2 CameraViewController::viewDeltaDirection() const {
    return controllableAvatar()->Input(ViewDeltaDirection).Direction;
}

// Look input, or the None mode, holds the timer at its full timeout. Otherwise it counts down, and
// following starts on the frame after it drops below zero, then goes on until the player looks
// around again. The dead zone is a squared length, so input shorter than about 0.1 counts as none.
void CameraViewController::AutoFollow(const Vector2& look) {
    if (Mode->Autofollow == AutofollowMode::None || look.sqrMagnitude() >= sqrDeadzone) {
        viewResetTimer_ = Mode->AutofollowTimeout;
    } else if (viewResetTimer_ >= 0.0f) {
        viewResetTimer_ -= engine::Time::deltaTime();
    } else if (Mode->Autofollow == AutofollowMode::AvatarVelocity) {
        FollowAvatarVelocity();
    } else if (Mode->Autofollow == AutofollowMode::ZeroRotation) {
        viewAngles_ = Quaternion::Slerp(viewAngles_, Quaternion::identity(), Mode->AutofollowLerp);
    }
}

// The displacement is in the parent's space, so the parent's rotation carries it into the
// world. A direction or up inside the dead zone (a jump in place, no up axis) names no heading:
// the frame's turn is skipped.
void CameraViewController::FollowAvatarVelocity() {
    const engine::Transform* root = avatarRoot();
    const Vector3 moved = root->localPosition() - lastAvatarLocalPosition_;
    // Movement of about 0.1 units or less in a frame keeps the last stored displacement, so a
    // standing avatar still has a direction to follow.
    if (moved.sqrMagnitude() > sqrDeadzone) {
        avatarVelocity_ = moved;
    }
    const Vector3 velocity = root->parent() ? parentRotation() * avatarVelocity_ : avatarVelocity_;
    const Vector3 up = originUp();
    const Vector3 heading = Vector3::ProjectOnPlane(velocity, up);
    if (up.sqrMagnitude() < sqrDeadzone || heading.sqrMagnitude() < sqrDeadzone) {
        return;
    }
    const Quaternion target = Quaternion::LookRotation(heading, up);
    viewAngles_ = Quaternion::Slerp(viewAngles_, target * Quaternion::Inverse(originRotation_),
                                    Mode->AutofollowLerp);
}

// Position and parent are stored together because a local position has meaning only relative to
// its parent.
void CameraViewController::RememberAvatarPlace() {
    if (engine::Transform* root = avatarRoot()) {
        lastAvatarLocalPosition_ = root->localPosition();
        lastParent_ = root->parent();
    }
}

} // namespace toolkit
