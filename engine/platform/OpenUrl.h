#pragma once

#include <functional>
#include <string>

namespace engine {

// Opens a web page or the store page in the system's handler. Only https:// URLs with a host
// and the store scheme market:// are opened; anything else (and any URL holding spaces or
// control characters) is refused with a log line. On Linux the URL is handed to xdg-open as one
// argument of a directly executed program (no shell). Returns false when refused or when the
// handler could not be started. Log lines show the URL without its query, which may hold keys.
bool OpenUrl(const std::string& url);

// Empty when OpenUrl would accept `url`; otherwise why not.
std::string CheckOpenableUrl(const std::string& url);

// Runs xdg-open with the URL as its only argument (the desktop platform's handler).
bool LaunchWithXdgOpen(const std::string& url);

// Replaces the system handler (tests, headless runs); nullptr restores it. The launcher gets
// only URLs that passed the check.
void SetUrlLauncher(std::function<bool(const std::string&)> launcher);

}  // namespace engine
