/*
 * Writes RGBA pixels as a PNG file. Both entry points check the size and give writeRows a function
 * that finds a row, counted from the top; deflateRows asks for the rows in order and compresses
 * them, and writeRows wraps the result in chunks for the atomic file write. Only the row function
 * knows which way up the pixels are stored.
 */
#include "nxkit/platform/host/PngWriter.h"

#include "nxkit/core/Log.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/host/HeadlessGL.h"

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

const char kPngWriterTag[] = "Screenshot";

void putUint32(std::string& out, uint32_t value)
{
    // PNG wants the highest byte first: 640 goes out as 00 00 02 80.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void putChunk(std::string& out, const char* type, const std::string& data)
{
    putUint32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so those two are joined first.
    const std::string body = std::string(type, 4) + data;
    out += body;
    putUint32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

/// The rows, filter byte 0 before each, deflated one at a time: no copy of the whole image is made.
bool deflateRows(int32_t width, int32_t height, const std::function<const uint8_t*(int32_t row)>& rowAt, std::string& packed)
{
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    const size_t stride = static_cast<size_t>(width) * 4;
    // The extra first byte stays 0 as the row's filter byte: a width of 2 gives 8 pixel bytes and
    // a line of 9.
    std::vector<uint8_t> line(stride + 1, 0);
    char chunk[16384];
    int result = Z_OK;
    // One pass more than there are rows; the last has no input and finishes the stream.
    for (int32_t row = 0; row <= height && result == Z_OK; ++row) {
        const bool last = row == height;
        if (!last)
            std::copy_n(rowAt(row), stride, line.begin() + 1);
        stream.next_in = last ? nullptr : line.data();
        stream.avail_in = last ? 0 : static_cast<uInt>(line.size());
        // A full buffer may mean that more output is waiting, so deflate is called again until
        // room is left.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(chunk);
            stream.avail_out = sizeof chunk;
            result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            packed.append(chunk, sizeof chunk - stream.avail_out);
        } while (stream.avail_out == 0 && result == Z_OK);
    }
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

bool writeRows(const std::string& path, int32_t width, int32_t height, const std::function<const uint8_t*(int32_t row)>& rowAt)
{
    std::string packed;
    if (!deflateRows(width, height, rowAt, packed)) {
        NX3::log(NX3::LogLevel::Error, kPngWriterTag, "Cannot compress the screenshot");
        return false;
    }
    std::string header;
    putUint32(header, static_cast<uint32_t>(width));
    putUint32(header, static_cast<uint32_t>(height));
    // The length is passed because the literal holds zero bytes, where a plain string conversion
    // would stop.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png.reserve(packed.size() + 64);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    // Frees the compressed copy, which png now holds, before the file is written.
    packed = std::string();
    putChunk(png, "IEND", std::string());
    return NX3::Host::writeFileAtomically(path, png);
}

bool reportBadSize(int32_t width, int32_t height)
{
    NX3::log(NX3::LogLevel::Error, kPngWriterTag, "Bad screenshot size %1x%2", width, height);
    return false;
}

} // namespace

bool writePng(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba)
{
    // The cast makes the whole product size_t: 40000 x 40000 x 4 would not fit an int32_t.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        return reportBadSize(width, height);
    const size_t stride = static_cast<size_t>(width) * 4;
    return writeRows(path, width, height, [&](int32_t row) { return rgba.data() + row * stride; });
}

bool writeFramebufferPng(const std::string& path, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return reportBadSize(width, height);
    const std::vector<uint8_t> bottomUp = readPixels(0, 0, width, height);
    const size_t stride = static_cast<size_t>(width) * 4;
    // OpenGL's first row is the bottom one, so a height of 3 is read as rows 2, 1, 0.
    return writeRows(path, width, height, [&](int32_t row) { return bottomUp.data() + (height - 1 - row) * stride; });
}
