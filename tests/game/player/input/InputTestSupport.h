#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace input_test {

// An 800 x 600 overlay canvas (1 unit = 1 pixel, origin of the screen bottom-left) and a mouse
// that acts as finger 0, as on desktop.
class ControlsTest : public ::testing::Test {
protected:
    // An element of `size` whose lower-left corner is at screen point `corner`.
    engine::RectTransform* Area(const std::string& name, glm::vec2 corner, glm::vec2 size,
                                engine::GameObject* parent = nullptr) {
        glm::vec2 centre = corner + size * 0.5f - glm::vec2(400, 300);
        return w.Element(name, parent, centre, size);
    }
    void Frame(int n = 1) { w.rt.Frames(n, 1.0 / 60); }
    void MouseDown(glm::vec2 at) {
        w.In().QueueMousePosition(at);
        w.In().QueueMouseButton(0, true);
        Frame();
    }
    void MouseMove(glm::vec2 to) {
        w.In().QueueMousePosition(to);
        Frame();
    }
    void MouseUp() {
        w.In().QueueMouseButton(0, false);
        Frame();
    }
    void PressKey(engine::Key key, bool down) { w.In().QueueKey(key, down); }

    UiTestWorld w{800, 600};
};

}  // namespace input_test
