#pragma once

// The state of one named on-screen button this frame. IsPressDown / IsPressUp hold for the frame of the press
// or release only (the input manager clears them at the end of the frame).
struct InputData {
    bool IsPressing = false;
    bool IsPressUp = false;
    bool IsPressDown = false;
};
