// Request heads through the playable server's parser and its Range reading; a
// parsed path never leaves the pack folder and a range never leaves the file.
#include "nxkit/playcanvas/ByteRange.h"
#include "nxkit/playcanvas/PlayableRequest.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// A head that fails to parse ends the run early. For an accepted one, the path is split at its
// slashes and checked piece by piece, then a Range header, if present, is resolved against several
// file sizes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string head(reinterpret_cast<const char*>(data), size);
    NX3::PlayCanvas::PlayableRequest request;
    if (!NX3::PlayCanvas::PlayableRequest::parse(head, request))
        return 0;
    if (request.path.find('\0') != std::string::npos || (!request.path.empty() && request.path.front() == '/'))
        std::abort();
    // "a/b" is cut at starts 0 and 2, and start 4 ends the loop. "a/" leaves an empty last
    // segment, which aborts; only a wholly empty path may have one.
    for (size_t start = 0; start <= request.path.size();) {
        size_t end = request.path.find('/', start);
        end = end == std::string::npos ? request.path.size() : end;
        const std::string segment = request.path.substr(start, end - start);
        if (segment == ".." || segment == "." || (segment.empty() && !request.path.empty()))
            std::abort();
        start = end + 1;
    }
    request.keepAlive();
    NX3::PlayCanvas::contentTypeForPath(request.path);
    if (const std::string* range = request.header("range")) {
        for (const uint64_t fileSize : {uint64_t(0), uint64_t(1), uint64_t(1000), uint64_t(1) << 40}) {
            const auto answer = NX3::PlayCanvas::ByteRange::fromHeader(*range, fileSize);
            // Testing start first keeps the subtraction from wrapping below zero. For 1000 bytes,
            // a start of 990 allows a length of at most 10.
            if (answer.kind != NX3::PlayCanvas::ByteRange::Kind::Unsatisfiable
                && (answer.start > fileSize || answer.length > fileSize - answer.start))
                std::abort();
        }
    }
    return 0;
}
