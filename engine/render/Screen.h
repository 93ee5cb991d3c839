#pragma once

#include <glm/glm.hpp>

namespace engine {

// Distances [px] from each edge of the screen to its safe area: the part a notch, rounded
// corners or the system's bars leave readable and touchable.
struct ScreenInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

// The size of the drawing surface in pixels (the window's drawable, or a test's choice), and its
// safe area. Process-wide; 1280x720 with no insets until a window, the platform or a test sets
// them.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);  // values below 1 are raised to 1

    // Set by the platform (on desktop from --safe-area); negative values count as 0.
    static void SetSafeAreaInsets(const ScreenInsets& insets);
    static ScreenInsets SafeAreaInsets();
    // The safe area in pixels, origin bottom-left: x, y, width, height. Insets that leave less
    // than a quarter of a side are ignored on that axis, so the area is never empty.
    static glm::vec4 SafeArea();
};

}  // namespace engine
