#pragma once
// The active ragdoll on a character's root: a list of muscles (body parts with
// joints) that follow the bones of an animated skeleton. While alive, each
// physics step drives every joint towards its bone's pose with velocity-capped
// motors and pins the root part: a height force that carries the body's
// weight (the solver cannot pass it down the leg chain), horizontal damping,
// and an uprighting torque on the parts with a pin weight. Kill lets the
// weights fall to zero (the body goes limp, its joints keep a little
// friction); Resurrect raises them again and lifts the root back to standing
// height. A kinematic puppet is carried rigidly by its pivot.
//
// The bind pose (each part against its bone) is taken at Start, so the
// skeleton must then stand in the pose the parts were built in.

#include <vector>

#include "engine/core/StaticEvent.h"
#include "engine/puppet/Muscle.h"
#include "engine/puppet/PuppetTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class Puppet : public Component {
    ENGINE_COMPONENT(Puppet, Component)
public:
    std::vector<Muscle> muscles;    // parents first; muscles[0] is the root (pelvis)
    float muscleWeight = 1.0f;      // 0..1, scales every drive while alive
    float pinWeight = 1.0f;         // 0..1, scales the root pin while alive
    float muscleSpring = 10.0f;     // 1/s, drive speed per radian of pose error
    float maxMuscleSpeed = 10.0f;   // rad/s, cap of the drive speed
    float jointFriction = 0.55f;    // N·m per kg of the part: what limp joints resist with
    float killDuration = 0.25f;     // s, weights fall to zero
    float resurrectDuration = 0.6f; // s, weights rise back
    float standUpDuration = 1.0f;   // s, the root's height target rises from lying to standing
    float explodeSpeed = 5.0f;      // m/s, outward speed given to parts cut in Explode mode
    float maxReleaseSpeed = 8.0f;   // m/s, cap of the parts' speed when a kinematic carry ends
    Ref<Transform> pivot;           // what a kinematic carry follows; empty: this object

    // Raised once per DisconnectMuscleRecursive call, with the muscle it was called for.
    StaticEvent<Muscle&> OnMuscleDisconnected;

    PuppetState state() const { return state_; }
    bool IsAlive() const { return state_ == PuppetState::Alive; }
    // Weights in effect this step: the fields times the kill/resurrect ramp.
    float currentMuscleWeight() const;
    float currentPinWeight() const;
    // Mass the pin carries: every part still connected (kg).
    float supportMass() const;

    void Kill();
    void Resurrect();
    // Stops driving and pinning and puts the parts to sleep; Resurrect wakes them.
    void Freeze();
    // Takes muscle `muscleIndex` and every muscle below it out of the puppet:
    // its joint to the rest of the body is switched off (out of the world),
    // the cut parts go limp and stop counting towards the support mass;
    // Explode also throws them outwards, `deactivate` hides their objects.
    // Throws std::out_of_range for an index outside the list and
    // std::invalid_argument for the root, which has no joint to cut.
    void DisconnectMuscleRecursive(int muscleIndex,
                                   MuscleDisconnectMode mode = MuscleDisconnectMode::Sever,
                                   bool deactivate = false);
    // Kinematic: every connected part becomes kinematic and follows the pivot
    // rigidly, keeping its pose relative to it at the time of the call. Off:
    // the parts are dynamic again, with the carry's velocity capped at maxReleaseSpeed.
    void SetKinematic(bool kinematic);
    bool isKinematic() const { return kinematic_; }
    // Index of the muscle whose body this is, or -1.
    int FindMuscleIndex(const Rigidbody& body) const;

    void Start() override;
    void FixedUpdate() override;
    // Leaves the joints limp rather than running on at their last motor speeds.
    void OnDisable() override;

private:
    struct CarryOffset {
        Vector3 position; // in the pivot's space
        Quaternion rotation;
    };

    void Bind();
    void AdvanceRamps(float dt);
    void DriveMuscle(std::size_t index, float weight);
    void PinRoot(float weight, float dt);
    void TurnPartsUpright(float weight);
    void TurnUpright(Rigidbody& body, const Quaternion& target, float weight);
    // Height of the first surface below the pelvis that is not part of this puppet.
    bool GroundBelow(float& ground) const;
    // Lowest point of the parts' solid colliders (m); this object's height without any.
    float LowestPoint() const;
    void FollowPivot();
    void ReleaseCarry();
    Quaternion TargetRotation(const Muscle& muscle) const;
    float StandingHeight(float ground) const;
    Transform& PivotTransform();
    bool Connected(const Muscle& muscle) const { return !muscle.disconnected && muscle.rigidbody; }

    PuppetState state_ = PuppetState::Alive;
    float blend_ = 1.0f; // 0..1 progress of the kill/resurrect ramp (eased when read)
    float blendTarget_ = 1.0f;
    float blendRate_ = 0.0f; // 1/s
    float standUp_ = 1.0f; // 0..1 progress of the root height target from lyingHeight_ to standing
    float lyingHeight_ = 0.0f;    // m
    float standingHeight_ = 0.0f; // m, pelvis centre of mass above the ground at bind time
    float bindBoneHeight_ = 0.0f; // m, root bone above this object at bind time
    bool bound_ = false;
    bool kinematic_ = false;
    std::vector<CarryOffset> carry_;  // per muscle, while kinematic
    std::vector<Quaternion> targets_; // per muscle, this step: its bone's rotation times bodyToBone
    float ground_ = 0.0f;             // m, last probed ground height below the pelvis
    int groundAge_ = 0;               // steps since the probe
    bool grounded_ = false;
};

} // namespace engine
