/*
 * Checks a URL against a short list of schemes and hands the accepted ones to a replaceable
 * launcher or, with none installed, to the current device platform. OpenUrl runs the check first,
 * so a refused URL reaches neither handler. Both of its paths log only the shortened form that
 * Http::ForLog makes.
 */
#include "engine/platform/OpenUrl.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "engine/core/Log.h"
#include "engine/platform/DevicePlatform.h"
#include "engine/platform/Http.h"

namespace engine {
namespace {

// Holds the one launcher shared by SetUrlLauncher and OpenUrl; it is built on first use and empty
// until set.
std::function<bool(const std::string&)>& Launcher() {
    static std::function<bool(const std::string&)> launcher;
    return launcher;
}

std::string ForLog(const std::string& url) {
    return Http::ForLog(url);
}

// Only `s` is folded to lower case, so `prefix` must already be lower case.
bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

// In a grandchild, so no zombie is left behind.
bool LaunchWithXdgOpen(const std::string& url) {
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            const char* argv[] = {"xdg-open", url.c_str(), nullptr};
            execvp("xdg-open", const_cast<char* const*>(argv));
            _exit(127);
        }
        // The middle child exits at once, so the grandchild is orphaned and reaped by the system;
        // the exit code reports whether the second fork worked.
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait, which is then simply repeated.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string CheckOpenableUrl(const std::string& url) {
    for (char c : url) {
        unsigned char u = static_cast<unsigned char>(c);
        if (std::iscntrl(u) || u == ' ') return "the URL holds spaces or control characters";
    }
    if (StartsWithNoCase(url, "https://")) {
        size_t hostEnd = url.find_first_of("/?#", 8);
        if (hostEnd == 8 || url.size() == 8) return "the URL names no host";
        return {};
    }
    if (StartsWithNoCase(url, "market://")) {
        if (url.size() == 9) return "the store URL is empty";
        return {};
    }
    return "only https:// and market:// URLs are opened";
}

bool OpenUrl(const std::string& url) {
    std::string why = CheckOpenableUrl(url);
    if (!why.empty()) {
        Log::Warning(Str("open url refused (", why, "): ", ForLog(url)));
        return false;
    }
    Log::Info(Str("open url: ", ForLog(url)));
    bool ok = Launcher() ? Launcher()(url) : DevicePlatform::Current().LaunchUrl(url);
    if (!ok) Log::Warning(Str("open url: could not start the handler for ", ForLog(url)));
    return ok;
}

void SetUrlLauncher(std::function<bool(const std::string&)> launcher) {
    Launcher() = std::move(launcher);
}

}  // namespace engine
