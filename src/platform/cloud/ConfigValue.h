#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

// One value of the remote configuration, with where it came from. Readings follow the service
// we stand in for: a missing value reads as 0, false or empty text.
class ConfigValue {
public:
    enum class Source { kStatic, kDefault, kRemote };
    using Data = std::variant<std::monostate, bool, int64_t, double, std::string>;

    ConfigValue() = default;
    ConfigValue(Data data, Source source = Source::kDefault) : data_(std::move(data)), source_(source) {}
    static ConfigValue Int(int64_t value) { return ConfigValue(value); }
    static ConfigValue Bool(bool value) { return ConfigValue(value); }
    static ConfigValue Text(std::string value) { return ConfigValue(std::move(value)); }

    Source GetSource() const { return source_; }
    const Data& GetData() const { return data_; }
    ConfigValue WithSource(Source source) const { return ConfigValue(data_, source); }

    // A number truncated toward zero (saturated); a boolean as 0 or 1; text is not parsed (0).
    int64_t LongValue() const;
    bool BooleanValue() const;
    // Text as stored; a number or boolean as its JSON text.
    std::string StringValue() const;
    // A number; none for text, booleans and missing values (the caller then parses the text).
    std::optional<double> DoubleValue() const;

private:
    Data data_;
    Source source_ = Source::kStatic;
};
