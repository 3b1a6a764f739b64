#include "nxkit/ui/PngDecoder.h"

#include "nxkit/core/Log.h"
#include "nxkit/ui/TextureLimits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

/// The chunks the decoder needs, as found in the file.
struct PngChunks {
    const uint8_t* header = nullptr;
    const uint8_t* palette = nullptr;
    uint32_t paletteLength = 0;
    const uint8_t* transparency = nullptr;
    uint32_t transparencyLength = 0;
    /// The IDAT chunks' data, in order.
    std::vector<std::pair<const uint8_t*, uint32_t>> dataParts;
};

struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t bitDepth = 0;
    int32_t colorType = 0;
    int32_t compression = 0;
    int32_t filter = 0;
    int32_t interlace = 0;
};

/// The decoder's own texts go to the standard output, one line each.
void say(const char* text)
{
    std::printf("%s\n", text);
}

uint32_t readBigEndian32(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

/// Walks the chunks up to IEND or the first one that does not fit the bytes.
void collectChunks(const uint8_t* bytes, size_t length, PngChunks& chunks)
{
    size_t offset = 8;
    while (length - offset >= 8) {
        const uint32_t chunkLength = readBigEndian32(bytes + offset);
        const uint8_t* type = bytes + offset + 4;
        const uint8_t* data = type + 4;
        if (chunkLength > length - offset - 8)
            return;
        if (std::memcmp(type, "IHDR", 4) == 0 && chunkLength >= 13) {
            chunks.header = data;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            chunks.palette = data;
            chunks.paletteLength = chunkLength;
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            chunks.transparency = data;
            chunks.transparencyLength = chunkLength;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            chunks.dataParts.emplace_back(data, chunkLength);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            return;
        }
        // the CRC is not checked; a missing one ends the walk with the next test
        const size_t next = size_t{chunkLength} + 12;
        if (next > length - offset)
            return;
        offset += next;
    }
}

/// The zlib stream: the one IDAT chunk's data where it lies, or all of
/// them joined into storage.
std::pair<const uint8_t*, size_t> joinData(const PngChunks& chunks, std::vector<uint8_t>& storage)
{
    if (chunks.dataParts.size() == 1)
        return chunks.dataParts[0];
    size_t total = 0;
    for (const auto& part : chunks.dataParts)
        total += part.second;
    storage.reserve(total);
    for (const auto& part : chunks.dataParts)
        storage.insert(storage.end(), part.first, part.first + part.second);
    return {storage.data(), storage.size()};
}

PngHeader readHeader(const uint8_t* p)
{
    PngHeader header;
    header.width = readBigEndian32(p);
    header.height = readBigEndian32(p + 4);
    header.bitDepth = p[8];
    header.colorType = p[9];
    header.compression = p[10];
    header.filter = p[11];
    header.interlace = p[12];
    return header;
}

/// Colour types 2, 4 and 6 exist only at depth 8 (16 is not decoded); a
/// palette takes any depth up to 8.
bool isSupportedType(const PngHeader& h)
{
    if (h.compression != 0 || h.filter != 0 || h.interlace != 0)
        return false;
    if (h.colorType == 3)
        return h.bitDepth == 1 || h.bitDepth == 2 || h.bitDepth == 4 || h.bitDepth == 8;
    return (h.colorType == 2 || h.colorType == 4 || h.colorType == 6) && h.bitDepth == 8;
}

void sayWrongType(const PngHeader& h)
{
    say("Wrong png type:");
    std::printf(" colortype = %i\n", h.colorType);
    std::printf(" compressMeth = %i\n", h.compression);
    std::printf(" bitDepth = %i\n", h.bitDepth);
    std::printf(" filterMeth = %i\n", h.filter);
    std::printf(" interMeth = %i\n", h.interlace);
}

int32_t channelCount(int32_t colorType)
{
    switch (colorType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

// the three distances to a + b - c written out, and picked by selects: the image's bytes make branches unpredictable
uint8_t paeth(int32_t a, int32_t b, int32_t c)
{
    const int32_t pa = std::abs(b - c);
    const int32_t pb = std::abs(a - c);
    const int32_t pc = std::abs(a + b - 2 * c);
    const int32_t nearer = pb <= pc ? b : c;
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : nearer);
}

/// Sub, Average and Paeth over one row of Bpp-byte pixels: the pixel to the left and the one above it stay in
/// registers rather than being read back from the row just written. Left of the first pixel counts as zero, which
/// gives the filters' own rule for it.
template <size_t Bpp, typename Predictor>
void unfilterFromLeft(const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t length, Predictor predict)
{
    uint8_t left[Bpp] = {};
    uint8_t upperLeft[Bpp] = {};
    for (size_t i = 0; i + Bpp <= length; i += Bpp) {
        // unrolled at every optimisation level, or left[] goes back to memory
#pragma GCC unroll 4
        for (size_t k = 0; k < Bpp; ++k) {
            const uint8_t up = prior[i + k];
            left[k] = static_cast<uint8_t>(in[i + k] + predict(left[k], up, upperLeft[k]));
            upperLeft[k] = up;
            out[i + k] = left[k];
        }
    }
}

template <typename Predictor>
void unfilterFromLeft(const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t length, size_t bpp,
                      Predictor predict)
{
    switch (bpp) {
    case 1: return unfilterFromLeft<1>(in, out, prior, length, predict);
    case 2: return unfilterFromLeft<2>(in, out, prior, length, predict);
    case 3: return unfilterFromLeft<3>(in, out, prior, length, predict);
    default: return unfilterFromLeft<4>(in, out, prior, length, predict);
    }
}

/// Up: each byte plus the one above, sixteen at a time (the rows never overlap).
void unfilterUp(const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t length)
{
    typedef uint8_t Bytes __attribute__((vector_size(16)));
    size_t i = 0;
    for (; i + sizeof(Bytes) <= length; i += sizeof(Bytes)) {
        Bytes a;
        Bytes b;
        std::memcpy(&a, in + i, sizeof(Bytes));
        std::memcpy(&b, prior + i, sizeof(Bytes));
        a += b;
        std::memcpy(out + i, &a, sizeof(Bytes));
    }
    for (; i < length; ++i)
        out[i] = static_cast<uint8_t>(in[i] + prior[i]);
}

#if defined(__SSE2__)
/// Paeth over four-byte pixels with the three distances of one pixel's bytes in 16-bit lanes: the byte loop's
/// selects cost several times as much on the large RGBA atlases.
void unfilterPaeth4(const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t length)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i left = zero;
    __m128i upperLeft = zero;
    for (size_t i = 0; i + 4 <= length; i += 4) {
        int32_t word;
        std::memcpy(&word, prior + i, 4);
        const __m128i up = _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero);
        const __m128i towardLeft = _mm_sub_epi16(up, upperLeft);
        const __m128i towardUp = _mm_sub_epi16(left, upperLeft);
        const __m128i both = _mm_add_epi16(towardLeft, towardUp);
        const __m128i pa = _mm_max_epi16(towardLeft, _mm_sub_epi16(zero, towardLeft));
        const __m128i pb = _mm_max_epi16(towardUp, _mm_sub_epi16(zero, towardUp));
        const __m128i pc = _mm_max_epi16(both, _mm_sub_epi16(zero, both));
        // up unless the upper left is nearer; the left pixel when it is nearest of all
        const __m128i upperLeftNearer = _mm_cmpgt_epi16(pb, pc);
        const __m128i nearer = _mm_or_si128(_mm_and_si128(upperLeftNearer, upperLeft), _mm_andnot_si128(upperLeftNearer, up));
        const __m128i leftNotNearest = _mm_cmpgt_epi16(pa, _mm_min_epi16(pb, pc));
        const __m128i predicted = _mm_or_si128(_mm_and_si128(leftNotNearest, nearer), _mm_andnot_si128(leftNotNearest, left));
        std::memcpy(&word, in + i, 4);
        const __m128i pixel = _mm_add_epi8(_mm_cvtsi32_si128(word), _mm_packus_epi16(predicted, predicted));
        word = _mm_cvtsi128_si32(pixel);
        std::memcpy(out + i, &word, 4);
        left = _mm_unpacklo_epi8(pixel, zero);
        upperLeft = up;
    }
}

