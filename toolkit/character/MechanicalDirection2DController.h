#pragma once
// A direction from two axes of named device controls: x from the horizontal pair, y from the
// vertical pair.

#include "toolkit/character/InputComponentController.h"

namespace toolkit {

class MechanicalDirection2DController : public InputComponentController {
    ENGINE_COMPONENT(MechanicalDirection2DController, InputComponentController)
public:
    std::string HorizontalNegativeName;
    std::string HorizontalPositiveName;
    bool HorizontalInvert = false;
    float HorizontalSensitivity = 1.0f;
    std::string VerticalNegativeName;
    std::string VerticalPositiveName;
    bool VerticalInvert = false;
    float VerticalSensitivity = 1.0f;

    // Direction <- (GetAxis of the horizontal fields, GetAxis of the vertical fields).
    void Process() override;
};

} // namespace toolkit
