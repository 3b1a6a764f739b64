#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// A small self-contained JSON value, copied by value, with its own writer and
/// a lenient reader. Every value carries all fields; `kind` says which count.
class JsonValue {
public:
    enum Kind : int32_t {
        KindNull = 0,
        KindString = 1,
        KindInt = 2,
        KindFloat = 3,
        KindDouble = 4,
        KindObject = 5,
        KindArray = 6,
        KindBool = 7,
    };

    /// Nesting deeper than this is not read: the whole text reads as null.
    static constexpr int kMaxDepth = 256;

    using Object = std::map<std::string, JsonValue>;
    using Array = std::vector<JsonValue>;

    JsonValue() = default;
    JsonValue(int32_t value);
    JsonValue(const Object& object);
    JsonValue(const Array& array);

    static JsonValue fromString(const std::string& value);
    static JsonValue fromFloat(float value);
    static JsonValue fromDouble(double value);
    static JsonValue fromBool(bool value);

    /// The value under the key, inserted as null when absent; a null value becomes an object first.
    JsonValue& operator[](const std::string& key);
    /// The element, or a shared null value when the index is out of range.
    const JsonValue& at(size_t index) const;
    size_t size() const { return arrayValue.size(); }
    int32_t getInt() const { return intValue; }

    Object::iterator begin() { return objectValue.begin(); }
    Object::iterator end() { return objectValue.end(); }
    Object::const_iterator begin() const { return objectValue.begin(); }
    Object::const_iterator end() const { return objectValue.end(); }

    /// JSON text without white space; strings and keys are escaped so the text reads back.
    std::string toString() const;
    /// The array or object the text holds; null for anything else or anything it cannot read.
    static JsonValue parse(const std::string& text);

    Kind kind = KindNull;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    double doubleValue = 0.0;
    std::string stringValue;
    Object objectValue;
    Array arrayValue;
    bool boolValue = false;
};
