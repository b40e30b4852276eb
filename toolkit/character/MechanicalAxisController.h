#pragma once
// An axis from a pair of named device controls (or one axis control named twice).

#include "toolkit/character/InputComponentController.h"

namespace toolkit {

class MechanicalAxisController : public InputComponentController {
    ENGINE_COMPONENT(MechanicalAxisController, InputComponentController)
public:
    std::string NegativeName;
    std::string PositiveName;
    bool Invert = false;
    float Sensitivity = 1.0f;

    // Axis <- GetAxis(NegativeName, PositiveName, Invert, Sensitivity).
    void Process() override;
};

} // namespace toolkit
