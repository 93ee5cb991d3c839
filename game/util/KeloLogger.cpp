/*
 * Wraps text in a colour tag and writes it to the engine's log; the channel overload goes through
 * the plain one.
 */
#include "game/util/KeloLogger.h"

namespace KeloExtension {

std::string KeloLogger::Format(std::string_view text, const engine::Color& colour) {
    std::string line = "<color=#" + colour.ToHexRGB() + ">";
    line += text;
    line += "</color>";
    return line;
}

void KeloLogger::Log(std::string_view text, const engine::Color& colour, engine::LogLevel level) {
    engine::Log::Write(level, Format(text, colour));
}

void KeloLogger::Log(const LogChannel& channel, std::string_view text, engine::LogLevel level) {
    // The prefix is joined before formatting, so it falls inside the colour tag.
    std::string line(channel.prefix);
    line += text;
    Log(line, channel.colour, level);
}

}  // namespace KeloExtension
