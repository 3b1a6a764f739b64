/*
 * Fills a texture's pixels from an image file or from bytes in memory, choosing the decoder by the
 * content and not by the file name. Loading can also be split: deferFromFile reads just the head
 * of a file and sets size, format and texture extent, and decodeWaitingFile later runs the full
 * decode through loadFromFile. The decoders check sizes and payloads before they write pixels, and
 * uploading is left to bind, once decoding is over. A texture that already has a GL name is
 * neither deferred nor loaded from a file again.
 */
#include "nxkit/core/Log.h"
#include "nxkit/ui/ImageKind.h"
#include "nxkit/ui/JpegDecoder.h"
#include "nxkit/ui/PngDecoder.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/TextureHeaders.h"
#include "nxkit/ui/TextureLimits.h"

#include <webp/decode.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

/// The whole file; false when it cannot be opened. Empty files read as empty.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    // Clearing first lets gatherRawPayload reuse one vector for all the continuation files.
    bytes.clear();
    uint8_t chunk[65536];
    size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + count);
    std::fclose(file);
    return true;
}

/// The compressed payload of a zlib raw file: this file's part first, then
/// path + "1", path + "2", ... until compressedSize bytes are there. False,
/// logged, when a continuation file is missing before that.
bool gatherRawPayload(const std::string& path, const uint8_t* bytes, size_t length, uint32_t compressedSize,
                      std::vector<uint8_t>& payload)
{
    // The header reader has already made sure of the 15 header bytes skipped here. For a
    // compressedSize of 100000, a first file of 60015 bytes gives 60000, and path + "1" must bring
    // the other 40000 or the loop goes on to path + "2".
    payload.assign(bytes + RawPixelHeader::kSize, bytes + length);
    std::vector<uint8_t> part;
    for (int32_t number = 1; payload.size() < compressedSize; ++number) {
        const std::string partPath = path + std::to_string(number);
        if (!readWholeFile(partPath, part)) {
            NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "Raw texture %1: continuation %2 is missing, %3 of %4 bytes",
                     path, partPath, payload.size(), compressedSize);
            return false;
        }
        payload.insert(payload.end(), part.begin(), part.end());
    }
    return true;
}

/// Enough of a file for every header the deferred decode reads.
constexpr size_t kImageHeadSize = 64;

uint32_t readBigEndian32(const uint8_t* bytes)
{
    // PNG stores its numbers with the high byte first. Widening each byte before the shift keeps a
    // top byte of 0x80 or more out of the sign bit of an int.
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | uint32_t{bytes[3]};
}

/// The image size, and the pixel format the decode will give, from the head
/// of a PNG, raw pixel or WebP file; false for other kinds and for anything
/// the decode itself should judge (and log).
bool readImageHeadSize(const uint8_t* head, size_t length, uint32_t& w, uint32_t& h, int32_t& format)
{
    switch (classifyImageData(head, length)) {
    case ImageKind::PNG:
        // only formats 0 to 3 take converted pixels
        if (length < 24 || std::memcmp(head + 12, "IHDR", 4) != 0 || format > PIXEL_FORMAT_RGBA5551)
            return false;
        // The 8-byte signature, the 4-byte chunk length and the IHDR tag come first, which puts
        // the width at 16 and the height at 20. The format stays as passed in, because decodePng
        // also keeps the one the texture has.
        w = readBigEndian32(head + 16);
        h = readBigEndian32(head + 20);
        break;
    case ImageKind::RAW_ZLIB:
    case ImageKind::RAW_ZSTD: {
        RawPixelHeader header;
        // The 15-byte header is enough here, since its reader does not ask for the payload to be
        // present.
        if (!readRawPixelHeader(head, length, header))
            return false;
        w = header.width;
        h = header.height;
        format = header.pixelFormat;
        break;
    }
    case ImageKind::WEBP: {
        int webpWidth = 0;
        int webpHeight = 0;
        if (!WebPGetInfo(head, length, &webpWidth, &webpHeight))
            return false;
        w = static_cast<uint32_t>(webpWidth);
        h = static_cast<uint32_t>(webpHeight);
        // This must agree with the format decodeWebp sets, or the texture would change format once
        // it is decoded.
        format = PIXEL_FORMAT_RGBA8888;
        break;
    }
    default:
        return false;
    }
    return TextureLimits::isAcceptedSize(w, h);
}

} // namespace

