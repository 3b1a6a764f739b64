#include "nxkit/platform/host/PngWriter.h"

#include "nxkit/core/Log.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/host/HeadlessGL.h"

#include <zlib.h>

#include <algorithm>

namespace {

const char kPngWriterTag[] = "Screenshot";

void putUint32(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void putChunk(std::string& out, const char* type, const std::string& data)
{
    putUint32(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    putUint32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

} // namespace

bool writePng(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba)
{
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        NX3::log(NX3::LogLevel::Error, kPngWriterTag, "Bad screenshot size %1x%2", width, height);
        return false;
    }
    const size_t stride = static_cast<size_t>(width) * 4;
    std::string raw;
    raw.reserve((stride + 1) * height);
    for (int32_t row = 0; row < height; ++row) {
        raw.push_back('\0'); // no filter
        raw.append(reinterpret_cast<const char*>(rgba.data() + row * stride), stride);
    }
    uLongf packedSize = compressBound(raw.size());
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                 raw.size()) != Z_OK) {
        NX3::log(NX3::LogLevel::Error, kPngWriterTag, "Cannot compress the screenshot");
        return false;
    }
    packed.resize(packedSize);
    std::string header;
    putUint32(header, static_cast<uint32_t>(width));
    putUint32(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", std::string());
    return NX3::Host::writeFileAtomically(path, png);
}

bool writeFramebufferPng(const std::string& path, int32_t width, int32_t height)
{
    const std::vector<uint8_t> bottomUp = readPixels(0, 0, width, height);
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int32_t row = 0; row < height && bottomUp.size() == topDown.size(); ++row)
        std::copy_n(bottomUp.begin() + (height - 1 - row) * stride, stride, topDown.begin() + row * stride);
    return writePng(path, width, height, topDown);
}
