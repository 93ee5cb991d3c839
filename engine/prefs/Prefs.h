#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// Game code's way to the preferences: static calls that forward to the current store. The
// application opens the store, sets it here and flushes it at the end of every frame.
// With no store set, Gets return their default and changes are dropped (logged once).
class Prefs {
public:
    // `store` is not owned and must outlive its use here; nullptr detaches.
    static void SetStore(PrefsStore* store);
    static PrefsStore* Store();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static PrefKind Kind(std::string_view key);

    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes queued changes now. Rarely needed: the application flushes at the end of every frame.
    static bool Flush();
    // Why progress is not being saved right now, or "" (see PrefsStore::SaveProblem).
    static std::string SaveProblem();
    // Whether progress is not being saved right now; cheap enough for every frame.
    static bool SavingFails();
};

}  // namespace engine
