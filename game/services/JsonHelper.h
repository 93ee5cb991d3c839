#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/JsonRecord.h"

// Reads a bare JSON array into typed elements.
class JsonHelper {
public:
    // The elements of the JSON array `json` (T: a plain value or a record with Fields); empty
    // when the text is not such an array.
    template <class T>
    static std::vector<T> getJsonArray(std::string_view json);

private:
    template <class T>
    struct Wrapper {
        std::vector<T> array;
        void Fields(engine::FieldVisitor& v) { v("array", array); }
    };
};

template <class T>
std::vector<T> JsonHelper::getJsonArray(std::string_view json) {
    std::string text;
    text.reserve(json.size() + 12);
    text.append("{\"array\":").append(json).append("}");
    Wrapper<T> wrapper;
    if (!engine::FromJson(text, wrapper)) return {};
    return std::move(wrapper.array);
}
