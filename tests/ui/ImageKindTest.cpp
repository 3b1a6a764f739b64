/*
 * Feeds short byte sequences to classifyImageData() and checks the format it reports. Accepted
 * signatures stand next to near misses, because a partial match has to count as unknown.
 */
#include "nxkit/ui/ImageKind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> bytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> withTagAt(size_t offset, const std::string& tag)
{
    // Four zero bytes follow the tag, so the buffer does not end with it: offset 44 gives 44 + 4 +
    // 4 = 52 bytes.
    std::vector<uint8_t> bytes(offset + tag.size() + 4, 0);
    std::copy(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return bytes;
}

} // namespace

TEST(ImageKind, ClassifiesByTheWholeSignature)
{
    // The explicit length of 16 keeps the zero bytes of the size field; without it the string
    // would end after five bytes.
    std::vector<uint8_t> webp = bytesOf(std::string("RIFF\x10\0\0\0WEBPVP8 ", 16));
    std::vector<uint8_t> riffOnly = bytesOf(std::string("RIFF\x10\0\0\0WAVEfmt ", 16));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        ImageKind kind;
    };
    // The PNG signature is eight bytes long, and the cut case supplies seven. For JPEG the fourth
    // byte decides, for the raw kinds the byte after 0xBD does. A lone 0xBD therefore needs a
    // length check before that second byte is read.
    const Case kCases[] = {
        {"png", bytesOf("\x89PNG\r\n\x1A\n...."), ImageKind::PNG},
        {"png signature cut short", bytesOf("\x89PNG\r\n\x1A"), ImageKind::UNKNOWN},
        {"png with a wrong last byte", bytesOf("\x89PNG\r\n\x1A\r"), ImageKind::UNKNOWN},
        {"jpeg jfif", bytesOf("\xFF\xD8\xFF\xE0"), ImageKind::JPEG},
        {"jpeg exif", bytesOf("\xFF\xD8\xFF\xE1"), ImageKind::JPEG},
        {"jpeg spiff", bytesOf("\xFF\xD8\xFF\xE8"), ImageKind::JPEG},
        {"jpeg raw tables", bytesOf("\xFF\xD8\xFF\xDB"), ImageKind::JPEG},
        {"jpeg with another marker", bytesOf("\xFF\xD8\xFF\xC0"), ImageKind::UNKNOWN},
        {"zlib raw", bytesOf("\xBD\x07 rest"), ImageKind::RAW_ZLIB},
        {"zstd raw", bytesOf("\xBD\x08 rest"), ImageKind::RAW_ZSTD},
        {"raw with another compression", bytesOf("\xBD\x09 rest"), ImageKind::UNKNOWN},
        {"dds", bytesOf("DDS |..."), ImageKind::DDS},
        {"pvr tag at 44", withTagAt(44, "PVR!"), ImageKind::PVR},
        {"pvr tag elsewhere", withTagAt(40, "PVR!"), ImageKind::UNKNOWN},
        {"webp", webp, ImageKind::WEBP},
        {"riff without webp", riffOnly, ImageKind::UNKNOWN},
        {"text", bytesOf("candy on a rope"), ImageKind::UNKNOWN},
        {"one byte", bytesOf("\xBD"), ImageKind::UNKNOWN},
        {"empty", {}, ImageKind::UNKNOWN},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(classifyImageData(c.bytes.data(), c.bytes.size()), c.kind);
    }
}