/// Sub and Average over four-byte pixels, a pixel a step: Average's halving rounds down, where the byte average
/// of the instruction set rounds up.
template <bool Average>
void unfilterFromLeft4(const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t length)
{
    const __m128i one = _mm_set1_epi8(1);
    __m128i left = _mm_setzero_si128();
    for (size_t i = 0; i + 4 <= length; i += 4) {
        int32_t word;
        std::memcpy(&word, in + i, 4);
        __m128i predicted = left;
        if (Average) {
            int32_t upWord;
            std::memcpy(&upWord, prior + i, 4);
            const __m128i up = _mm_cvtsi32_si128(upWord);
            predicted = _mm_sub_epi8(_mm_avg_epu8(left, up), _mm_and_si128(_mm_xor_si128(left, up), one));
        }
        left = _mm_add_epi8(_mm_cvtsi32_si128(word), predicted);
        word = _mm_cvtsi128_si32(left);
        std::memcpy(out + i, &word, 4);
    }
}
#endif

/// Sub (1), Average (3) and Paeth (4).
template <int Filter>
void unfilterLeftward(const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t length, size_t bpp)
{
#if defined(__SSE2__)
    if (bpp == 4) {
        if (Filter == 4)
            return unfilterPaeth4(in, out, prior, length);
        return unfilterFromLeft4<Filter == 3>(in, out, prior, length);
    }
#endif
    if (Filter == 1)
        return unfilterFromLeft(in, out, prior, length, bpp, [](int32_t a, int32_t, int32_t) { return a; });
    if (Filter == 3)
        return unfilterFromLeft(in, out, prior, length, bpp, [](int32_t a, int32_t b, int32_t) { return (a + b) >> 1; });
    unfilterFromLeft(in, out, prior, length, bpp, paeth);
}

