#pragma once

#include <cstdint>
#include <string>

namespace NX3::PlayCanvas {

/// What a "Range" header asks of a file, read as HTTP/1.1 says.
struct ByteRange {
    enum class Kind : int32_t {
        /// No usable range: the whole file, status 200.
        Whole = 0,
        /// One range inside the file, status 206.
        Partial = 1,
        /// Status 416 with "bytes */size".
        Unsatisfiable = 2,
    };

    Kind kind = Kind::Whole;
    uint64_t start = 0;
    uint64_t length = 0;

    /// A value in another unit, several ranges or one that does not parse
    /// give the whole file; a suffix range is the last bytes.
    static ByteRange fromHeader(const std::string& value, uint64_t fileSize);
};

/// The media type of a ranged answer, by the path's extension; application/octet-stream otherwise.
std::string contentTypeForPath(const std::string& path);

} // namespace NX3::PlayCanvas
