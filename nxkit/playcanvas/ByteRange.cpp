/*
 * Turns the value of an HTTP Range header into an offset and a length within a file, and picks a
 * content type from a path's extension. A header that cannot be parsed gives the whole file, while
 * a well-formed range that covers no byte of the file gives Unsatisfiable.
 */
#include "nxkit/playcanvas/ByteRange.h"

#include "nxkit/core/StringHelpers.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>

namespace NX3::PlayCanvas {

namespace {

    // Text of nothing but spaces and tabs becomes empty, which fromHeader then treats as a number
    // left out.
    std::string trimmed(const std::string& text)
    {
        const size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos) {
            return {};
        }
        return text.substr(first, text.find_last_not_of(" \t") - first + 1);
    }

    /// Digits only; empty or too large for 64 bits is no number.
    std::optional<uint64_t> parseNumber(const std::string& text)
    {
        // Nineteen nines are still below the 64-bit maximum of 18446744073709551615, so the loop
        // cannot overflow. Leading zeros count towards the limit.
        if (text.empty() || text.size() > 19) {
            return std::nullopt;
        }
        uint64_t value = 0;
        for (const char c : text) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            value = value * 10 + static_cast<uint64_t>(c - '0');
        }
        return value;
    }

    // The classic locale keeps the result independent of the process's global locale.
    std::string lowerCase(const std::string& text)
    {
        return StringHelpers::toLower(text, std::locale::classic());
    }

} // namespace

ByteRange ByteRange::fromHeader(const std::string& value, uint64_t fileSize)
{
    const ByteRange whole {Kind::Whole, 0, fileSize};
    const size_t equals = value.find('=');
    if (equals == std::string::npos || lowerCase(trimmed(value.substr(0, equals))) != "bytes") {
        return whole;
    }
    const std::string spec = trimmed(value.substr(equals + 1));
    const size_t dash = spec.find('-');
    // several ranges would need a multipart answer; the whole file is allowed instead
    if (dash == std::string::npos || spec.find(',') != std::string::npos) {
        return whole;
    }
    const std::string first = trimmed(spec.substr(0, dash));
    const std::string last = trimmed(spec.substr(dash + 1));
    // No start means the last bytes of the file: of 1000 bytes, "bytes=-200" gives offset 800 and
    // length 200, and "bytes=-5000" is cut to all 1000. A lone "-" has no number either and gives
    // the whole file.
    if (first.empty()) {
        const std::optional<uint64_t> suffix = parseNumber(last);
        if (!suffix) {
            return whole;
        }
        if (*suffix == 0 || fileSize == 0) {
            return {Kind::Unsatisfiable, 0, 0};
        }
        const uint64_t length = std::min(*suffix, fileSize);
        return {Kind::Partial, fileSize - length, length};
    }
    const std::optional<uint64_t> start = parseNumber(first);
    // An open end becomes the largest number and is clamped below: "bytes=500-" of 1000 bytes ends
    // at 999, with length 500.
    const std::optional<uint64_t> end = last.empty() ? std::optional<uint64_t>(std::numeric_limits<uint64_t>::max()) : parseNumber(last);
    if (!start || !end || *end < *start) {
        return whole;
    }
    // Also catches an empty file, for which fileSize - 1 below would wrap around.
    if (*start >= fileSize) {
        return {Kind::Unsatisfiable, 0, 0};
    }
    const uint64_t clampedEnd = std::min(*end, fileSize - 1);
    // Both ends are inclusive, hence the added one: "bytes=0-99" is 100 bytes.
    return {Kind::Partial, *start, clampedEnd - *start + 1};
}

std::string contentTypeForPath(const std::string& path)
{
    struct Type {
        const char* extension = nullptr;
        const char* type = nullptr;
    };
    static const Type kTypes[] = {
        {"html", "text/html"},
        {"htm", "text/html"},
        {"js", "application/javascript"},
        {"css", "text/css"},
        {"json", "application/json"},
        {"txt", "text/plain"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},
        {"webp", "image/webp"},
        {"svg", "image/svg+xml"},
        {"mp4", "video/mp4"},
        {"webm", "video/webm"},
        {"mp3", "audio/mpeg"},
        {"ogg", "audio/ogg"},
        {"wav", "audio/wav"},
        {"wasm", "application/wasm"},
    };
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder name, as in "a.b/file", and is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return "application/octet-stream";
    }
    const std::string extension = lowerCase(path.substr(dot + 1));
    for (const Type& entry : kTypes) {
        if (extension == entry.extension) {
            return entry.type;
        }
    }
    return "application/octet-stream";
}

} // namespace NX3::PlayCanvas
