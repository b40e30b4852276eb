/*
 * Holds the positive key of a key pair on a controller set to invert and to halve, and checks the
 * axis value that Process writes.
 */
#include "toolkit/character/MechanicalAxisController.h"

#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

using MechanicalAxisControllerTest = testing::CharacterFixture;

TEST_F(MechanicalAxisControllerTest, WritesTheAxisOfItsPair) {
    auto& axis = world.scene().CreateObject("Turn").AddComponent<MechanicalAxisController>();
    axis.NegativeName = "Q";
    axis.PositiveName = "E";
    axis.Invert = true;
    axis.Sensitivity = 0.5f;
    world.input().InjectKey(engine::KeyCode::E, true);
    Frame();
    axis.Process();
    // E alone gives 1, times -1 for Invert, times 0.5 for Sensitivity.
    EXPECT_FLOAT_EQ(axis.VirtualInput->Axis, -0.5f);
}

} // namespace
} // namespace toolkit
