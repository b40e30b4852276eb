/*
 * Checks that a trigger pad gives a body entering it a new velocity, made from the pad's rotation,
 * direction and power. A test creates the pad, puts a ball without gravity inside it and runs one
 * physics step, after which the ball's velocity is compared. The pad and ball are rebuilt for
 * every case.
 */
#include "toolkit/object/ObjectImpulsePhysics.h"

#include <gtest/gtest.h>

#include "tests/toolkit/object/ToolkitWorldFixture.h"

namespace toolkit {
namespace {

using engine::Vector3;

// A 2 m trigger pad at (0, 3, 0) pushing along its local up; balls dropped into it.
class ObjectImpulsePhysicsTest : public testing::ToolkitWorldFixture {
protected:
    ObjectImpulsePhysics& Pad(const engine::Quaternion& rotation) {
        auto& pad = AddStaticBox("Pad", Vector3(0, 3, 0), Vector3(2, 2, 2));
        pad.transform().SetRotation(rotation);
        pad.GetComponent<engine::BoxCollider>()->isTrigger = true;
        auto& impulse = pad.AddComponent<ObjectImpulsePhysics>();
        // The length of 2 must not count: the expected speed is 5, not 10, so the direction is
        // normalised before the power is applied.
        impulse.Direction = Vector3(0, 2, 0);
        impulse.Power = 5.0f;
        return impulse;
    }
    engine::Rigidbody& Ball(const Vector3& velocity) {
        auto& ball = AddSphere("Ball", Vector3(0, 3, 0), 0.25f);
        auto& body = *ball.GetComponent<engine::Rigidbody>();
        // Gravity would add to the y velocity during the step and blur the comparison.
        body.useGravity = false;
        body.SetVelocity(velocity);
        return body;
    }
};

TEST_F(ObjectImpulsePhysicsTest, EnteringBodiesTakeTheTurnedDirectionTimesThePower) {
    struct Case {
        const char* name;
        engine::Quaternion rotation;
        Vector3 before;
        Vector3 after;
    };
    // The upright case shows that the velocity is replaced: adding (0, 5, 0) to (3, -7, 1) would
    // leave (3, -2, 1). The half turn about z points the push downwards.
    const std::vector<Case> cases = {
        {"upright", engine::Quaternion::identity(), Vector3(3, -7, 1), Vector3(0, 5, 0)},
        {"upside down", engine::Quaternion::Euler(0, 0, 180), Vector3(0, 0, 0), Vector3(0, -5, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pad(c.rotation);
        engine::Rigidbody& body = Ball(c.before);
        Step(1);
        EXPECT_NEAR(body.velocity().x, c.after.x, 1e-3f);
        EXPECT_NEAR(body.velocity().y, c.after.y, 1e-3f);
        EXPECT_NEAR(body.velocity().z, c.after.z, 1e-3f);
        // Both are removed at once, because the next case reuses the same names and the same
        // place.
        engine::DestroyImmediate(*scene().Find("Pad"));
        engine::DestroyImmediate(*scene().Find("Ball"));
        Step(1);
    }
}

TEST_F(ObjectImpulsePhysicsTest, CollidersWithoutABodyAreIgnored) {
    Pad(engine::Quaternion::identity());
    // The post stands inside the pad but has no rigidbody whose velocity could be set.
    AddStaticBox("Post", Vector3(0, 3, 0), Vector3(0.2f, 0.2f, 0.2f));
    EXPECT_NO_THROW(Step(2));
}

} // namespace
} // namespace toolkit
