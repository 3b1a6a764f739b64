/*
 * Builds PNG bytes from a plain description and, separately, the pixels a decoder should return
 * for it. encodeTestPng drives the path: samples become packed rows, then filtered rows, then one
 * zlib stream, which is cut into chunks with checksums. expectedBgra reads the samples directly
 * and skips packing and filtering, so an error there shows up as a mismatch. The samples must hold
 * width x height x channels values before either side runs.
 */
#pragma once

// A tiny PNG writer for tests: packs samples, filters every row (cycling
// through the five filters), compresses with zlib (level 0 gives stored
// blocks) and splits IDAT into as many chunks as asked.

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

struct TestPng {
    uint32_t width = 1;
    uint32_t height = 1;
    int bitDepth = 8;
    // The PNG code written into the header: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA.
    int colorType = 6;
    /// One value per channel per pixel, row by row (palette: the indices).
    std::vector<uint8_t> samples;
    /// RGB triples.
    std::vector<uint8_t> palette;
    std::vector<uint8_t> transparency;
    int compressionLevel = 6;
    int idatChunks = 1;
    bool cycleFilters = true;
    /// Bytes compressed after the last row, which the image does not use.
    std::vector<uint8_t> trailing;
};

inline int testPngChannels(int colorType)
{
    return colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
}

inline size_t testPngRowLength(const TestPng& png)
{
    // Rounds up because each PNG row starts on a whole byte: 5 pixels of one 2-bit channel are 10
    // bits, so 2 bytes.
    return (size_t{png.width} * testPngChannels(png.colorType) * png.bitDepth + 7) / 8;
}

/// Unfiltered scanlines: samples packed most significant bits first.
inline std::vector<uint8_t> packTestPngRows(const TestPng& png)
{
    const size_t rowLength = testPngRowLength(png);
    const size_t perRow = size_t{png.width} * testPngChannels(png.colorType);
    std::vector<uint8_t> rows(rowLength * png.height, 0);
    for (uint32_t y = 0; y < png.height; ++y) {
        for (size_t i = 0; i < perRow; ++i) {
            const uint8_t sample = png.samples[y * perRow + i];
            const size_t bit = i * png.bitDepth;
            // The leftmost sample lands in the top bits: at 2 bits, sample 1 starts at bit 2 and
            // is shifted left by 4. This needs a depth of 1, 2, 4 or 8 and samples below 2^depth,
            // since the OR would let larger ones spill into their neighbours.
            rows[y * rowLength + bit / 8] |= static_cast<uint8_t>(sample << (8 - png.bitDepth - bit % 8));
        }
    }
    return rows;
}

// Picks whichever of left, up and upper left is nearest to a + b - c. PNG fixes the tie order a,
// b, c, and a decoder repeats it. With 10, 20 and 12 the estimate is 18, so up wins with 20.
inline uint8_t testPaeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

/// Filter byte and filtered bytes of every row.
inline std::vector<uint8_t> filterTestPngRows(const TestPng& png, const std::vector<uint8_t>& rows)
{
    const size_t rowLength = testPngRowLength(png);
    // Distance to the matching byte of the previous pixel: 4 for 8-bit RGBA. Pixels smaller than a
    // byte use 1, the previous byte.
    const size_t bpp = std::max<size_t>(1, testPngChannels(png.colorType) * png.bitDepth / 8);
    const std::vector<uint8_t> zero(rowLength, 0);
    std::vector<uint8_t> out;
    for (uint32_t y = 0; y < png.height; ++y) {
        const uint8_t* row = rows.data() + y * rowLength;
        // The row above the first counts as zeros. Predictions read the unfiltered rows, which is
        // what a decoder has rebuilt by then.
        const uint8_t* prior = y ? row - rowLength : zero.data();
        const uint8_t filter = png.cycleFilters ? static_cast<uint8_t>(y % 5) : 0;
        out.push_back(filter);
        for (size_t i = 0; i < rowLength; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0;
            const int b = prior[i];
            const int c = i >= bpp ? prior[i - bpp] : 0;
            int predicted = 0;
            if (filter == 1)
                predicted = a;
            else if (filter == 2)
                predicted = b;
            else if (filter == 3)
                predicted = (a + b) / 2;
            else if (filter == 4)
                predicted = testPaeth(a, b, c);
            out.push_back(static_cast<uint8_t>(row[i] - predicted));
        }
    }
    return out;
}

