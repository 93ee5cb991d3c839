/*
 * Turns queued device events into the input state that game code reads during one frame. The Queue
 * methods only append to queue_; BeginFrame ages the touches of the last frame, lets the script
 * add its due events, then swaps the queue out and applies it in arrival order through Apply,
 * Press and ApplyTouch. EndFrame must run after the frame's last reader, because it clears the
 * edge flags and leaves the held ones. The static Input functions forward to the current runtime's
 * state and give neutral values when there is none.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"

namespace engine {

namespace {

// Indexed by the numeric value of Key, so the order must follow the enum: entry 1 is Key::A, entry
// 26 is Key::Z and entry 27 is Key::Alpha0.
constexpr std::string_view kKeyNames[] = {"None",        "A",
                                          "B",           "C",
                                          "D",           "E",
                                          "F",           "G",
                                          "H",           "I",
                                          "J",           "K",
                                          "L",           "M",
                                          "N",           "O",
                                          "P",           "Q",
                                          "R",           "S",
                                          "T",           "U",
                                          "V",           "W",
                                          "X",           "Y",
                                          "Z",           "Alpha0",
                                          "Alpha1",      "Alpha2",
                                          "Alpha3",      "Alpha4",
                                          "Alpha5",      "Alpha6",
                                          "Alpha7",      "Alpha8",
                                          "Alpha9",      "Space",
                                          "Enter",       "Escape",
                                          "Backspace",   "Tab",
                                          "LeftShift",   "RightShift",
                                          "LeftControl", "RightControl",
                                          "LeftAlt",     "RightAlt",
                                          "Up",          "Down",
                                          "Left",        "Right",
                                          "F1",          "F2",
                                          "F3",          "F4",
                                          "F5",          "F6",
                                          "F7",          "F8",
                                          "F9",          "F10",
                                          "F11",         "F12"};
// Stops the build when a key is added to only one of the two lists. It compares counts, not order.
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));

// Indexed by GamepadButton in enum order. There is no "None" entry, so index 0 is a real button
// and a failed lookup needs a separate bool.
constexpr std::string_view kPadNames[] = {
    "A",         "B",          "X",      "Y",        "Back",     "Start",    "LeftShoulder", "RightShoulder",
    "LeftStick", "RightStick", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};
static_assert(std::size(kPadNames) == static_cast<size_t>(GamepadButton::Count));

}  // namespace

// Exact, case-sensitive match: "Space" is found, "space" gives Key::None. The search starts at 1
// because entry 0 is the failure value itself.
Key KeyFromName(std::string_view name) {
    for (size_t i = 1; i < std::size(kKeyNames); ++i) {
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    }
    return Key::None;
}

// Key::Count and other values past the table read as "None" instead of indexing outside it.
std::string_view KeyName(Key key) {
    size_t i = static_cast<size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : "None";
}

// Writes `out` only on a match, so the caller must check the result before using it.
bool GamepadButtonFromName(std::string_view name, GamepadButton& out) {
    for (size_t i = 0; i < std::size(kPadNames); ++i) {
        if (kPadNames[i] == name) {
            out = static_cast<GamepadButton>(i);
            return true;
        }
    }
    return false;
}

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// InputScript type to delete it, and the header only forward-declares that class.
InputState::InputState() = default;
InputState::~InputState() = default;

void InputState::QueueKey(Key key, bool down) {
    // Count is one past the end of keys_, and Apply indexes that array without a check of its own.
    if (key == Key::None || key == Key::Count) return;
    queue_.push_back({EventKind::Key, static_cast<int>(key), down});
}
void InputState::QueueTouchBegin(int fingerId, glm::vec2 position) {
    queue_.push_back({EventKind::TouchBegin, fingerId, true, position});
}
void InputState::QueueTouchMove(int fingerId, glm::vec2 position) {
    queue_.push_back({EventKind::TouchMove, fingerId, true, position});
}
void InputState::QueueTouchEnd(int fingerId, glm::vec2 position, bool canceled) {
    queue_.push_back({canceled ? EventKind::TouchCancel : EventKind::TouchEnd, fingerId, false, position});
}
void InputState::QueueMouseButton(int button, bool down) {
    // mouse_ has three entries and Apply indexes it directly, so other button numbers are dropped
    // here.
    if (button < 0 || button > 2) return;
    queue_.push_back({EventKind::Mouse, button, down});
}
void InputState::QueueMousePosition(glm::vec2 position) {
    queue_.push_back({EventKind::MouseMove, 0, false, position});
}
void InputState::QueueGamepadButton(GamepadButton button, bool down) {
    queue_.push_back({EventKind::Pad, static_cast<int>(button), down});
}
void InputState::QueueStick(GamepadStick stick, glm::vec2 value) {
    // The clamp works per axis, not on length: (1.5, -0.2) becomes (1, -0.2), and (1, 1) stays as
    // it is.
    queue_.push_back(
        {EventKind::Stick, static_cast<int>(stick), false, glm::clamp(value, glm::vec2(-1), glm::vec2(1))});
}
// Goes through the queue like other events, so it releases what was pressed before it, while a
// press queued after it stays held.
void InputState::QueueReleaseAll() {
    queue_.push_back({EventKind::ReleaseAll});
}

void InputState::SetScript(std::unique_ptr<InputScript> script) {
    script_ = std::move(script);
}

// Sets an edge flag only when the held state changes, so a repeated down from key repeat gives no
// second Down. A press and release in one frame leaves down and up both true with held false, so a
// quick tap can still be seen.
void InputState::Press(Button& b, bool down) {
    if (down && !b.held) b.down = true;
    if (!down && b.held) b.up = true;
    b.held = down;
}

// Also finds a touch that ended or was canceled this frame, since those stay listed until the next
// BeginFrame. The pointer refers into touches_ and must not be kept across frames.
const Touch* InputState::FindTouch(int fingerId) const {
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

void InputState::BeginFrame() {
    // Finished touches were readable for one whole frame; now they go, before new events can reuse
    // their finger ids.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = glm::vec2(0);
    }
    // Must follow the reset above, which would overwrite the phase, and precede the new events. A
    // tap applied in frame 10 reads Began in 10, Ended in 11, and is erased in 12.
    for (int id : deferredEnds_) {
        for (Touch& t : touches_) {
            if (t.fingerId == id) t.phase = TouchPhase::Ended;
        }
    }
    deferredEnds_.clear();
    // Runs before the swap, so steps due now take effect this frame, after the events already
    // queued.
    if (script_)
        script_->Advance(*this, Runtime::Current().Clock().realTime, Runtime::Current().Clock().frameCount);
    // Events queued by a handler of an event (none today) would wait for the next frame.
    applying_.swap(queue_);
    // Walks applying_ rather than queue_, so a push to the queue cannot invalidate the loop.
    for (const Event& e : applying_) Apply(e);
    applying_.clear();
}

void InputState::EndFrame() {
    for (auto& b : keys_) b.down = b.up = false;
    for (auto& b : mouse_) b.down = b.up = false;
    for (auto& b : pad_) b.down = b.up = false;
}

void InputState::ApplyTouch(EventKind kind, int fingerId, glm::vec2 position) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    switch (kind) {
        case EventKind::TouchBegin: {
            if (it != touches_.end()) {
                // A begin for a finger that is still down (a lost end): keep it as one touch.
                if (it->phase != TouchPhase::Ended && it->phase != TouchPhase::Canceled) {
                    // Handled as a move so that startPosition and the current phase survive.
                    ApplyTouch(EventKind::TouchMove, fingerId, position);
                }
                return;
            }
            Touch t;
            t.fingerId = fingerId;
            t.phase = TouchPhase::Began;
            t.position = t.startPosition = position;
            touches_.push_back(t);
            return;
        }
        case EventKind::TouchMove:
            if (it == touches_.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled)
                return;
            // Adds up over the frame: moves from (10, 10) to (14, 10) and then (15, 12) give a
            // delta of (5, 2).
            it->delta += position - it->position;
            it->position = position;
            // A touch that began this frame stays Began even when it also moves, so readers do not
            // miss its start.
            if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
            return;
        case EventKind::TouchEnd:
        case EventKind::TouchCancel:
            if (it == touches_.end()) return;
            it->delta += position - it->position;
            it->position = position;
            // No reader has seen this touch yet. Its end is kept by finger id and becomes visible
            // in the next BeginFrame.
            if (it->phase == TouchPhase::Began) {
                deferredEnds_.push_back(fingerId);
            } else {
                it->phase = kind == EventKind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            return;
        default:
            return;
    }
}

void InputState::Apply(const Event& e) {
    switch (e.kind) {
        case EventKind::Key:
            Press(keys_[static_cast<size_t>(e.code)], e.down);
            break;
        case EventKind::TouchBegin:
        case EventKind::TouchMove:
        case EventKind::TouchEnd:
        case EventKind::TouchCancel:
            ApplyTouch(e.kind, e.code, e.value);
            break;
        case EventKind::Mouse:
            Press(mouse_[static_cast<size_t>(e.code)], e.down);
            // The touch takes the last known mouse position, so a position event has to be queued
            // before the button event that belongs to it.
            if (mouseAsTouch_ && e.code == 0) {
                ApplyTouch(e.down ? EventKind::TouchBegin : EventKind::TouchEnd, kMouseFingerId,
                           mousePosition_);
            }
            break;
        case EventKind::MouseMove:
            mousePosition_ = e.value;
            // Without the left button held there is no mouse touch to move.
            if (mouseAsTouch_ && mouse_[0].held) ApplyTouch(EventKind::TouchMove, kMouseFingerId, e.value);
            break;
        case EventKind::Pad:
            Press(pad_[static_cast<size_t>(e.code)], e.down);
            break;
        case EventKind::Stick:
            sticks_[static_cast<size_t>(e.code)] = e.value;
            break;
        case EventKind::ReleaseAll:
            // Press raises the up flag only on buttons that were held, so idle ones report no
            // release.
            for (auto& b : keys_) Press(b, false);
            for (auto& b : mouse_) Press(b, false);
            for (auto& b : pad_) Press(b, false);
            sticks_ = {glm::vec2(0), glm::vec2(0)};
            for (Touch& t : touches_) {
                if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
                // Same rule as in ApplyTouch: a touch that began this frame is first shown as
                // Began and ends in the next.
                if (t.phase == TouchPhase::Began) {
                    deferredEnds_.push_back(t.fingerId);
                } else {
                    t.phase = TouchPhase::Canceled;
                }
            }
            break;
    }
}

float InputState::GetAxis(std::string_view name) const {
    // Two keys for the same direction count once, so A with Left gives -1, not -2. Opposite keys
    // cancel to 0.
    auto pair = [&](Key negA, Key negB, Key posA, Key posB) {
        float v = 0;
        if (GetKey(negA) || GetKey(negB)) v -= 1;
        if (GetKey(posA) || GetKey(posB)) v += 1;
        return v;
    };
    float v = 0, stick = 0;
    if (name == "Horizontal") {
        v = pair(Key::A, Key::Left, Key::D, Key::Right);
        stick = sticks_[0].x;
    } else if (name == "Vertical") {
        v = pair(Key::S, Key::Down, Key::W, Key::Up);
        stick = sticks_[0].y;
    } else {
        return 0;
    }
    // Keys win over the stick whenever they give a direction. With A and D both held the sum is 0,
    // so a stick at 0.3 is returned.
    return v != 0 ? v : stick;
}

// Looked up again on every call, so nothing is cached across a change of runtime. Callers must
// handle null.
InputState* Input::State() {
    return Runtime::Exists() ? Runtime::Current().Get<InputState>() : nullptr;
}
bool Input::GetKey(Key key) {
    return State() && State()->GetKey(key);
}
bool Input::GetKeyDown(Key key) {
    return State() && State()->GetKeyDown(key);
}
bool Input::GetKeyUp(Key key) {
    return State() && State()->GetKeyUp(key);
}
float Input::GetAxis(std::string_view name) {
    return State() ? State()->GetAxis(name) : 0.0f;
}
int Input::TouchCount() {
    return State() ? State()->TouchCount() : 0;
}
Touch Input::GetTouch(int index) {
    InputState* s = State();
    // The range is checked here because InputState::GetTouch indexes the vector directly.
    if (!s || index < 0 || index >= s->TouchCount()) return {};
    return s->GetTouch(index);
}
bool Input::GetMouseButton(int button) {
    return State() && State()->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return State() && State()->GetMouseButtonDown(button);
}
glm::vec2 Input::MousePosition() {
    return State() ? State()->MousePosition() : glm::vec2(0);
}
bool Input::GetGamepadButton(GamepadButton button) {
    return State() && State()->GetGamepadButton(button);
}
glm::vec2 Input::GetStick(GamepadStick stick) {
    return State() ? State()->GetStick(stick) : glm::vec2(0);
}

}  // namespace engine
