/*
 * Builds JSON values and writes them out as compact text. The numeric constructor and factories
 * fill the int, float and double fields together, so a number can be read as any of the three
 * whatever its kind. Writing passes one output string down a recursive walk that switches on kind
 * and appends to it, so call depth follows the nesting of the value. Parsing is handed to
 * JsonReader.
 */
#include "nxkit/core/JsonValue.h"

#include "nxkit/core/JsonReader.h"

#include <cmath>
#include <cstdio>

namespace {

// Truncates toward zero, saturating where an int cannot hold the number.
int32_t truncateToInt(double value)
{
    // NaN compares false with both bounds below and would reach the cast, which is undefined for
    // it.
    if (std::isnan(value))
        return 0;
    // Casting a double outside the int32_t range is undefined, so the bounds are tested first: 3e9
    // gives INT32_MAX, while -2.7 passes both tests and gives -2.
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

void writeEscaped(const std::string& text, std::string& out)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// "%f" with six decimals; JSON has no infinities or NaN, so those become null.
void writeNumber(double value, std::string& out)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Large enough for any finite double: the greatest has 309 digits before the point, so sign,
    // point and six decimals make 317 characters.
    char buffer[500];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    out += buffer;
}

void writeValue(const JsonValue& value, std::string& out)
{
    switch (value.kind) {
    case JsonValue::KindNull: out += "null"; break;
    case JsonValue::KindString: writeEscaped(value.stringValue, out); break;
    case JsonValue::KindInt: out += std::to_string(value.intValue); break;
    case JsonValue::KindFloat: writeNumber(value.floatValue, out); break;
    case JsonValue::KindDouble: writeNumber(value.doubleValue, out); break;
    case JsonValue::KindBool: out += value.boolValue ? "true" : "false"; break;
    case JsonValue::KindObject: {
        out += '{';
        bool first = true;
        // The map iterates in key order, so the same entries give the same text whatever order
        // they were added in.
        for (const auto& [key, child] : value.objectValue) {
            if (!first)
                out += ',';
            first = false;
            writeEscaped(key, out);
            out += ':';
            writeValue(child, out);
        }
        out += '}';
        break;
    }
    case JsonValue::KindArray: {
        out += '[';
        for (size_t i = 0; i < value.arrayValue.size(); ++i) {
            if (i > 0)
                out += ',';
            writeValue(value.arrayValue[i], out);
        }
        out += ']';
        break;
    }
    }
}

} // namespace

// The float field is rounded when the value needs more than 24 significant bits: 16777217 is held
// there as 16777216, while intValue and doubleValue stay exact.
JsonValue::JsonValue(int32_t value)
    : kind(KindInt)
    , intValue(value)
    , floatValue(static_cast<float>(value))
    , doubleValue(value)
{
}

JsonValue::JsonValue(const Object& object)
    : kind(KindObject)
    , objectValue(object)
{
}

JsonValue::JsonValue(const Array& array)
    : kind(KindArray)
    , arrayValue(array)
{
}

JsonValue JsonValue::fromString(const std::string& value)
{
    JsonValue result;
    result.kind = KindString;
    result.stringValue = value;
    return result;
}

JsonValue JsonValue::fromFloat(float value)
{
    JsonValue result;
    result.kind = KindFloat;
    result.floatValue = value;
    result.doubleValue = value;
    result.intValue = truncateToInt(value);
    return result;
}

JsonValue JsonValue::fromDouble(double value)
{
    JsonValue result;
    result.kind = KindDouble;
    result.doubleValue = value;
    result.floatValue = static_cast<float>(value);
    result.intValue = truncateToInt(value);
    return result;
}

JsonValue JsonValue::fromBool(bool value)
{
    JsonValue result;
    result.kind = KindBool;
    result.boolValue = value;
    return result;
}

JsonValue& JsonValue::operator[](const std::string& key)
{
    // otherwise entries added to a fresh value would never be written
    if (kind == KindNull)
        kind = KindObject;
    return objectValue[key];
}

const JsonValue& JsonValue::at(size_t index) const
{
    // Allocated once and never freed, so a returned reference to it stays valid even during static
    // destruction.
    static const JsonValue* const sharedNull = new JsonValue();
    return index < arrayValue.size() ? arrayValue[index] : *sharedNull;
}

std::string JsonValue::toString() const
{
    std::string out;
    writeValue(*this, out);
    return out;
}

JsonValue JsonValue::parse(const std::string& text)
{
    // A new reader for each call, so the depth count and the too-deep mark start fresh.
    return JsonReader().parse(text);
}
