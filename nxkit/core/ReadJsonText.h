#pragma once

#include <json/reader.h>

#include <cstddef>
#include <string>

namespace NX3 {

/// What one text may hold, whoever reads it.
struct JsonTextLimits {
    static constexpr size_t kMaxBytes = 16 * 1024 * 1024;
    /// Each value counts (an item, a member's value, a container): a byte or two
    /// of text each, but tens of bytes in memory.
    static constexpr size_t kMaxValues = size_t{1} << 18;
    /// The reader's own stack limit stands when it is lower.
    static constexpr int kMaxDepth = 256;
};

/// Parses stored or downloaded text with a reader made by `builder`. jsoncpp throws,
/// instead of failing, on nesting beyond its stack limit; that counts as an error too.
/// A text over one of JsonTextLimits is refused before it is parsed. False on any
/// error, with the reason (the reader's message, or the limit passed) in `errors` on one line.
bool readJsonText(const Json::CharReaderBuilder& builder, const std::string& text, Json::Value& root, std::string& errors);

} // namespace NX3
