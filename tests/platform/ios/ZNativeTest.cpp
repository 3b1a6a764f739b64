/*
 * Checks how ZNative tells image formats apart, judges image headers, reads files and zip entries,
 * and builds a multipart upload body. The helpers at the top build small byte strings, and dataOf
 * turns them into the ZData that the calls take. The tests release none of the ZData and ZString
 * objects they create, and the shared autorelease pool is drained after each test. Most tests walk
 * a table of cases that pairs input bytes with the expected answer.
 */
#include "nxkit/platform/ios/ZNative.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/core/TestZip.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Takes the length from the string, so a literal with a zero byte inside must come as
// std::string(text, length); a plain literal would end at its first zero.
Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Fills up with zero bytes to exactly total. A total below the head's length would cut the head
// off instead.
Bytes withPadding(std::string head, size_t total)
{
    head.resize(total, '\0');
    return bytesOf(head);
}

// Builds 33 bytes: the 8-byte signature, the IHDR length and name, width, a fixed height of 16,
// depth, colour type and 7 zero bytes. Just the low 16 bits of width are written. The checksum
// stays zero, so the cases expected to be valid also show that isValidImageData does not verify
// it.
Bytes pngHeader(uint32_t width, uint8_t depth, uint8_t colour)
{
    std::string png("\x89PNG\r\n\x1A\n", 8);
    png += std::string("\0\0\0\x0DIHDR", 8);
    png += std::string("\0\0", 2) + char(width >> 8) + char(width & 0xFF);
    png += std::string("\0\0\0\x10", 4);
    png += char(depth);
    png += char(colour);
    png += std::string(7, '\0'); // compression, filter, interlace, CRC
    return bytesOf(png);
}

// The RIFF size counts what follows the first 8 bytes, so a consistent file has total = riffSize +
// 8, as in 12 and 20 or 20 and 28. The size is stored lowest byte first.
Bytes webp(uint32_t riffSize, const char* chunk, size_t total)
{
    std::string bytes = "RIFF";
    for (int shift = 0; shift < 32; shift += 8)
        bytes += char((riffSize >> shift) & 0xFF);
    bytes += "WEBP";
    bytes += chunk;
    return withPadding(bytes, total);
}

ZData* dataOf(const Bytes& bytes)
{
    return ZData::createWithBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
}

class ZNativeTest : public ::testing::Test {
protected:
    void TearDown() override { ZAutoreleasePool::drain(ZAutoreleasePool::shared()); }
};

} // namespace

// RawZlib is the fallback: short, unknown and empty input all end there, so a cut signature must
// never count as a match. A PVR needs 48 bytes, since its 4-byte mark starts at offset 44. For
// JPEG the fourth byte decides as well: E0, E1, E8 and DB pass, C0 does not.
TEST_F(ZNativeTest, ClassifiesOnlyWhenTheDataHoldsTheWholeSignature)
{
    struct Case {
        const char* name;
        Bytes bytes;
        int kind;
    };
    const Case cases[] = {
        {"png", bytesOf(std::string("\x89PNG\r\n\x1A\n", 8)), ZNative::Png},
        {"png cut short", bytesOf(std::string("\x89PNG\r\n\x1A", 7)), ZNative::RawZlib},
        {"jpeg E0", bytesOf("\xFF\xD8\xFF\xE0"), ZNative::Jpeg},
        {"jpeg E1", bytesOf("\xFF\xD8\xFF\xE1"), ZNative::Jpeg},
        {"jpeg E8", bytesOf("\xFF\xD8\xFF\xE8"), ZNative::Jpeg},
        {"jpeg DB", bytesOf("\xFF\xD8\xFF\xDB"), ZNative::Jpeg},
        {"jpeg with another marker", bytesOf("\xFF\xD8\xFF\xC0"), ZNative::RawZlib},
        {"jpeg cut short", bytesOf("\xFF\xD8\xFF"), ZNative::RawZlib},
        {"zlib raw", bytesOf("\xBD\x07"), ZNative::RawZlib},
        {"zstd raw", bytesOf("\xBD\x08"), ZNative::RawZstd},
        {"zstd cut short", bytesOf("\xBD"), ZNative::RawZlib},
        {"dds", bytesOf("DDS "), ZNative::Dds},
        {"pvr at 44", withPadding(std::string(44, 'x').append("PVR!"), 48), ZNative::Pvr},
        {"pvr cut short", bytesOf(std::string(44, 'x').append("PVR")), ZNative::RawZlib},
        {"webp", bytesOf(std::string("RIFF\0\0\0\0WEBP", 12)), ZNative::WebP},
        {"riff without webp", bytesOf(std::string("RIFF\0\0\0\0WAVE", 12)), ZNative::RawZlib},
        {"webp cut short", bytesOf(std::string("RIFF\0\0\0\0WEB", 11)), ZNative::RawZlib},
        {"empty", Bytes(), ZNative::RawZlib},
        {"unknown", bytesOf("GIF89a"), ZNative::RawZlib},
    };
    for (const auto& c : cases) {
        // Names the running case in a failure message, as all cases share the same check.
        SCOPED_TRACE(c.name);
        // an exactly sized heap copy, so a read past the end is caught by the sanitizers
        std::unique_ptr<uint8_t[]> exact(new uint8_t[c.bytes.size()]);
        std::copy(c.bytes.begin(), c.bytes.end(), exact.get());
        EXPECT_EQ(c.kind, ZNative::detectImageFormat(exact.get(), c.bytes.size()));
    }
    // A null pointer must give the fallback even with a non-zero length, so the pointer has to be
    // tested before any byte is read.
    EXPECT_EQ(ZNative::RawZlib, ZNative::detectImageFormat(nullptr, 10));
}

