/*
 * Forwards static calls to one process-wide store pointer and supplies the answer itself when none
 * is set. Reads then quietly give the caller's default or an empty result, while changes go
 * through Writable, which warns.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// A plain pointer without a lock: replacing the store must not overlap with calls from another
// thread.
PrefsStore* current = nullptr;

// The store to write to, or nullptr after warning (once per process) that the change is lost.
PrefsStore* Writable() {
    if (!current) Log::WarningOnce("prefs.no-store", "Prefs: no store is set; changes are not kept");
    return current;
}

}  // namespace

void Prefs::SetStore(PrefsStore* store) {
    // The previous store is neither flushed nor destroyed here; that stays with its owner.
    current = store;
}
PrefsStore* Prefs::Store() {
    return current;
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
    return current ? current->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return current ? current->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return current ? current->GetString(key, defaultValue) : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    return current && current->HasKey(key);
}

PrefKind Prefs::Kind(std::string_view key) {
    return current ? current->Kind(key) : PrefKind::None;
}

void Prefs::SetInt(std::string_view key, int32_t value) {
    if (PrefsStore* store = Writable()) store->SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (PrefsStore* store = Writable()) store->SetFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (PrefsStore* store = Writable()) store->SetString(key, value);
}

void Prefs::DeleteKey(std::string_view key) {
    if (PrefsStore* store = Writable()) store->DeleteKey(key);
}

void Prefs::DeleteAll() {
    if (PrefsStore* store = Writable()) store->DeleteAll();
}

bool Prefs::Flush() {
    // Without a store nothing is queued, so this counts as success.
    return current ? current->Flush() : true;
}

bool Prefs::SavingFails() {
    // Tests the store's own string by reference, where SaveProblem below returns a copy.
    return current && !current->SaveProblem().empty();
}

std::string Prefs::SaveProblem() {
    return current ? current->SaveProblem() : std::string();
}

}  // namespace engine
