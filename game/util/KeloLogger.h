#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Log.h"

namespace KeloExtension {

// Where a service's lines come from: the prefix put before each of them and their colour.
struct LogChannel {
    std::string_view prefix;
    engine::Color colour;
};

// Coloured lines in the engine's log: "<color=#RRGGBB>" + text + "</color>".
class KeloLogger {
public:
    static void Log(std::string_view text, const engine::Color& colour,
                    engine::LogLevel level = engine::LogLevel::Info);
    // The channel's prefix, then `text`, in the channel's colour.
    static void Log(const LogChannel& channel, std::string_view text,
                    engine::LogLevel level = engine::LogLevel::Info);
    static std::string Format(std::string_view text, const engine::Color& colour);

    // The services' channels.
    static constexpr LogChannel AdManager{"[Ad Manager] ", {1, 0, 1, 1}};
    static constexpr LogChannel RemoteConfigs{"[RemoteConfigs] ", {1, 0.92156863f, 0.015686275f, 1}};
    static constexpr LogChannel EventLogger{"[EventLogger] ", {0, 1, 0, 1}};
    static constexpr LogChannel GuiController{"[GuiController] ", {1, 1, 1, 1}};
};

}  // namespace KeloExtension