// Stricter than detecting the format: the signature must be followed by a believable header. The
// JPEG segment length 00 10 is 16 and fits into 40 bytes, while 01 00 is 256 and does not. A WebP
// size of 100 would need 108 bytes but only 28 are there. Raw data and DDS are refused here
// although detectImageFormat has kinds for them.
TEST_F(ZNativeTest, ValidImagesHaveAPlausibleHeader)
{
    struct Case {
        const char* name;
        Bytes bytes;
        bool valid;
    };
    const Case cases[] = {
        {"png", pngHeader(16, 8, 6), true},
        {"png palette", pngHeader(1, 4, 3), true},
        {"png zero width", pngHeader(0, 8, 6), false},
        {"png odd depth", pngHeader(16, 3, 6), false},
        {"png unknown colour type", pngHeader(16, 8, 5), false},
        {"png signature only", bytesOf(std::string("\x89PNG\r\n\x1A\n", 8)), false},
        {"jpeg", withPadding(std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), 40), true},
        {"jpeg segment beyond the data", withPadding(std::string("\xFF\xD8\xFF\xE0\x01\x00", 6), 40), false},
        {"jpeg marker only", bytesOf("\xFF\xD8\xFF\xDB"), false},
        {"webp lossy", webp(12, "VP8 ", 20), true},
        {"webp lossless", webp(20, "VP8L", 28), true},
        {"webp size beyond the data", webp(100, "VP8X", 28), false},
        {"webp unknown chunk", webp(12, "ABCD", 20), false},
        {"zlib raw", withPadding("\xBD\x07", 64), false},
        {"dds", withPadding("DDS ", 128), false},
        {"unknown", bytesOf("GIF89a......"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.valid, ZNative::isValidImageData(dataOf(c.bytes)));
    }
    EXPECT_FALSE(ZNative::isValidImageData(nullptr));
    EXPECT_FALSE(ZNative::isValidImageData(ZData::create()));
}

// A null result covers a missing file, an empty file, a folder and a null path alike, so a caller
// cannot tell them apart by the result.
TEST_F(ZNativeTest, ReadFileGivesNullForMissingEmptyAndFolders)
{
    const auto folder = freshTestFolder();
    // The zero byte in the middle shows that the whole file is read by length and not as a C
    // string.
    writeFileBytes(folder / "full.bin", std::string("a\0b", 3));
    writeFileBytes(folder / "empty.bin", "");
    ZData* full = ZNative::readFile(ZString::createWithStdString((folder / "full.bin").string()));
    ASSERT_NE(nullptr, full);
    EXPECT_EQ(std::string("a\0b", 3), std::string(reinterpret_cast<const char*>(full->bytes), full->length));
    EXPECT_EQ(nullptr, ZNative::readFile(ZString::createWithStdString((folder / "empty.bin").string())));
    EXPECT_EQ(nullptr, ZNative::readFile(ZString::createWithStdString((folder / "missing.bin").string())));
    EXPECT_EQ(nullptr, ZNative::readFile(ZString::createWithStdString(folder.string())));
    EXPECT_EQ(nullptr, ZNative::readFile(nullptr));
}

