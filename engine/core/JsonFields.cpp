/*
 * Fills typed fields from parsed JSON and writes them back through the same visitor interface. The
 * reader keeps a stack of frames, one for the root and one for each record or list element being
 * visited; Member looks a name up in the top frame and marks it as seen, and End reports the
 * members that were not asked for. A value that does not fit is counted by Problem and its field
 * is left alone. The writer mirrors this with a stack of pointers into its own root value. Object
 * references are only queued here, because their targets are resolved after reading.
 */
#include "engine/core/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

using nlohmann::json;

namespace {
// The article is part of the text, so messages read "expected a bool, found a string". Signed,
// unsigned and float values all reach the default case.
const char* KindName(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a bool";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        case json::value_t::discarded: return "nothing";
        default: return "a number";
    }
}

bool FitsInt32(const json& j) {
    // Expects an integer. The unsigned case goes first because a value above the int64_t range
    // would wrap when read as signed: 18446744073709551615 would become -1 and pass.
    if (j.is_number_unsigned())
        return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    int64_t x = j.get<int64_t>();
    return x >= std::numeric_limits<int32_t>::min() && x <= std::numeric_limits<int32_t>::max();
}

// Why a JSON number cannot go into a field of `limit` magnitude, or nullptr when it can.
const char* NumberProblem(const json& j, double limit) {
    double d = j.get<double>();
    if (!std::isfinite(d)) return "number is not finite";
    // ParseJson stores an overflowing number such as 1e999 as the largest double, which is finite.
    // For a double field the limit test below would let it through, since it equals the limit.
    if (IsOutOfRange(d)) return "number out of range";
    if (std::abs(d) > limit) return "number out of range for this field";
    return nullptr;
}
}  // namespace

JsonReader::JsonReader(const json& value, Context context, std::vector<PendingRef>* refs)
    : context_(std::move(context)), refs_(refs) {
    // The frame only points at the value, so the JSON must outlive the reader. The empty path
    // makes root fields appear as "speed", not ".speed".
    stack_.push_back({&value, "", {}});
}

void JsonReader::Begin() {
    // Reading goes on after this report. Member then finds no named member in the non-object, so
    // the fields keep their values without a further warning each.
    if (!stack_.back().value->is_object()) Problem(nullptr, Str("expected an object, found ", KindName(*stack_.back().value)));
}

void JsonReader::End() {
    const Frame& f = stack_.back();
    if (quiet_ || !f.value->is_object()) return;  // saved values may carry members from newer versions
    for (auto& [key, unused] : f.value->items()) {
        if (std::find(f.seen.begin(), f.seen.end(), key) != f.seen.end()) continue;
        // Ignored names count at the root only; the same name inside a nested record is still
        // reported.
        if (stack_.size() == 1 && std::find(ignored_.begin(), ignored_.end(), key) != ignored_.end()) continue;
        Problem(key.c_str(), "unknown field");
    }
}

void JsonReader::ReadRecord(RecordAccess& record) {
    Begin();
    record.Visit(*this);
    End();
}

const json* JsonReader::Member(const char* name) {
    Frame& f = stack_.back();
    // A null name means the frame's own value, which is how a plain list element is read.
    if (!name) return f.value;
    if (!f.value->is_object()) return nullptr;
    // Marked before the value is checked, so a member with a bad value is not reported a second
    // time as unknown.
    f.seen.emplace_back(name);
    auto it = f.value->find(name);
    if (it == f.value->end()) return nullptr;
    return &*it;
}

std::string JsonReader::FieldPath(const char* name) const {
    const std::string& base = stack_.back().path;
    if (!name) return base;
    // With base "items[2]" and name "size" this gives "items[2].size".
    return base.empty() ? std::string(name) : base + "." + name;
}

void JsonReader::Problem(const char* name, const std::string& what) {
    // Counted before the quiet check, so Problems() also works for callers that turned the
    // warnings off.
    ++problems_;
    if (quiet_) return;
    std::string line = context_.file;
    if (!context_.object.empty()) line += Str(": object '", context_.object, "'");
    if (!context_.component.empty()) line += Str(" component '", context_.component, "'");
    std::string field = FieldPath(name);
    if (!field.empty()) line += Str(" field '", field, "'");
    Log::Warning(Str(line, ": ", what));
}