bool Texture2D::deferFromFile(const std::string& path)
{
    if (glName != kNoName)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    uint8_t head[kImageHeadSize] = {};
    const size_t length = std::fread(head, 1, sizeof(head), file);
    std::fclose(file);
    uint32_t w = 0;
    uint32_t h = 0;
    int32_t format = pixelFormat;
    // Nothing in the texture has changed up to this point, so a false result leaves it as it was.
    if (!readImageHeadSize(head, length, w, h, format))
        return false;
    freePixels();
    pixelFormat = format;
    // Odd sides are rounded up to even ones: an image 101 wide gets width 102 and maxS 101/102, so
    // drawing up to maxS leaves the added column out.
    width = w + (w & 1u);
    height = h + (h & 1u);
    maxS = static_cast<float>(w) / width;
    maxT = static_cast<float>(h) / height;
    hasImage = true;
    deferredFile = path;
    decodesOnBind = true;
    return true;
}

bool Texture2D::decodeWaitingFile()
{
    // The result tells whether a file was waiting, not whether its decode succeeded.
    if (deferredFile.empty())
        return false;
    decodeDeferredFile();
    return true;
}

void Texture2D::decodeDeferredFile()
{
    // The path moves to a local because loadFromFile takes it by reference while the member is
    // emptied. The clear is needed as well: a moved-from string has no specified content, and
    // decodeWaitingFile tests for empty.
    const std::string path = std::move(deferredFile);
    deferredFile.clear();
    // a decode that fails leaves no image, as at once
    hasImage = false;
    loadFromFile(path, false);
}

void Texture2D::loadFromFile(const std::string& path, bool upload)
{
    // a texture with a GL name is never decoded again
    if (glName != kNoName)
        return;
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes) || bytes.empty()) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "Texture file %1 is missing or empty", path);
        return;
    }
    const uint8_t* data = bytes.data();
    const size_t length = bytes.size();
    // Raw zlib data need the path to find their continuation files, so both raw kinds are handled
    // here. The others go to decodeFromMemory with upload off, which leaves the single bind to the
    // end of this method.
    switch (classifyImageData(data, length)) {
    case ImageKind::RAW_ZLIB:
        decodeRawZlib(path, data, length);
        break;
    case ImageKind::RAW_ZSTD:
        decodeRawZstd(data, length);
        break;
    case ImageKind::UNKNOWN:
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "Texture file %1 holds no known image", path);
        return;
    default:
        decodeFromMemory(data, length, false);
        break;
    }
    if (upload)
        bind(false);
}

void Texture2D::decodeFromMemory(const uint8_t* bytes, size_t length, bool upload)
{
    switch (classifyImageData(bytes, length)) {
    case ImageKind::JPEG:
        decodeJpeg(bytes, length);
        break;
    case ImageKind::PNG:
        decodePng(bytes, length);
        break;
    case ImageKind::PVR:
        decodePvr(bytes, length);
        break;
    case ImageKind::DDS:
        decodeDds(bytes, length);
        break;
    case ImageKind::WEBP:
        decodeWebp(bytes, length);
        break;
    case ImageKind::RAW_ZLIB:
    case ImageKind::RAW_ZSTD:
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "Raw pixel data are decoded from files only");
        return;
    case ImageKind::UNKNOWN:
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "Texture data of %1 bytes hold no known image", length);
        return;
    }
    if (upload)
        bind(false);
}

void Texture2D::decodeJpeg(const uint8_t* bytes, size_t length)
{
    // The leading :: picks the free function over this method of the same name. When it returns
    // null, the texture keeps its former format and pixels.
    std::unique_ptr<DecodedImage> image = ::decodeJpeg(bytes, length);
    if (!image)
        return;
    // setPixels is given no format, so the member has to be set before the call.
    pixelFormat = PIXEL_FORMAT_RGBA8888;
    setPixels(image->pixels.get(), image->width, image->height, false, true);
}

void Texture2D::decodePng(const uint8_t* bytes, size_t length)
{
    auto inflater = std::make_unique<Inflater>();
    std::unique_ptr<DecodedImage> image = ::decodePng(*inflater, bytes, length);
    if (!image)
        return;
    // Unlike the other decoders, this one leaves pixelFormat alone: the format set before loading
    // decides what the PNG becomes.
    setPixels(image->pixels.get(), image->width, image->height, true, true);
}

