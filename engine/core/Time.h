#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The clocks of the running game, read through static accessors (the current Runtime's clocks).
//  - game time: scaled by TimeScale(); stands still at scale 0;
//  - real time: unscaled seconds since the runtime started;
//  - the physics-step clock: advances by FixedDeltaTime() per fixed step;
//  - the wall clock: see DateTime.
// During FixedUpdate, DeltaTime() returns the fixed step, as components expect.
class Time {
public:
    static float DeltaTime();          // seconds of game time this frame (or the fixed step)
    static float GameTime();           // seconds of game time since start
    static double GameTimeD();
    static float UnscaledDeltaTime();  // seconds of real time this frame
    static float RealTime();           // seconds of real time since start
    static double RealTimeD();
    static float FixedDeltaTime();     // the physics step [s], 0.02 by default
    static float FixedTime();          // physics-step clock [s]
    static float TimeScale();
    static void SetTimeScale(float scale);  // clamped to >= 0
    static int64_t FrameCount();
    static bool InFixedStep();
};

// Source of real time in seconds; injectable so headless runs and tests are deterministic.
using RealClock = std::function<double()>;

// The state behind Time; owned by the Runtime.
struct TimeState {
    double gameTime = 0;
    double realTime = 0;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maxCatchUp = 0.1f;      // at most this much game time is simulated in fixed steps per frame
    float maxDeltaTime = 0.25f;   // a longer real frame (a hitch, a breakpoint) counts as this long
    float timeScale = 1;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
