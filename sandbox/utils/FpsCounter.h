#pragma once
// A smoothed frame rate, published to listeners every frame and drawn in the
// top-left corner while active; F12 switches the drawing. The smoothing is
// class-wide: every counter advances the same values.

#include <string>

#include "engine/core/StaticEvent.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/GUI.h"

namespace sandbox::Utils {

class FpsCounter : public engine::Behaviour, public engine::IGuiDrawer {
    ENGINE_COMPONENT(FpsCounter, engine::Behaviour)
public:
    static engine::StaticEvent<float> FpsUpdated;
    static float Fps();
    static float MillisecondsPerFrame();
    static float deltaTime; // smoothed frame time, seconds

    engine::GUIStyle Style{55, engine::Color::white(), true};
    bool IsActive = true;

    // The label text: the rate truncated to an integer; "0" when it is not finite.
    static std::string FpsText(float fps);
    // Forgets the smoothing (tests).
    static void ResetSmoothing();

    void Update() override;
    void OnGUI() override;

private:
    static float fps_;
    static float millisecondsPerFrame_;
};

} // namespace sandbox::Utils
