#pragma once

#include "nxkit/core/JsonValue.h"

#include <string>
#include <string_view>

/// The lenient reader behind JsonValue::parse. Reads views of the text, so
/// long flat arrays cost no copies; nesting is capped at JsonValue::kMaxDepth.
class JsonReader {
public:
    /// The array or object the text holds; null for anything it does not accept.
    JsonValue parse(const std::string& text);

private:
    // Each reads from the front of `text` and leaves in it what follows the
    // value; false reports an error to the enclosing container.
    bool readValue(std::string_view& text, JsonValue& value);
    bool readString(std::string_view& text, JsonValue& value);
    bool readContainer(std::string_view& text, JsonValue& value);
    bool readScalar(std::string_view& text, JsonValue& value);

    // Bodies without their brackets; null when the body does not read.
    JsonValue readArray(std::string_view body);
    JsonValue readObject(std::string_view body);
    JsonValue readBody(char open, std::string_view body);

    int m_depth = 0;
    bool m_tooDeep = false;
};