/// Undoes one row's filter from in into out; prior is the row above,
/// already unfiltered (a zero row above the first). bpp is 1 to 4 and divides the length.
bool unfilterRow(uint8_t filter, const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t length, size_t bpp)
{
    switch (filter) {
    case 0:
        std::memcpy(out, in, length);
        return true;
    case 1:
        unfilterLeftward<1>(in, out, prior, length, bpp);
        return true;
    case 2:
        unfilterUp(in, out, prior, length);
        return true;
    case 3:
        unfilterLeftward<3>(in, out, prior, length, bpp);
        return true;
    case 4:
        unfilterLeftward<4>(in, out, prior, length, bpp);
        return true;
    default:
        return false;
    }
}

/// B, G, R, A of every palette index; the entries past the palette stay
/// unused and an index that reaches them fails the image.
struct PaletteTable {
    uint8_t bgra[256][4] = {};
    uint32_t count = 0;
};

bool buildPalette(const PngChunks& chunks, PaletteTable& table)
{
    if (!chunks.palette || chunks.paletteLength % 3 != 0 || chunks.paletteLength == 0 || chunks.paletteLength > 768)
        return false;
    table.count = chunks.paletteLength / 3;
    // tRNS entries past the palette are ignored
    const uint32_t alphaCount = chunks.transparency ? std::min(chunks.transparencyLength, table.count) : 0;
    for (uint32_t i = 0; i < table.count; ++i) {
        const uint8_t* rgb = chunks.palette + i * 3;
        table.bgra[i][0] = rgb[2];
        table.bgra[i][1] = rgb[1];
        table.bgra[i][2] = rgb[0];
        table.bgra[i][3] = i < alphaCount ? chunks.transparency[i] : 255;
    }
    return true;
}

/// A row of whole-byte palette indices: each a word of the table, with no bit arithmetic.
bool convertIndexRow(const PaletteTable& palette, const uint8_t* row, uint32_t width, uint8_t* out)
{
    uint8_t highest = 0;
    for (uint32_t x = 0; x < width; ++x, out += 4) {
        highest = std::max(highest, row[x]);
        std::memcpy(out, palette.bgra[row[x]], 4);
    }
    return highest < palette.count;
}