TEST_F(ZNativeTest, ReadFileFromZipFillsOrEmptiesTheBuffer)
{
    const auto folder = freshTestFolder();
    const std::string archive = (folder / "pack.zip").string();
    ASSERT_TRUE(writeTestZip(archive, {{"images/a.png", "png bytes", true}}));

    // The buffer starts with old bytes, so the checks prove that a read replaces them rather than
    // appending to them.
    ZData* out = ZData::createWithBytes("old", 3);
    ZNative::readFileFromZip(out, ZString::createWithStdString(archive), ZString::createWithStdString("images/a.png"));
    EXPECT_EQ("png bytes", std::string(reinterpret_cast<const char*>(out->bytes), out->length));

    // A missing entry must also clear the buffer, leaving length 0 and a null pointer; otherwise
    // the caller would take the previous file's bytes for the new one.
    ZNative::readFileFromZip(out, ZString::createWithStdString(archive), ZString::createWithStdString("images/missing.png"));
    EXPECT_EQ(0, out->length);
    EXPECT_EQ(nullptr, out->bytes);

    // A fresh filled buffer is needed, because the first one is already empty and could not show
    // that a missing archive clears it.
    ZData* other = ZData::createWithBytes("old", 3);
    // Created just before the failing call, so the count of one message covers that call alone.
    RecordingLogObserver log;
    ZNative::readFileFromZip(other, ZString::createWithStdString((folder / "missing.zip").string()), ZString::createWithStdString("images/a.png"));
    EXPECT_EQ(0, other->length);
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("Unable to read \"images/a.png\" from \"" + (folder / "missing.zip").string() + "\": Error loading zip file!",
              log.messages[0].message);
}

// The ZString pointers are not owned by the case. They may be null, which the body shows as an
// empty name.
struct MultipartCase {
    const char* name;
    ZString* field;
    ZString* file;
    std::string data;
    std::string body;
};

// The first case adds up to 106 bytes: 14 for the opening boundary line, 71 for the header with
// its blank line, 5 of data, 2 for the line break after it and 14 for the closing line. The data's
// own line break is kept. Names lose all but the low byte of each code point, so U+0141 becomes
// 0x41, "A". Quotes, CR and LF turn into %22, %0D and %0A, which keeps the name inside its header
// line.
TEST_F(ZNativeTest, MultipartBodyIsOneFilePartUnderTheFixedBoundary)
{
    const MultipartCase cases[] = {
        {"plain", ZString::createWithStdString("replay"), ZString::createWithStdString("level3.rpl"), std::string("\0\x01\xFF\r\n", 5),
         std::string("--***f1le***\r\nContent-Disposition: form-data; name=\"replay\";filename=\"level3.rpl\"\r\n\r\n"
                     "\0\x01\xFF\r\n\r\n--***f1le***\r\n", 106)},
        {"no data, no names", nullptr, ZString::createWithStdString(""), "",
         "--***f1le***\r\nContent-Disposition: form-data; name=\"\";filename=\"\"\r\n\r\n\r\n--***f1le***\r\n"},
        {"names narrowed a byte per code point", ZString::createWithUtf32(U"f\u00E9"), ZString::createWithUtf32(U"\u0141.txt"), "x",
         "--***f1le***\r\nContent-Disposition: form-data; name=\"f\xE9\";filename=\"A.txt\"\r\n\r\nx\r\n--***f1le***\r\n"},
        {"quotes and line breaks cannot add headers", ZString::createWithStdString("a\"b"), ZString::createWithStdString("x\"\r\nContent-Type: text/html"), "x",
         "--***f1le***\r\nContent-Disposition: form-data; name=\"a%22b\";filename=\"x%22%0D%0AContent-Type: text/html\"\r\n\r\n"
         "x\r\n--***f1le***\r\n"},
    };
    // The declared boundary lacks the two leading hyphens that the lines in the body put before
    // it.
    EXPECT_EQ("multipart/form-data;boundary=***f1le***", ZNative::getMultipartContentType()->getUtf8String());
    for (const MultipartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty data is passed as null, so this case also requires a complete body when there is
        // no data object.
        ZData* body = ZNative::makeMultipartBody(c.field, c.file, c.data.empty() ? nullptr : dataOf(bytesOf(c.data)));
        ASSERT_NE(nullptr, body);
        EXPECT_EQ(c.body, std::string(reinterpret_cast<const char*>(body->bytes), body->length));
    }
}
