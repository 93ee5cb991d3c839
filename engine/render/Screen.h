#pragma once

namespace engine {

// The size of the drawing surface in pixels (the window's drawable, or a test's choice).
// Process-wide; 1280x720 until a window or a test sets it.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);  // values below 1 are raised to 1
};

}  // namespace engine
