#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;
class InputScript;

// Keyboard keys the game can ask about.
enum class Key {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

enum class GamepadStick { Left, Right };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are screen pixels with the origin at the
// bottom-left corner, y up; delta is the movement since the previous frame.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0};
    glm::vec2 delta{0};
    glm::vec2 startPosition{0};
};

// The finger id the mouse's left button uses when it acts as a touch.
inline constexpr int kMouseFingerId = 0;

// The input state of one runtime, updated once per frame at Stage::Input from the events queued
// since the previous frame (by the window, or by a scripted input file). "Down"/"Up" flags hold
// for exactly the frame the change was applied in and are cleared at Stage::EndOfFrame.
// A touch that begins and ends between two frames is seen as Began in one frame and Ended in
// the next, so no press is lost.
class InputState {
public:
    InputState();
    ~InputState();

    // Event feed (the window, scripts, tests). Applied at the next Stage::Input.
    void QueueKey(Key key, bool down);
    void QueueTouchBegin(int fingerId, glm::vec2 position);
    void QueueTouchMove(int fingerId, glm::vec2 position);
    void QueueTouchEnd(int fingerId, glm::vec2 position, bool canceled = false);
    void QueueMouseButton(int button, bool down);  // 0 left, 1 right, 2 middle
    void QueueMousePosition(glm::vec2 position);
    void QueueGamepadButton(GamepadButton button, bool down);
    // Stick vector, each axis in [-1, 1]; stays until changed.
    void QueueStick(GamepadStick stick, glm::vec2 value);
    // Ends every touch and releases every key and button (focus lost, pause).
    void QueueReleaseAll();
    // When on, the left mouse button drives the touch kMouseFingerId (desktop).
    void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }

    // Frame steps, run by the module's stage hooks.
    void BeginFrame();
    void EndFrame();

    // Queries.
    bool GetKey(Key key) const { return keys_[Index(key)].held; }
    bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
    bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }
    // "Horizontal" (A/D, Left/Right) or "Vertical" (S/W, Down/Up): -1, 0 or 1 from keys, else
    // the left stick. Unknown names read 0.
    float GetAxis(std::string_view name) const;
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)]; }
    const Touch* FindTouch(int fingerId) const;
    const std::vector<Touch>& Touches() const { return touches_; }
    bool GetMouseButton(int button) const { return button >= 0 && button < 3 && mouse_[button].held; }
    bool GetMouseButtonDown(int button) const { return button >= 0 && button < 3 && mouse_[button].down; }
    bool GetMouseButtonUp(int button) const { return button >= 0 && button < 3 && mouse_[button].up; }
    glm::vec2 MousePosition() const { return mousePosition_; }
    bool GetGamepadButton(GamepadButton b) const { return pad_[static_cast<size_t>(b)].held; }
    bool GetGamepadButtonDown(GamepadButton b) const { return pad_[static_cast<size_t>(b)].down; }
    glm::vec2 GetStick(GamepadStick stick) const { return sticks_[static_cast<size_t>(stick)]; }

    // A script that queues its events as its times come (seconds of real time since start).
    void SetScript(std::unique_ptr<InputScript> script);
    InputScript* Script() const { return script_.get(); }

private:
    struct Button {
        bool held = false, down = false, up = false;
    };
    enum class EventKind {
        Key,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        Mouse,
        MouseMove,
        Pad,
        Stick,
        ReleaseAll
    };
    struct Event {
        EventKind kind;
        int code = 0;
        bool down = false;
        glm::vec2 value{0};
    };
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static void Press(Button& b, bool down);
    void Apply(const Event& e);
    void ApplyTouch(EventKind kind, int fingerId, glm::vec2 position);

    std::array<Button, static_cast<size_t>(Key::Count)> keys_{};
    std::array<Button, 3> mouse_{};
    std::array<Button, static_cast<size_t>(GamepadButton::Count)> pad_{};
    std::array<glm::vec2, 2> sticks_{glm::vec2(0), glm::vec2(0)};
    glm::vec2 mousePosition_{0};
    std::vector<Touch> touches_;
    std::vector<int> deferredEnds_;  // touches that ended in the frame they began
    std::vector<Event> queue_;
    std::vector<Event> applying_;  // this frame's events while they are applied (its buffer is kept)
    std::unique_ptr<InputScript> script_;
    bool mouseAsTouch_ = true;
};

// Static access to the current runtime's input state (all reads are neutral without one).
class Input {
public:
    static InputState* State();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static float GetAxis(std::string_view name);
    static int TouchCount();
    static Touch GetTouch(int index);  // a default Touch when out of range
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static glm::vec2 MousePosition();
    static bool GetGamepadButton(GamepadButton button);
    static glm::vec2 GetStick(GamepadStick stick);
};

// Key names as used by scripts ("Space", "W", "Alpha1", "LeftShift"); Key::None when unknown.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);
// Gamepad button names ("A", "Start", "DPadUp"); false when unknown.
bool GamepadButtonFromName(std::string_view name, GamepadButton& out);

}  // namespace engine
