#pragma once

#include <string>
#include <string_view>

#include "engine/core/Fields.h"

namespace engine {

// A JSON serialiser for plain records (anything with a Fields(FieldVisitor&) member).
std::string RecordToJson(RecordAccess& record);
// Fills the record from JSON text; false (record untouched where unreadable) on malformed text
// or a value of the wrong kind. Never logs: saved values are checked by their callers.
bool RecordFromJson(std::string_view text, RecordAccess& record);

template <class T>
std::string ToJson(T& record) {
    NestedAccess<T> access(record);
    return RecordToJson(access);
}

template <class T>
bool FromJson(std::string_view text, T& record) {
    NestedAccess<T> access(record);
    return RecordFromJson(text, access);
}

}  // namespace engine