/// One unfiltered row into B, G, R, A pixels; false when a palette index
/// lies past the palette.
bool convertRow(const PngHeader& h, const PaletteTable& palette, const uint8_t* row, uint8_t* out)
{
    const uint32_t width = h.width;
    switch (h.colorType) {
    case 2:
        for (uint32_t x = 0; x < width; ++x, row += 3, out += 4) {
            out[0] = row[2];
            out[1] = row[1];
            out[2] = row[0];
            out[3] = 255;
        }
        return true;
    case 4:
        // the grey in all three colour bytes of the word, the alpha on top
        for (uint32_t x = 0; x < width; ++x, row += 2, out += 4) {
            const uint32_t pixel = row[0] * 0x010101u | uint32_t{row[1]} << 24;
            std::memcpy(out, &pixel, 4);
        }
        return true;
    case 6:
        // red and blue swap places within each little-endian word
        for (uint32_t x = 0; x < width; ++x, row += 4, out += 4) {
            uint32_t pixel;
            std::memcpy(&pixel, row, 4);
            pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
            std::memcpy(out, &pixel, 4);
        }
        return true;
    default: {
        if (h.bitDepth == 8)
            return convertIndexRow(palette, row, width, out);
        // the leftmost pixel sits in the most significant bits
        const uint32_t depth = static_cast<uint32_t>(h.bitDepth);
        const uint32_t mask = (1u << depth) - 1;
        for (uint32_t x = 0; x < width; ++x, out += 4) {
            const uint32_t bit = x * depth;
            const uint32_t index = (row[bit >> 3] >> (8 - depth - (bit & 7))) & mask;
            if (index >= palette.count)
                return false;
            std::memcpy(out, palette.bgra[index], 4);
        }
        return true;
    }
    }
}

std::unique_ptr<DecodedImage> fail(const char* text)
{
    say(text);
    return nullptr;
}

} // namespace

std::unique_ptr<DecodedImage> decodePng(Inflater& inflater, const uint8_t* bytes, size_t length)
{
    if (length < 8 || std::memcmp(bytes, kSignature, 8) != 0)
        return fail("PNG signature is not valid");
    PngChunks chunks;
    collectChunks(bytes, length, chunks);
    if (!chunks.header || chunks.dataParts.empty())
        return fail("Missing required chunks");
    const PngHeader h = readHeader(chunks.header);
    if (!isSupportedType(h)) {
        sayWrongType(h);
        return nullptr;
    }
    if (!TextureLimits::isAcceptedSize(h.width, h.height)) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "PNG size %1 x %2 is outside 1 to %3", h.width, h.height,
                 TextureLimits::maxDimension());
        return nullptr;
    }
    PaletteTable palette;
    if (h.colorType == 3 && !buildPalette(chunks, palette)) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "PNG palette is missing or malformed");
        return nullptr;
    }

    // The stream is inflated into the tail of the output buffer; each row is
    // unfiltered into a row buffer and converted into the output's front,
    // which never reaches rows still to be read. One large buffer in all.
    const size_t rowLength = (size_t{h.width} * channelCount(h.colorType) * h.bitDepth + 7) / 8;
    const size_t bpp = static_cast<size_t>(channelCount(h.colorType));
    const size_t stride = rowLength + 1;
    const size_t dataSize = stride * h.height;
    auto image = std::make_unique<DecodedImage>();
    image->width = h.width;
    image->height = h.height;
    const size_t bufferSize = std::max(image->byteCount(), dataSize);
    image->allocate(bufferSize);
    uint8_t* data = image->pixels.get() + (bufferSize - dataSize);
    std::vector<uint8_t> joined;
    const auto stream = joinData(chunks, joined);
    const size_t written = inflateZlib(inflater, data, dataSize, stream.first, stream.second);
    if (written < dataSize) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "PNG data is broken or short: %1 of %2 bytes", written, dataSize);
        return nullptr;
    }

    std::vector<uint8_t> rows(rowLength * 2, 0);
    uint8_t* prior = rows.data();
    uint8_t* current = rows.data() + rowLength;
    const size_t outStride = size_t{h.width} * 4;
    for (uint32_t y = 0; y < h.height; ++y) {
        const uint8_t* line = data + y * stride;
        if (!unfilterRow(line[0], line + 1, current, prior, rowLength, bpp))
            return fail("Unsupported filter");
        if (!convertRow(h, palette, current, image->pixels.get() + y * outStride)) {
            NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "PNG palette index past the %1 palette entries", palette.count);
            return nullptr;
        }
        std::swap(prior, current);
    }
    return image;
}
