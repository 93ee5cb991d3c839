#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// A timed list of input events that drives the game exactly like a player (tests, demos,
// `--input-script FILE`). JSON:
//   {"events": [
//     {"time": 0.5, "key": "Space", "action": "down"},          // or "up"
//     {"time": 1.0, "touch": "begin", "finger": 1, "position": [200, 120]},  // begin|move|end|cancel
//     {"frame": 90, "stick": "left", "vector": [0, 1]},         // left|right, axes in [-1, 1]
//     {"time": 2.0, "button": "A", "action": "down"},           // gamepad button
//     {"time": 2.5, "mouse": 0, "action": "down", "position": [10, 10]}
//   ]}
// "time" is seconds of real time since the runtime started (headless runs use a fixed step, so
// replays are frame-exact); "frame" is a frame number (1 = the first frame). Positions are screen
// pixels, origin bottom-left. Times are 0..1e6 s, frames 1..6e7; an event with anything else, an
// unknown member ("comment" is allowed) or two kinds at once is an error naming its index. Time
// events out of order are sorted among themselves (frame events likewise), with a warning.
// Events are applied in that order once their moment has come.
class InputScript {
public:
    struct Step {
        double time = 0;
        int64_t frame = -1;  // when >= 0, the frame it fires in (time is ignored)
        enum class Kind {
            Key,
            TouchBegin,
            TouchMove,
            TouchEnd,
            TouchCancel,
            Stick,
            Pad,
            Mouse
        } kind = Kind::Key;
        int code = 0;
        bool down = false;
        glm::vec2 value{0};
    };

    // Parses a script; on error returns null and sets `error` to a message naming the event.
    static std::unique_ptr<InputScript> Parse(const std::string& json, std::string& error);
    // Reads and parses a regular file of at most MaxBytes; logs and returns null on failure.
    static std::unique_ptr<InputScript> Load(const std::string& path);
    static constexpr size_t MaxBytes = 16u << 20;

    explicit InputScript(std::vector<Step> steps) : steps_(std::move(steps)) {}

    // Queues every event whose moment has come by `realTime` / `frame`.
    void Advance(InputState& state, double realTime, int64_t frame);
    bool Finished() const { return next_ >= steps_.size(); }
    const std::vector<Step>& Steps() const { return steps_; }

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
    bool reordered_ = false;  // Parse sorted events that were out of order
};

}  // namespace engine