void JsonReader::Value(const char* name, bool& v) {
    const json* j = Member(name);
    if (!j) return;
    if (j->is_boolean()) {
        v = j->get<bool>();
    } else {
        Problem(name, Str("expected a bool, found ", KindName(*j)));
    }
}

void JsonReader::Value(const char* name, int32_t& v) {
    const json* j = Member(name);
    if (!j) return;
    if (j->is_number_integer()) {
        if (!FitsInt32(*j)) {
            Problem(name, "integer out of range");
            return;
        }
        v = j->get<int32_t>();
    } else if (j->is_number_float() && std::floor(j->get<double>()) == j->get<double>()) {
        // A whole number written as a float is accepted: 3.0 gives 3, while 2.5 ends in the error
        // below. The range test must precede the cast, because casting a double outside the
        // int32_t range is undefined behaviour.
        double d = j->get<double>();
        if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) {
            Problem(name, "integer out of range");
            return;
        }
        v = static_cast<int32_t>(d);
    } else {
        Problem(name, Str("expected an integer, found ", KindName(*j)));
    }
}

void JsonReader::Value(const char* name, int64_t& v) {
    const json* j = Member(name);
    if (!j) return;
    // Stricter than the int32_t overload: 3.0 is refused here. The unsigned test catches values
    // such as 9223372036854775808, which would turn negative as int64_t.
    if (j->is_number_integer()) {
        if (j->is_number_unsigned() && j->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            Problem(name, "integer out of range");
            return;
        }
        v = j->get<int64_t>();
    } else {
        Problem(name, Str("expected an integer, found ", KindName(*j)));
    }
}

// The limit comes from the field's type, so 1e39 is fine for a double but refused for a float,
// where it would overflow.
template <class Number>
void JsonReader::ReadNumber(const char* name, Number& v) {
    const json* j = Member(name);
    if (!j) return;
    if (!j->is_number()) {
        Problem(name, Str("expected a number, found ", KindName(*j)));
    } else if (const char* problem = NumberProblem(*j, std::numeric_limits<Number>::max())) {
        Problem(name, problem);
    } else {
        v = j->get<Number>();
    }
}

void JsonReader::Value(const char* name, float& v) {
    ReadNumber(name, v);
}

void JsonReader::Value(const char* name, double& v) {
    ReadNumber(name, v);
}

void JsonReader::Value(const char* name, std::string& v) {
    const json* j = Member(name);
    if (!j) return;
    // The limit counts bytes, not characters, so non-ASCII UTF-8 text reaches it sooner. A string
    // of exactly MaxJsonStringBytes is accepted.
    if (!j->is_string()) {
        Problem(name, Str("expected a string, found ", KindName(*j)));
    } else if (const auto& s = j->get_ref<const std::string&>(); s.size() > MaxJsonStringBytes) {
        Problem(name,
                Str("string of ", s.size(), " bytes is longer than the ", MaxJsonStringBytes, "-byte limit"));
    } else {
        v = s;
    }
}

bool JsonReader::Numbers(const char* name, const json& j, float* out, size_t n) {
    // The length must match exactly; a longer list is refused, not cut.
    if (!j.is_array() || j.size() != n) {
        Problem(name, Str("expected a list of ", n, " numbers, found ", KindName(j)));
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            Problem(name, Str("expected a list of ", n, " numbers"));
            return false;
        }
        if (const char* problem = NumberProblem(j[i], std::numeric_limits<float>::max())) {
            Problem(name, Str(problem, " at [", i, "]"));
            return false;
        }
    }
    // Copied only after all entries passed, so a bad last number cannot leave a half-written
    // result.
    for (size_t i = 0; i < n; ++i) out[i] = j[i].get<float>();
    return true;
}

void JsonReader::Value(const char* name, glm::vec2& v) {
    const json* j = Member(name);
    // Left uninitialised on purpose of order: Numbers fills it before returning true, and v is
    // assigned only then.
    float f[2];
    if (j && Numbers(name, *j, f, 2)) v = {f[0], f[1]};
}

