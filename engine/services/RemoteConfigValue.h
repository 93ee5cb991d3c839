#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Where a remote-configuration value came from.
enum class RemoteValueSource {
    Static,   // the key is unknown: the value is empty
    Default,  // from SetDefaults
    Remote,   // from an activated fetch
};

enum class RemoteValueType { String, Bool, Int64, Double };

// One remote-configuration value: text, read as the type the caller wants.
//  - Bool: "true", "1", "yes", "on" / "false", "0", "no", "off" (any letter case);
//  - Int64: base-10 digits with an optional sign, in range, nothing else;
//  - Double: a finite decimal or exponent number (no hex, no "nan"/"inf"), nothing else.
// A read that does not convert returns false, 0 or 0.0; ConvertsTo tells the cases apart.
class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    RemoteConfigValue(std::string text, RemoteValueSource source) : text_(std::move(text)), source_(source) {}

    const std::string& AsString() const { return text_; }
    bool AsBool() const;
    int64_t AsInt64() const;
    double AsDouble() const;
    bool ConvertsTo(RemoteValueType type) const;
    RemoteValueSource Source() const { return source_; }

private:
    std::string text_;
    RemoteValueSource source_ = RemoteValueSource::Static;
};

}  // namespace engine
