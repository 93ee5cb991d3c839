#pragma once

// Reading and writing authored fields as JSON. Internal to the engine's loaders (it exposes
// nlohmann::json); game code uses Resources and ToJson/FromJson in JsonRecord.h.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

// A reference to an object of the same file, recorded while reading and resolved at the end.
struct PendingRef {
    ObjectRefAccess access;
    std::string ref;    // "#id" or "#id/TypeName"
    std::string where;  // for messages: "<file>: object '<o>' component '<c>' field '<f>'"
};

// Fills fields from a JSON object. Every problem (wrong kind, unknown member, dangling asset)
// is logged once as a warning naming the file, object, component and field, and the field keeps
// its default. Unknown members of the visited objects are reported too.
class JsonReader final : public FieldVisitor {
public:
    struct Context {
        std::string file;
        std::string object;
        std::string component;
    };
    // `refs` may be null when references to objects are not allowed (records, saved values).
    JsonReader(const nlohmann::json& value, Context context, std::vector<PendingRef>* refs);

    // Reads a whole record from the root value (which must be an object).
    void ReadRecord(RecordAccess& record);
    // Reads through a callback; unknown members of the root object are reported afterwards.
    template <class Fn>
    void ReadWith(Fn&& visit) {
        Begin();
        visit(static_cast<FieldVisitor&>(*this));
        End();
    }
    int Problems() const { return problems_; }
    // Member names that the reader itself handles (not reported as unknown).
    void IgnoreMembers(std::vector<std::string> names) { ignored_ = std::move(names); }
    // Report problems as warnings (default) or collect silently (for saved values).
    void SetQuiet(bool quiet) { quiet_ = quiet; }

    void Value(const char* name, bool& v) override;
    void Value(const char* name, int32_t& v) override;
    void Value(const char* name, int64_t& v) override;
    void Value(const char* name, float& v) override;
    void Value(const char* name, double& v) override;
    void Value(const char* name, std::string& v) override;
    void Value(const char* name, glm::vec2& v) override;
    void Value(const char* name, glm::vec3& v) override;
    void Value(const char* name, glm::vec4& v) override;
    void Value(const char* name, glm::quat& v) override;
    void Value(const char* name, Color& v) override;
    void Enum(const char* name, int& value, std::span<const EnumEntry> entries) override;
    void List(const char* name, ListAccess& list) override;
    void Record(const char* name, RecordAccess& record) override;
    void ObjectRef(const char* name, const ObjectRefAccess& ref) override;
    void AssetRef(const char* name, const AssetRefAccess& ref) override;

private:
    struct Frame {
        const nlohmann::json* value;
        std::string path;
        std::vector<std::string> seen;
    };
    const nlohmann::json* Member(const char* name);
    std::string FieldPath(const char* name) const;
    void Problem(const char* name, const std::string& what);
    bool Numbers(const char* name, const nlohmann::json& j, float* out, size_t n);
    // A float or double field: refused when not a finite number within the type's range.
    template <class Number>
    void ReadNumber(const char* name, Number& v);
    void Begin();
    void End();

    Context context_;
    std::vector<PendingRef>* refs_;
    std::vector<Frame> stack_;
    std::vector<std::string> ignored_;
    int problems_ = 0;
    bool quiet_ = false;
};

// Writes fields to a JSON object (the inverse of JsonReader for plain records).
class JsonWriter final : public FieldVisitor {
public:
    JsonWriter();
    nlohmann::json& Result() { return root_; }

    void Value(const char* name, bool& v) override { Put(name, v); }
    void Value(const char* name, int32_t& v) override { Put(name, v); }
    void Value(const char* name, int64_t& v) override { Put(name, v); }
    void Value(const char* name, float& v) override { Put(name, v); }
    void Value(const char* name, double& v) override { Put(name, v); }
    void Value(const char* name, std::string& v) override { Put(name, v); }
    void Value(const char* name, glm::vec2& v) override { Put(name, nlohmann::json::array({v.x, v.y})); }
    void Value(const char* name, glm::vec3& v) override { Put(name, nlohmann::json::array({v.x, v.y, v.z})); }
    void Value(const char* name, glm::vec4& v) override {
        Put(name, nlohmann::json::array({v.x, v.y, v.z, v.w}));
    }
    void Value(const char* name, glm::quat& v) override {
        Put(name, nlohmann::json::array({v.x, v.y, v.z, v.w}));
    }
    void Value(const char* name, Color& v) override { Put(name, "#" + v.ToHexRGBA()); }
    void Enum(const char* name, int& value, std::span<const EnumEntry> entries) override;
    void List(const char* name, ListAccess& list) override;
    void Record(const char* name, RecordAccess& record) override;
    void ObjectRef(const char* name, const ObjectRefAccess& ref) override;
    void AssetRef(const char* name, const AssetRefAccess& ref) override;

private:
    void Put(const char* name, nlohmann::json value);
    nlohmann::json root_;
    std::vector<nlohmann::json*> stack_;
};

}  // namespace engine