void JsonReader::Value(const char* name, glm::vec3& v) {
    const json* j = Member(name);
    float f[3];
    if (j && Numbers(name, *j, f, 3)) v = {f[0], f[1], f[2]};
}

void JsonReader::Value(const char* name, glm::vec4& v) {
    const json* j = Member(name);
    float f[4];
    if (j && Numbers(name, *j, f, 4)) v = {f[0], f[1], f[2], f[3]};
}

void JsonReader::Value(const char* name, glm::quat& v) {
    const json* j = Member(name);
    if (!j) return;
    float f[4];
    if (j->is_array() && j->size() == 4) {
        if (Numbers(name, *j, f, 4)) {
            // The list holds x, y, z, w, as JsonWriter writes it, while this constructor takes w
            // first.
            glm::quat q(f[3], f[0], f[1], f[2]);
            float len = glm::length(q);
            // Checked before the division below, which makes the rotation unit length: [0, 0, 0,
            // 2] has length 2 and becomes [0, 0, 0, 1].
            if (len < 1e-6f) {
                Problem(name, "rotation has zero length");
            } else {
                v = q / len;
            }
        }
    } else if (Numbers(name, *j, f, 3)) {
        // Three numbers are Euler angles. Lists of other lengths also come this way and are
        // reported by Numbers.
        v = Transform::EulerToQuat({f[0], f[1], f[2]});
    }
}

void JsonReader::Value(const char* name, Color& v) {
    const json* j = Member(name);
    if (!j) return;
    if (j->is_string()) {
        if (auto c = Color::Parse(j->get<std::string>())) {
            v = *c;
        } else {
            Problem(name, Str("not a colour (\"#RRGGBB\" or \"#RRGGBBAA\"): ", j->get<std::string>()));
        }
        return;
    }
    float f[4] = {1, 1, 1, 1};
    if (j->is_array() && j->size() == 3) {
        // Three numbers are an opaque colour: [1, 0, 0] gets alpha 1.
        if (Numbers(name, *j, f, 3)) v = {f[0], f[1], f[2], 1};
    } else if (Numbers(name, *j, f, 4)) {
        v = {f[0], f[1], f[2], f[3]};
    }
}

// Names are matched exactly, including case. An integer is taken without a lookup, which lets a
// value that JsonWriter::Enum wrote as a bare number be read back.
void JsonReader::Enum(const char* name, int& value, std::span<const EnumEntry> entries) {
    const json* j = Member(name);
    if (!j) return;
    if (j->is_string()) {
        std::string s = j->get<std::string>();
        for (const EnumEntry& e : entries) {
            if (s == e.name) {
                value = e.value;
                return;
            }
        }
        std::string known;
        for (const EnumEntry& e : entries) known += Str(known.empty() ? "" : ", ", e.name);
        Problem(name, Str("unknown value '", s, "' (one of: ", known, ")"));
    } else if (j->is_number_integer() && FitsInt32(*j)) {
        value = j->get<int>();
    } else {
        Problem(name, Str("expected a name, found ", KindName(*j)));
    }
}

void JsonReader::List(const char* name, ListAccess& list) {
    const json* j = Member(name);
    if (!j) return;
    if (!j->is_array()) {
        Problem(name, Str("expected a list, found ", KindName(*j)));
        return;
    }
    // Sized before the loop so that each index exists when VisitElement is called.
    list.Resize(j->size());
    std::string base = FieldPath(name);
    for (size_t i = 0; i < j->size(); ++i) {
        // The element gets its own frame, so its problems are located as "items[0]" or
        // "items[0].size".
        stack_.push_back({&(*j)[i], Str(base, "[", i, "]"), {}});
        list.VisitElement(i, *this);
        stack_.pop_back();
    }
}

void JsonReader::Record(const char* name, RecordAccess& record) {
    const json* j = Member(name);
    if (!j) return;
    if (!j->is_object()) {
        Problem(name, Str("expected an object, found ", KindName(*j)));
        return;
    }
    stack_.push_back({j, FieldPath(name), {}});
    record.Visit(*this);
    // Must run before the pop, because it compares the record's members with the names seen in the
    // top frame.
    End();
    stack_.pop_back();
}

