#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "support/TestWorld.h"

namespace e2e {

// Runs the real program (beside this test executable) headless on the source assets, with an
// input script, in a fresh data folder; then reads back what it saved and logged.
class ScriptedRun {
public:
    // `script` is relative to the source tree; `seconds` is simulated time.
    int Run(const std::string& script, double seconds, const std::string& extra = "") {
        return std::system(Command(script, seconds, extra).c_str());
    }

    // A saved game to start from: writes int values into the data folder's store before Run (a
    // run that tests a later room starts there instead of replaying the rooms before it).
    void Seed(const std::vector<std::pair<std::string, int>>& values) {
        auto store = engine::PrefsStore::Open(data_.File("prefs.db"));
        for (const auto& [key, value] : values) store->SetInt(key, value);
    }

    // Starts the same run in the background and returns its process id (the program itself, so
    // signals reach it); -1 when it cannot be started.
    pid_t Spawn(const std::string& script, double seconds, const std::string& extra = "") {
        const std::string command = "exec " + Command(script, seconds, extra);
        pid_t pid = fork();
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    // The saved values: key → value.
    nlohmann::json Prefs() const {
        nlohmann::json dump = Dump("prefs");
        nlohmann::json values = nlohmann::json::object();
        for (auto& [key, entry] : dump.items()) values[key] = entry.value("value", nlohmann::json());
        return values;
    }
    // The analytics events in the order they were logged: {"name", "params": [[key, value]...]}.
    std::vector<nlohmann::json> Events() const {
        nlohmann::json dump = Dump("analytics");
        std::vector<nlohmann::json> events;
        for (const char* list : {"delivered", "pending"})
            for (const auto& e : dump.value(list, nlohmann::json::array())) events.push_back(e);
        return events;
    }
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : Events())
            if (e.value("name", "") == name) out.push_back(e);
        return out;
    }
    std::string LogPath() const { return data_.File("run.log"); }
    // What the run logged.
    std::string Log() const {
        std::ifstream in(LogPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A saved int value, 0 when it is not saved.
    static int SavedInt(const nlohmann::json& prefs, const std::string& key) {
        return prefs.contains(key) && prefs[key].is_number() ? prefs[key].get<int>() : 0;
    }
    // A "reach_room" event was logged for `roomId`.
    bool Reached(const std::string& roomId) const {
        for (const auto& e : Events("reach_room"))
            for (const auto& p : e.value("params", nlohmann::json::array()))
                if (p.value("name", "") == "room_id" && p.value("value", "") == roomId) return true;
        return false;
    }
    // The program flag that starts the session in a room (and its world) instead of world 0's
    // saved one, so a script about one room starts there.
    static std::string StartIn(const std::string& roomId) { return "--config start_room=" + roomId; }
    const std::string& DataDir() const { return data_.Path(); }

    // Runs the program with `arguments` and returns its exit code (128 + N when signal N ended
    // it); `output`, when given, gets what it printed on stdout and stderr.
    static int Execute(const std::string& arguments, std::string* output = nullptr) {
        std::string text;
        int status = -1;
        if (FILE* pipe = popen((Launcher() + " " + arguments + " 2>&1").c_str(), "r")) {
            char buffer[4096];
            size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
            status = pclose(pipe);
        }
        if (output) *output = text;
        if (status == -1) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    static std::string Quote(const std::string& s) { return "'" + s + "'"; }

private:
    std::string Command(const std::string& script, double seconds, const std::string& extra) const {
        return Launcher() + " --headless --seed 1 --data-dir " + Quote(data_.Path()) + " --assets " +
               Quote(std::string(PARKOUR_SOURCE_DIR) + "/assets") + " --input-script " +
               Quote(std::string(PARKOUR_SOURCE_DIR) + "/" + script) + " --seconds " + std::to_string(seconds) +
               " --log " + Quote(LogPath()) + " " + extra + " > /dev/null 2>&1";
    }
    // The program, run through the emulator in a cross build (scripts/check-arm64).
    static std::string Launcher() {
        std::string emulator = PARKOUR_TEST_EMULATOR;
        return (emulator.empty() ? "" : Quote(emulator) + " ") + Quote(Program());
    }
    static std::string Program() {
        std::error_code ec;
        return (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "parkour").string();
    }
    nlohmann::json Dump(const std::string& what) const {
        std::string command = Launcher() + " " + what + " dump --data-dir " + Quote(data_.Path());
        std::string text;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
            pclose(pipe);
        }
        nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << what << " dump is not JSON: " << text.substr(0, 200);
        return parsed.is_discarded() ? nlohmann::json::object() : parsed;
    }

    testing_support::TempDir data_;
};

}  // namespace e2e
