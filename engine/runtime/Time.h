#pragma once
// Frame time of the current world. Inside FixedUpdate and the physics step,
// deltaTime() answers the fixed step, as game code expects.

namespace engine {

struct TimeState {
    float deltaTime = 0.0f;         // scaled seconds of this frame
    float unscaledDeltaTime = 0.0f; // real seconds of this frame
    float time = 0.0f;              // scaled seconds since start, at the frame's start
    float unscaledTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float fixedTime = 0.0f;              // scaled seconds at the latest fixed step
    float maximumDeltaTime = 0.3333333f; // scaled seconds simulated per frame at most
    float timeScale = 1.0f;
    double realtimeSinceStartup = 0.0;
    int frameCount = 0;
    bool inFixedStep = false;
    // Set to run the next frame of a paused world (timeScale 0) as one fixed
    // step of game time; cleared by that frame, paused or not.
    bool singleStep = false;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static double realtimeSinceStartup();
    static int frameCount();
    static bool inFixedTimeStep();
};

} // namespace engine
