/*
 * Turns a JSON text into a list of steps and plays them into an InputState. Load reads the file
 * and hands its text to Parse, which either accepts the whole script or rejects it with one
 * message. Advance then walks the steps with a cursor that only moves forward, so each step is
 * queued once. Key, button and stick values travel as plain integers in the step and are cast back
 * to their enums when queued.
 */
#include "engine/input/InputScript.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Leaves `out` untouched unless the field is an array of exactly two numbers, so [1] or [1, "a"]
// is refused.
bool ReadVec2(const nlohmann::json& e, const char* name, glm::vec2& out) {
    auto it = e.find(name);
    if (it == e.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number()) {
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

// A missing action reads as an empty string and is refused like any other wrong word.
bool ReadAction(const nlohmann::json& e, bool& down) {
    std::string a = e.value("action", "");
    if (a != "down" && a != "up") return false;
    down = a == "down";
    return true;
}

}  // namespace

std::unique_ptr<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    // With exceptions switched off here, malformed text comes back as a discarded value, which the
    // next check turns into an error.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("events") || !root["events"].is_array()) {
        error = "expected an object with an \"events\" array";
        return nullptr;
    }
    std::vector<Step> steps;
    int index = 0;
    for (const auto& e : root["events"]) {
        // Events are numbered from 0 in messages, so a bad second entry is reported as "event 1".
        // The first failure ends parsing and drops the steps read so far.
        auto fail = [&](const std::string& why) {
            error = Str("event ", index, ": ", why);
            return nullptr;
        };
        if (!e.is_object()) return fail("not an object");
        Step s;
        // An integer frame wins when both fields are present. A frame such as 1.5 is not an
        // integer, so it falls through to the time, or to the error when there is none.
        if (e.contains("frame") && e["frame"].is_number_integer()) {
            s.frame = e["frame"].get<int64_t>();
        } else if (e.contains("time") && e["time"].is_number()) {
            s.time = e["time"].get<double>();
        } else {
            return fail("needs a \"time\" (seconds) or a \"frame\"");
        }
        // The first field found in this order decides the kind: an event with both "key" and
        // "touch" is read as a key event.
        if (e.contains("key")) {
            Key key = KeyFromName(e.value("key", ""));
            if (key == Key::None) return fail("unknown key");
            if (!ReadAction(e, s.down)) return fail("\"action\" must be \"down\" or \"up\"");
            s.kind = Step::Kind::Key;
            s.code = static_cast<int>(key);
        } else if (e.contains("touch")) {
            std::string phase = e.value("touch", "");
            if (phase == "begin")
                s.kind = Step::Kind::TouchBegin;
            else if (phase == "move")
                s.kind = Step::Kind::TouchMove;
            else if (phase == "end")
                s.kind = Step::Kind::TouchEnd;
            else if (phase == "cancel")
                s.kind = Step::Kind::TouchCancel;
            else
                return fail("\"touch\" must be begin, move, end or cancel");
            if (!e.contains("finger") || !e["finger"].is_number_integer())
                return fail("needs an integer \"finger\"");
            s.code = e["finger"].get<int>();
            if (!ReadVec2(e, "position", s.value)) return fail("needs \"position\": [x, y]");
        } else if (e.contains("stick")) {
            std::string stick = e.value("stick", "");
            if (stick != "left" && stick != "right") return fail("\"stick\" must be left or right");
            s.kind = Step::Kind::Stick;
            // These codes must match the order of GamepadStick, because Advance casts them
            // straight back.
            s.code = stick == "left" ? 0 : 1;
            if (!ReadVec2(e, "vector", s.value)) return fail("needs \"vector\": [x, y]");
        } else if (e.contains("button")) {
            GamepadButton b;
            if (!GamepadButtonFromName(e.value("button", ""), b)) return fail("unknown gamepad button");
            if (!ReadAction(e, s.down)) return fail("\"action\" must be \"down\" or \"up\"");
            s.kind = Step::Kind::Pad;
            s.code = static_cast<int>(b);
        } else if (e.contains("mouse")) {
            if (!e["mouse"].is_number_integer()) return fail("\"mouse\" is a button number 0..2");
            s.kind = Step::Kind::Mouse;
            s.code = e["mouse"].get<int>();
            // The range is checked here since the code is later passed on as a button number
            // unchanged.
            if (s.code < 0 || s.code > 2) return fail("\"mouse\" is a button number 0..2");
            if (!ReadAction(e, s.down)) return fail("\"action\" must be \"down\" or \"up\"");
            if (!ReadVec2(e, "position", s.value)) return fail("needs \"position\": [x, y]");
        } else {
            return fail("needs one of key, touch, stick, button, mouse");
        }
        steps.push_back(s);
        ++index;
    }
    return std::make_unique<InputScript>(std::move(steps));
}

std::unique_ptr<InputScript> InputScript::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error(Str("input script ", path, ": cannot be read"));
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto script = Parse(text.str(), error);
    if (!script) Log::Error(Str("input script ", path, ": ", error));
    return script;
}

void InputScript::Advance(InputState& state, double realTime, int64_t frame) {
    while (next_ < steps_.size()) {
        const Step& s = steps_[next_];
        // The small tolerance covers rounding in summed frame times: ten steps of 0.1 add up to
        // 0.9999999999999999, which still fires a step set for 1.0.
        bool due = s.frame >= 0 ? frame >= s.frame : realTime + 1e-9 >= s.time;
        // Stopping at the first step that is not due keeps file order. With times 2.0 then 1.0,
        // the second waits for the first and both fire at 2.0.
        if (!due) break;
        switch (s.kind) {
            case Step::Kind::Key:
                state.QueueKey(static_cast<Key>(s.code), s.down);
                break;
            case Step::Kind::TouchBegin:
                state.QueueTouchBegin(s.code, s.value);
                break;
            case Step::Kind::TouchMove:
                state.QueueTouchMove(s.code, s.value);
                break;
            case Step::Kind::TouchEnd:
                state.QueueTouchEnd(s.code, s.value);
                break;
            case Step::Kind::TouchCancel:
                state.QueueTouchEnd(s.code, s.value, true);
                break;
            case Step::Kind::Stick:
                state.QueueStick(static_cast<GamepadStick>(s.code), s.value);
                break;
            case Step::Kind::Pad:
                state.QueueGamepadButton(static_cast<GamepadButton>(s.code), s.down);
                break;
            case Step::Kind::Mouse:
                // The position is queued ahead of the button so that the press or release happens
                // at the new place.
                state.QueueMousePosition(s.value);
                state.QueueMouseButton(s.code, s.down);
                break;
        }
        ++next_;
    }
}

}  // namespace engine
