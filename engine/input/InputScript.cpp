/*
 * Reads a JSON list of timed input events and replays it into an InputState. Parse checks each
 * event and turns it into a Step, and one bad event rejects the whole script with a message giving
 * its index. The steps are then sorted, because Advance walks them with a single cursor and stops
 * at the first one not yet due. Load adds file reading and logging around Parse.
 * InputState::BeginFrame calls Advance just before it applies its queue, so a due step acts in
 * that same frame.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"

namespace engine {

namespace {

// Screen positions and stick vectors beyond this are no input a player can give.
constexpr double MaxCoordinate = 1e6;
// A script longer than about 11.5 days could never end a run.
constexpr double MaxTime = 1e6;

// Accepts exactly two numbers and leaves `out` untouched on failure.
bool ReadVec2(const nlohmann::json& e, const char* name, glm::vec2& out) {
    auto it = e.find(name);
    if (it == e.end() || !it->is_array() || it->size() != 2) return false;
    for (const auto& v : *it) {
        // Written as a negated <= so that a NaN, which fails every comparison, is rejected too.
        if (!v.is_number() || !(std::abs(v.get<double>()) <= MaxCoordinate)) return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

// The members that decide what an event is; an event must have exactly one of them.
const char* const kKinds[] = {"key", "touch", "stick", "button", "mouse"};
// The complete list of accepted members, so a misspelled one is an error instead of being ignored.
// A new member must be added here as well as read in Parse; "comment" is accepted but not read.
const char* const kMembers[] = {"time",  "frame",  "key",    "touch",    "stick",  "button",
                                "mouse", "action", "finger", "position", "vector", "comment"};

// Puts the time events in order among themselves and the frame events among themselves, each
// kind keeping the places it had in the file. Returns whether anything moved.
bool SortByMoment(std::vector<InputScript::Step>& steps) {
    bool moved = false;
    for (bool byFrame : {false, true}) {
        std::vector<size_t> places;
        std::vector<InputScript::Step> picked;
        for (size_t i = 0; i < steps.size(); ++i) {
            // The same test Advance uses: a frame of 0 or more marks a frame step, otherwise the
            // time counts.
            if ((steps[i].frame >= 0) == byFrame) {
                places.push_back(i);
                picked.push_back(steps[i]);
            }
        }
        auto earlier = [byFrame](const InputScript::Step& a, const InputScript::Step& b) {
            return byFrame ? a.frame < b.frame : a.time < b.time;
        };
        if (std::is_sorted(picked.begin(), picked.end(), earlier)) continue;
        // Stable, so events of the same moment keep their file order and a down is not swapped
        // with the up that follows it.
        std::stable_sort(picked.begin(), picked.end(), earlier);
        for (size_t k = 0; k < places.size(); ++k) steps[places[k]] = picked[k];
        moved = true;
    }
    return moved;
}

// Sets `down` only when the action is valid.
bool ReadAction(const nlohmann::json& e, bool& down) {
    std::string a = e.value("action", "");
    if (a != "down" && a != "up") return false;
    down = a == "down";
    return true;
}

}  // namespace

// Returns null with `error` filled in when the text is not a valid script; no partial script is
// returned.
std::unique_ptr<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    nlohmann::json root;
    if (!ParseJson(text, root, error, {MaxBytes, 16})) return nullptr;
    if (!root.is_object() || !root.contains("events") || !root["events"].is_array()) {
        error = "expected an object with an \"events\" array";
        return nullptr;
    }
    std::vector<Step> steps;
    int index = 0;
    for (const auto& e : root["events"]) {
        // Returns nullptr so that one `return fail(...)` both fills in the message and leaves
        // Parse.
        auto fail = [&](const std::string& why) {
            error = Str("event ", index, ": ", why);
            return nullptr;
        };
        if (!e.is_object()) return fail("not an object");
        for (auto& [member, unused] : e.items()) {
            if (std::find_if(std::begin(kMembers), std::end(kMembers),
                             [&](const char* m) { return member == m; }) == std::end(kMembers)) {
                // The name is cut to 40 characters to keep the message short whatever the file
                // contains.
                return fail(Str("unknown member \"", member.substr(0, 40), "\""));
            }
        }
        int kinds = 0;
        for (const char* kind : kKinds) kinds += e.contains(kind);
        // More than one kind is refused here; an event with none falls through to the last else
        // below.
        if (kinds > 1) return fail("names more than one of key, touch, stick, button, mouse");
        if (e.contains("frame") && e.contains("time")) return fail("has both a \"time\" and a \"frame\"");
        Step s;
        if (e.contains("frame") && e["frame"].is_number_integer()) {
            const auto& frame = e["frame"];
            // Comes to 60,000,000.
            constexpr auto maxFrame = static_cast<int64_t>(MaxTime * 60);
            // The number is compared in the type the JSON library stored it in, so a huge unsigned
            // value is refused before it is converted to a signed one.
            bool inRange = frame.is_number_unsigned()
                               ? frame.get<uint64_t>() >= 1 && frame.get<uint64_t>() <= maxFrame
                               : frame.get<int64_t>() >= 1 && frame.get<int64_t>() <= maxFrame;
            if (!inRange) return fail(Str("\"frame\" must be 1..", maxFrame));
            s.frame = e["frame"].get<int64_t>();
        } else if (e.contains("time") && e["time"].is_number()) {
            s.time = e["time"].get<double>();
            // The negated form refuses NaN as well as values outside the range.
            if (!(s.time >= 0 && s.time <= MaxTime)) {
                return fail(Str("\"time\" must be a number of seconds from 0 to ", MaxTime));
            }
        } else {
            return fail("needs a \"time\" (seconds) or a \"frame\"");
        }
        if (e.contains("key")) {
            Key key = KeyFromName(e.value("key", ""));
            // The literal name "None" is refused here too, as it maps to the same value.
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
            // Matches the order of GamepadStick, since Advance casts the code back to that enum.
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
            if (s.code < 0 || s.code > 2) return fail("\"mouse\" is a button number 0..2");
            if (!ReadAction(e, s.down)) return fail("\"action\" must be \"down\" or \"up\"");
            // A position is required even for a release, because Advance sends one with each mouse
            // step.
            if (!ReadVec2(e, "position", s.value)) return fail("needs \"position\": [x, y]");
        } else {
            return fail("needs one of key, touch, stick, button, mouse");
        }
        steps.push_back(s);
        ++index;
    }
    auto script = std::make_unique<InputScript>(std::move(steps));
    // The result is kept so that Load can warn about it; a script out of order is still usable.
    script->reordered_ = SortByMoment(script->steps_);
    return script;
}

// Returns null after logging an error when the file cannot be read or parsed. Wrong order only
// gives a warning.
std::unique_ptr<InputScript> InputScript::Load(const std::string& path) {
    std::string text, error;
    if (!SafeFile::Read(path, MaxBytes, text, error)) {
        Log::Error(Str("input script ", path, " ", error));
        return nullptr;
    }
    auto script = Parse(text, error);
    if (!script) {
        Log::Error(Str("input script ", path, ": ", error));
    } else if (script->reordered_) {
        Log::Warning(Str("input script ", path, ": events are not in the order of their moments; sorted"));
    }
    return script;
}

void InputScript::Advance(InputState& state, double realTime, int64_t frame) {
    // Loops so that a long frame delivers each step that came due during it, in order.
    while (next_ < steps_.size()) {
        const Step& s = steps_[next_];
        // The small tolerance absorbs rounding in a summed clock: ten steps of 0.1 add up to
        // 0.9999999999999999, which still counts as due for a step at 1.0.
        bool due = s.frame >= 0 ? frame >= s.frame : realTime + 1e-9 >= s.time;
        // Later steps wait behind this one even if their own moment has come: a step at time 0.5
        // placed after one for frame 100 is held until frame 100.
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
                // The position goes first because a left press acting as a touch begins at the
                // mouse position known at that point.
                state.QueueMousePosition(s.value);
                state.QueueMouseButton(s.code, s.down);
                break;
        }
        // The cursor only moves forward, so each step is queued once.
        ++next_;
    }
}

}  // namespace engine