void Texture2D::decodeWebp(const uint8_t* bytes, size_t length)
{
    int w = 0;
    int h = 0;
    if (!WebPGetInfo(bytes, length, &w, &h)) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "WebP header cannot be read");
        return;
    }
    // The size is judged from the header, before the decoder allocates 4 bytes a pixel; 4096 x
    // 4096 already takes 64 MiB.
    if (!TextureLimits::isAcceptedSize(static_cast<uint32_t>(w), static_cast<uint32_t>(h))) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "WebP size %1 x %2 is outside 1 to %3", w, h,
                 TextureLimits::maxDimension());
        return;
    }
    uint8_t* decoded = WebPDecodeBGRA(bytes, length, &w, &h);
    if (!decoded) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "WebP data cannot be decoded");
        return;
    }
    pixelFormat = PIXEL_FORMAT_RGBA8888;
    setPixels(decoded, static_cast<uint32_t>(w), static_cast<uint32_t>(h), true, true);
    // The buffer belongs to the WebP library and has to go back through WebPFree, once setPixels
    // is done with it.
    WebPFree(decoded);
}

void Texture2D::decodeRawZlib(const std::string& path, const uint8_t* bytes, size_t length)
{
    RawPixelHeader header;
    if (!readRawPixelHeader(bytes, length, header))
        return;
    // a file that holds its whole payload is inflated from its own bytes
    const uint8_t* compressed = bytes + RawPixelHeader::kSize;
    std::vector<uint8_t> payload;
    // The subtraction cannot wrap, as readRawPixelHeader refuses anything shorter than kSize.
    if (length - RawPixelHeader::kSize < header.compressedSize) {
        if (!gatherRawPayload(path, bytes, length, header.compressedSize, payload))
            return;
        compressed = payload.data();
    }
    // reservePaddedPixels receives only the sides, so the format must be in place before it works
    // out the buffer.
    pixelFormat = header.pixelFormat;
    // zlib reads this as the room it may fill and writes back the bytes it produced. The header
    // reader has tied it to width x height x bytes per pixel.
    uLongf written = header.uncompressedSize;
    const int result = uncompress(reservePaddedPixels(header.width, header.height), &written, compressed, header.compressedSize);
    // the image is kept as far as it came; the rest stays zero
    if (result != Z_OK) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "Raw texture %1 did not inflate whole: zlib %2", path, result);
        written = std::min<uLongf>(written, header.uncompressedSize);
    }
    // Inflated rows lie end to end, 404 bytes each for 101 RGBA8888 pixels, and still have to be
    // moved to the padded layout.
    spreadPackedRows(header.width, header.height, written);
}

void Texture2D::decodeRawZstd(const uint8_t* bytes, size_t length)
{
    RawPixelHeader header;
    if (!readRawPixelHeader(bytes, length, header))
        return;
    // Zstd files have no continuations, so the whole payload must be in these bytes.
    if (header.compressedSize > length - RawPixelHeader::kSize) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "Raw zstd texture has %1 of %2 payload bytes",
                 length - RawPixelHeader::kSize, header.compressedSize);
        return;
    }
    pixelFormat = header.pixelFormat;
    // The return value is either a byte count or an error code in the same type, so it must pass
    // ZSTD_isError before it serves as a count.
    size_t written = ZSTD_decompress(reservePaddedPixels(header.width, header.height), header.uncompressedSize,
                                     bytes + RawPixelHeader::kSize, header.compressedSize);
    // how far a failed frame came is unknown: the whole image stays zero
    if (ZSTD_isError(written)) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "Raw zstd texture did not decompress: %1", ZSTD_getErrorName(written));
        written = 0;
    }
    spreadPackedRows(header.width, header.height, written);
}

void Texture2D::decodePvr(const uint8_t* bytes, size_t length)
{
    PvrHeader header;
    if (!readPvrHeader(bytes, length, header))
        return;
    pixelFormat = header.pixelFormat;
    setPixels(bytes + header.headerSize, header.width, header.height, false, true);
}

void Texture2D::decodeDds(const uint8_t* bytes, size_t length)
{
    DdsHeader header;
    if (!readDdsHeader(bytes, length, header))
        return;
    // The old buffer has to go before the pointer is overwritten, or it would leak.
    freePixels();
    pixelFormat = header.pixelFormat;
    // Compressed blocks are copied unpadded, so maxS and maxT are 1. The header reader has matched
    // linearSize to the block count and to the bytes present, which bounds both the allocation and
    // the copy.
    pixels = static_cast<uint8_t*>(std::malloc(header.linearSize));
    std::memcpy(pixels, bytes + header.payloadOffset, header.linearSize);
    dataLength = header.linearSize;
    width = header.width;
    height = header.height;
    maxS = 1.0f;
    maxT = 1.0f;
    hasImage = true;
}