// The length counts the data alone, while the checksum covers type and data but not the length.
// The type must have four characters; null data is fine with length 0.
inline void appendTestPngChunk(std::vector<uint8_t>& file, const char* type, const uint8_t* data, size_t length)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        file.push_back(static_cast<uint8_t>(length >> shift));
    const size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data, data + length);
    const uLong crc = crc32(0L, file.data() + start, static_cast<uInt>(length + 4));
    for (int shift = 24; shift >= 0; shift -= 8)
        file.push_back(static_cast<uint8_t>(crc >> shift));
}

inline std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>& raw, int level)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> out(size);
    compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), level);
    out.resize(size);
    return out;
}

inline std::vector<uint8_t> encodeTestPng(const TestPng& png)
{
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Bytes 10 to 12 stay zero: deflate, the standard filter set and no interlacing.
    uint8_t header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<uint8_t>(png.width >> (24 - 8 * i));
        header[4 + i] = static_cast<uint8_t>(png.height >> (24 - 8 * i));
    }
    header[8] = static_cast<uint8_t>(png.bitDepth);
    header[9] = static_cast<uint8_t>(png.colorType);
    appendTestPngChunk(file, "IHDR", header, sizeof(header));
    if (!png.palette.empty())
        appendTestPngChunk(file, "PLTE", png.palette.data(), png.palette.size());
    if (!png.transparency.empty())
        appendTestPngChunk(file, "tRNS", png.transparency.data(), png.transparency.size());
    std::vector<uint8_t> rows = filterTestPngRows(png, packTestPngRows(png));
    rows.insert(rows.end(), png.trailing.begin(), png.trailing.end());
    const std::vector<uint8_t> data = zlibCompress(rows, png.compressionLevel);
    // Rounds up so that the last piece takes the remainder: 10 bytes in 3 chunks give 4, 4 and 2.
    // It can also give fewer chunks than asked: 9 bytes in 4 give three of 3. idatChunks must be
    // at least 1.
    const size_t part = (data.size() + png.idatChunks - 1) / png.idatChunks;
    for (size_t offset = 0; offset < data.size(); offset += part)
        appendTestPngChunk(file, "IDAT", data.data() + offset, std::min(part, data.size() - offset));
    appendTestPngChunk(file, "IEND", nullptr, 0);
    return file;
}

/// A PNG whose samples follow a pattern; palette images get a palette and a
/// tRNS chunk shorter than it.
inline TestPng patternPng(int colorType, int bitDepth, uint32_t width, uint32_t height)
{
    TestPng png;
    png.width = width;
    png.height = height;
    png.colorType = colorType;
    png.bitDepth = bitDepth;
    const int channels = testPngChannels(colorType);
    // Bounds the samples and sizes the palette alike, so each index made below has a colour.
    const uint32_t levels = 1u << bitDepth;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c)
                png.samples.push_back(static_cast<uint8_t>((x * 37 + y * 91 + c * 53 + x * y) % levels));
        }
    }
    // At 4 bits this gives 16 colours and 9 alphas. At 1 bit both colours get an alpha, as half
    // plus one reaches the full count.
    if (colorType == 3) {
        for (uint32_t i = 0; i < levels; ++i)
            png.palette.insert(png.palette.end(), {uint8_t(i * 3 + 1), uint8_t(i * 5 + 2), uint8_t(255 - i)});
        // fewer alpha entries than palette entries: the rest is opaque
        for (uint32_t i = 0; i < levels / 2 + 1 && i < levels; ++i)
            png.transparency.push_back(static_cast<uint8_t>(i * 40));
    }
    return png;
}

/// What the decoder must give: B, G, R, A per pixel.
inline std::vector<uint8_t> expectedBgra(const TestPng& png)
{
    std::vector<uint8_t> out;
    const int channels = testPngChannels(png.colorType);
    for (size_t p = 0; p < size_t{png.width} * png.height; ++p) {
        const uint8_t* s = png.samples.data() + p * channels;
        switch (png.colorType) {
        case 2:
            out.insert(out.end(), {s[2], s[1], s[0], 255});
            break;
        case 4:
            out.insert(out.end(), {s[0], s[0], s[0], s[1]});
            break;
        case 6:
            out.insert(out.end(), {s[2], s[1], s[0], s[3]});
            break;
        // Any other colour type is read as a palette index, so the palette must hold three bytes
        // for each index used.
        default: {
            const uint8_t* rgb = png.palette.data() + s[0] * 3;
            const uint8_t alpha = s[0] < png.transparency.size() ? png.transparency[s[0]] : 255;
            out.insert(out.end(), {rgb[2], rgb[1], rgb[0], alpha});
        }
        }
    }
    return out;
}
