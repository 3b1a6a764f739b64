#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace NX3 {

/// One value of the property store: null, bool, 64-bit integer, double, UTF-8
/// string, array or dictionary. Numbers read across their kinds the way the
/// user defaults do (a bool reads as 0 or 1, a double is truncated).
class PropertyValue {
public:
    enum class Type { Null, Bool, Int64, Double, String, Array, Dictionary };
    using Array = std::vector<PropertyValue>;
    using Dictionary = std::map<std::string, PropertyValue>;

    PropertyValue() = default;
    explicit PropertyValue(bool value) : m_value(value) {}
    explicit PropertyValue(int64_t value) : m_value(value) {}
    explicit PropertyValue(double value) : m_value(value) {}
    explicit PropertyValue(std::string value) : m_value(std::move(value)) {}
    /// Keeps a literal a string (it would otherwise convert to bool).
    explicit PropertyValue(const char* value) : m_value(std::string(value)) {}
    explicit PropertyValue(Array value) : m_value(std::move(value)) {}
    explicit PropertyValue(Dictionary value) : m_value(std::move(value)) {}

    Type type() const { return static_cast<Type>(m_value.index()); }
    /// "null", "bool", "int64", "double", "string", "array" or "dictionary".
    const char* typeName() const;
    bool isNull() const { return type() == Type::Null; }
    /// Bool, Int64 or Double.
    bool isNumber() const;

    /// Numbers only; false for anything else.
    bool boolValue() const;
    /// Numbers only; 0 for anything else. Doubles are truncated and clamped to the int64 range.
    int64_t int64Value() const;
    /// Numbers only; 0 for anything else.
    double doubleValue() const;

    /// Null unless the value is of that kind.
    const std::string* stringValue() const { return std::get_if<std::string>(&m_value); }
    const Array* arrayValue() const { return std::get_if<Array>(&m_value); }
    const Dictionary* dictionaryValue() const { return std::get_if<Dictionary>(&m_value); }

    bool operator==(const PropertyValue& other) const { return m_value == other.m_value; }

private:
    // the order follows Type
    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Dictionary> m_value;
};

} // namespace NX3