void JsonReader::ObjectRef(const char* name, const ObjectRefAccess& ref) {
    const json* j = Member(name);
    // Null means no reference and is not a problem; the field is left as it is.
    if (!j || j->is_null()) return;
    if (!j->is_string() || j->get<std::string>().empty() || j->get<std::string>()[0] != '#') {
        Problem(name, "expected a reference \"#id\" or \"#id/Type\"");
        return;
    }
    if (!refs_) {
        Problem(name, "references to objects are not allowed here");
        return;
    }
    std::string where = context_.file;
    if (!context_.object.empty()) where += Str(": object '", context_.object, "'");
    if (!context_.component.empty()) where += Str(" component '", context_.component, "'");
    where += Str(" field '", FieldPath(name), "'");
    // The location is stored as finished text, because the frame stack that FieldPath uses has
    // moved on by the time the reference is resolved.
    refs_->push_back({ref, j->get<std::string>(), where});
}

void JsonReader::AssetRef(const char* name, const AssetRefAccess& ref) {
    const json* j = Member(name);
    if (!j || j->is_null()) return;
    if (!j->is_string()) {
        Problem(name, Str("expected an asset path \"@Path\", found ", KindName(*j)));
        return;
    }
    std::string path = j->get<std::string>();
    // The "@" is optional: "@Textures/rock" and "Textures/rock" load the same path. An empty path,
    // or "@" alone, leaves the field unchanged.
    if (!path.empty() && path[0] == '@') path.erase(0, 1);
    if (path.empty()) return;
    // Without a runtime nothing is loaded, and the path is reported as a missing asset.
    std::shared_ptr<Asset> asset = Runtime::Exists() ? Resources::LoadAny(path) : nullptr;
    if (!asset) {
        Problem(name, Str("no asset '", path, "'"));
        return;
    }
    // assign returns false when the asset does not suit the field's type.
    if (!ref.assign(ref.field, asset)) Problem(name, Str("asset '", path, "' has the wrong type"));
}

// --- writer ------------------------------------------------------------------------------

JsonWriter::JsonWriter() : root_(json::object()) { stack_.push_back(&root_); }

// With a name the value becomes a member of the top value; without one it replaces the top value,
// as for a plain list element.
void JsonWriter::Put(const char* name, json value) {
    json& top = *stack_.back();
    if (name) {
        top[name] = std::move(value);
    } else {
        top = std::move(value);
    }
}

void JsonWriter::Enum(const char* name, int& value, std::span<const EnumEntry> entries) {
    for (const EnumEntry& e : entries) {
        if (e.value == value) {
            Put(name, e.name);
            return;
        }
    }
    // A value without an entry is kept as a number instead of being lost.
    Put(name, value);
}

void JsonWriter::List(const char* name, ListAccess& list) {
    json& top = *stack_.back();
    json& arr = name ? top[name] : top;
    arr = json::array();
    // All slots are created before the first visit, so the array does not grow while stack_ points
    // into it.
    for (size_t i = 0; i < list.Size(); ++i) arr.push_back(nullptr);
    for (size_t i = 0; i < list.Size(); ++i) {
        stack_.push_back(&arr[i]);
        list.VisitElement(i, *this);
        stack_.pop_back();
    }
}

void JsonWriter::Record(const char* name, RecordAccess& record) {
    json& top = *stack_.back();
    json& obj = name ? top[name] : top;
    // Set first, so a record without fields is still written as {} and not null.
    obj = json::object();
    stack_.push_back(&obj);
    record.Visit(*this);
    stack_.pop_back();
}

// References are not saved. The reader skips the null, so the field keeps its value on loading.
void JsonWriter::ObjectRef(const char* name, const ObjectRefAccess&) { Put(name, nullptr); }

void JsonWriter::AssetRef(const char* name, const AssetRefAccess& ref) {
    std::shared_ptr<Asset> asset = ref.get(ref.field);
    // An asset without a path could not be loaded again by name, so it is written as null.
    if (asset && !asset->Path().empty()) {
        Put(name, "@" + asset->Path());
    } else {
        Put(name, nullptr);
    }
}

}  // namespace engine
