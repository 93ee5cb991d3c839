/*
 * Keeps the process-wide surface size and insets in plain statics, clamping them as they are set,
 * and works out the safe area afresh from both at each call.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int width = 1280;
int height = 720;
ScreenInsets insets;
}  // namespace

int Screen::Width() {
    return width;
}
int Screen::Height() {
    return height;
}
void Screen::SetSize(int w, int h) {
    width = std::max(1, w);
    height = std::max(1, h);
}

void Screen::SetSafeAreaInsets(const ScreenInsets& i) {
    insets = {std::max(0, i.left), std::max(0, i.top), std::max(0, i.right), std::max(0, i.bottom)};
}

ScreenInsets Screen::SafeAreaInsets() {
    return insets;
}

glm::vec4 Screen::SafeArea() {
    glm::vec4 area(0, 0, width, height);
    // A width of 1280 accepts insets of up to 960 together, leaving 320; at 961 both are dropped
    // and the full width stays. Height is judged separately.
    if (insets.left + insets.right <= width * 3 / 4) {
        area.x = static_cast<float>(insets.left);
        area.z = static_cast<float>(width - insets.left - insets.right);
    }
    if (insets.top + insets.bottom <= height * 3 / 4) {
        area.y = static_cast<float>(insets.bottom);
        area.w = static_cast<float>(height - insets.top - insets.bottom);
    }
    return area;
}

}  // namespace engine
