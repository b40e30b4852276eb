/*
 * Builds the shared puppet test world and computes the measures that the tests assert on.
 * Construction order matters: the world exists first, then the time step and floor are set up, and
 * the rig is built into that scene last.
 */
#include "tests/engine/puppet/PuppetScene.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine::testing {
namespace {

// Returns the world so that the setup can run inside the initializer of rig. The floor box is 1
// high and centred at -0.5, which puts its top at 0.
World& MakeCurrent(World& world) {
    Time::SetFixedDeltaTime(PuppetScene::kStep);
    auto& floor = world.scene().CreateObject("Floor");
    floor.transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().size = Vector3(40, 1, 40);
    return world;
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

PuppetScene::PuppetScene(const Vector3& position)
    : rig(PuppetTestRig::Build(MakeCurrent(world).scene(), position)) {}

void PuppetScene::Run(float seconds) {
    world.Step(Steps(seconds), kStep);
}

float PuppetScene::Tilt(std::string_view part) {
    return Vector3::Angle(Body(part).rotation() * Vector3::up(), Vector3::up());
}

float PuppetScene::PelvisHeight() {
    return Body("Pelvis").worldCenterOfMass().y;
}

float PuppetScene::PoseError() {
    float worst = 0.0f;
    const auto& muscles = puppet().muscles;
    // Muscle 0 is the root and has no parent to compare with. Taking rotations relative to the
    // parent cancels any turn of the whole body, so a character lying down in the right pose
    // scores 0.
    for (std::size_t i = 1; i < muscles.size(); ++i) {
        const Muscle& m = muscles[i];
        const Muscle& p = muscles[static_cast<std::size_t>(m.parentIndex)];
        const Quaternion body =
            Quaternion::Inverse(p.rigidbody->rotation()) * m.rigidbody->rotation();
        const Quaternion bone = Quaternion::Inverse(p.target->rotation()) * m.target->rotation();
        worst = std::max(worst, Quaternion::Angle(body, bone));
    }
    return worst;
}

bool PuppetScene::AllFinite() {
    for (const Muscle& m : puppet().muscles) {
        const Rigidbody& body = *m.rigidbody;
        if (!Finite(body.position()) || !Finite(body.velocity()) ||
            !Finite(body.angularVelocity())) {
            return false;
        }
    }
    return true;
}

} // namespace engine::testing
