// Decoding PNGs of every kind the own decoder reads (RGB, RGBA, grey with alpha, palette at 1, 2, 4 and 8 bits),
// each at a bundle size and at 2048 x 2048, with the own decoder next to libpng. Both produce the same B, G, R, A
// pixels (libpng through its expand, filler and BGR transforms), checked before timing. The images are drawn as an
// atlas holds sprites and encoded by libpng at start. Prints a ratio per kind and size; the goal is at most 0.6.
#include "nxkit/ui/PngDecoder.h"
#include "nxkit/ui/TextureLimits.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kLargeSide = 2048;
constexpr uint32_t kSmallSide = 256;
constexpr uint32_t kCell = 128;

struct Kind {
    const char* name;
    int colorType;
    int bitDepth;
};

const Kind kKinds[] = {
    {"rgb", PNG_COLOR_TYPE_RGB, 8},      {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8}, {"grey_alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
    {"palette1", PNG_COLOR_TYPE_PALETTE, 1}, {"palette2", PNG_COLOR_TYPE_PALETTE, 2}, {"palette4", PNG_COLOR_TYPE_PALETTE, 4},
    {"palette8", PNG_COLOR_TYPE_PALETTE, 8},
};

/// Sprites as an atlas holds them: shaded discs with soft edges on transparent ground, flat panels and a few
/// noisy tiles, as R, G, B, A.
std::vector<uint8_t> atlasPixels(uint32_t side)
{
    std::vector<uint8_t> rgba(size_t{side} * side * 4, 0);
    uint32_t state = 2024;
    auto random = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (uint32_t cy = 0; cy < side / kCell; ++cy) {
        for (uint32_t cx = 0; cx < side / kCell; ++cx) {
            const uint32_t kind = random() % 4;
            const uint8_t base[3] = {uint8_t(random()), uint8_t(random()), uint8_t(random())};
            for (uint32_t y = 0; y < kCell; ++y) {
                for (uint32_t x = 0; x < kCell; ++x) {
                    uint8_t* p = &rgba[((size_t{cy} * kCell + y) * side + cx * kCell + x) * 4];
                    const float dx = (x - 63.5f) / 60.0f;
                    const float dy = (y - 63.5f) / 60.0f;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    if (kind == 3) {
                        for (int c = 0; c < 3; ++c)
                            p[c] = uint8_t(base[c] / 2 + random() % 64);
                        p[3] = 255;
                    } else if (kind == 2) {
                        std::memcpy(p, base, 3);
                        p[3] = (x < 8 || y < 8 || x > 119 || y > 119) ? 0 : 255;
                    } else if (d < 1.0f) {
                        const float shade = 1.0f - 0.6f * d;
                        for (int c = 0; c < 3; ++c)
                            p[c] = uint8_t(base[c] * shade);
                        p[3] = uint8_t(d > 0.9f ? (1.0f - d) * 2550.0f : 255.0f);
                    }
                }
            }
        }
    }
    return rgba;
}

/// One pixel of the atlas in the kind's own samples: the palette index keeps the top bits of green, which makes
/// the same sprites in as many shades as the depth allows.
void packPixel(const Kind& kind, const uint8_t* rgba, uint32_t x, uint8_t* row)
{
    switch (kind.colorType) {
    case PNG_COLOR_TYPE_RGB:
        std::memcpy(row + x * 3, rgba, 3);
        return;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        std::memcpy(row + x * 4, rgba, 4);
        return;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        row[x * 2] = rgba[1];
        row[x * 2 + 1] = rgba[3];
        return;
    default: {
        const uint32_t depth = static_cast<uint32_t>(kind.bitDepth);
        const uint32_t index = rgba[3] == 0 ? 0 : rgba[1] >> (8 - depth);
        const uint32_t bit = x * depth;
        row[bit >> 3] = uint8_t(row[bit >> 3] | (index << (8 - depth - (bit & 7))));
    }
    }
}

void writeToVector(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

/// A palette of 2^depth shades of green; index 0 is see-through, as a sprite sheet's ground is.
void setPalette(png_structp png, png_infop info, int depth)
{
    const int count = 1 << depth;
    std::vector<png_color> colours(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        colours[static_cast<size_t>(i)] = {uint8_t(i * 255 / (count - 1) / 3), uint8_t(i * 255 / (count - 1)), 40};
    png_set_PLTE(png, info, colours.data(), count);
    png_byte transparent = 0;
    png_set_tRNS(png, info, &transparent, 1, nullptr);
}

std::vector<uint8_t> encode(const Kind& kind, uint32_t side)
{
    const std::vector<uint8_t> pixels = atlasPixels(side);
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, writeToVector, nullptr);
    png_set_IHDR(png, info, side, side, kind.bitDepth, kind.colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (kind.colorType == PNG_COLOR_TYPE_PALETTE)
        setPalette(png, info, kind.bitDepth);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t{side} * 4);
    for (uint32_t y = 0; y < side; ++y) {
        std::fill(row.begin(), row.end(), 0);
        for (uint32_t x = 0; x < side; ++x)
            packPixel(kind, &pixels[(size_t{y} * side + x) * 4], x, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

/// The encoded images, made once: kind name and side to bytes.
const std::vector<uint8_t>& image(const Kind& kind, uint32_t side)
{
    static std::map<std::pair<std::string, uint32_t>, std::vector<uint8_t>> made;
    auto& bytes = made[{kind.name, side}];
    if (bytes.empty())
        bytes = encode(kind, side);
    return bytes;
}

struct MemoryReader {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t offset = 0;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->offset)
        png_error(png, "read past the end");
    std::memcpy(out, reader->data + reader->offset, count);
    reader->offset += count;
}

/// The usual libpng read into B, G, R, A rows: palette and grey expanded, an opaque filler added where the image
/// has no alpha, red and blue swapped.
bool decodeWithLibpng(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& pixels)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_read_update_info(png, info);
    const size_t stride = png_get_rowbytes(png, info);
    const uint32_t height = png_get_image_height(png, info);
    pixels.resize(stride * height);
    rows.resize(height);
    for (uint32_t y = 0; y < height; ++y)
        rows[y] = pixels.data() + y * stride;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void ownDecoder(benchmark::State& state, const Kind& kind, uint32_t side)
{
    const std::vector<uint8_t>& bytes = image(kind, side);
    TextureLimits::setMaxDimension(kLargeSide);
    for (auto _ : state) {
        auto inflater = std::make_unique<Inflater>();
        std::unique_ptr<DecodedImage> decoded = decodePng(*inflater, bytes.data(), bytes.size());
        if (!decoded) {
            state.SkipWithError("the own decoder failed");
            return;
        }
        benchmark::DoNotOptimize(decoded->pixels.get());
    }
}

void libpng(benchmark::State& state, const Kind& kind, uint32_t side)
{
    const std::vector<uint8_t>& bytes = image(kind, side);
    for (auto _ : state) {
        // a new image each time, as the own decoder makes
        std::vector<uint8_t> pixels;
        if (!decodeWithLibpng(bytes, pixels)) {
            state.SkipWithError("libpng failed");
            return;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}

/// The two decoders must agree before their times mean anything.
bool decodersAgree(const Kind& kind, uint32_t side)
{
    const std::vector<uint8_t>& bytes = image(kind, side);
    std::vector<uint8_t> reference;
    TextureLimits::setMaxDimension(kLargeSide);
    auto inflater = std::make_unique<Inflater>();
    std::unique_ptr<DecodedImage> decoded = decodePng(*inflater, bytes.data(), bytes.size());
    return decoded && decodeWithLibpng(bytes, reference) && reference.size() == decoded->byteCount()
        && std::memcmp(reference.data(), decoded->pixels.get(), reference.size()) == 0;
}

std::string caseName(const Kind& kind, uint32_t side)
{
    return std::string(kind.name) + "/" + std::to_string(side);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const Kind& kind : kKinds) {
        for (uint32_t side : {kSmallSide, kLargeSide}) {
            if (image(kind, side).empty() || !decodersAgree(kind, side)) {
                std::fprintf(stderr, "%s: the image could not be encoded, or the decoders disagree\n",
                             caseName(kind, side).c_str());
                return 1;
            }
            const std::string name = caseName(kind, side);
            const auto unit = side == kLargeSide ? benchmark::kMillisecond : benchmark::kMicrosecond;
            benchmark::RegisterBenchmark(("BM_OwnDecoder/" + name).c_str(), ownDecoder, kind, side)->Unit(unit)->UseRealTime();
            benchmark::RegisterBenchmark(("BM_Libpng/" + name).c_str(), libpng, kind, side)->Unit(unit)->UseRealTime();
        }
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const Kind& kind : kKinds) {
        for (uint32_t side : {kSmallSide, kLargeSide}) {
            const std::string name = caseName(kind, side);
            printGoal("PNG decode, " + std::string(kind.name) + " " + std::to_string(side) + " x " + std::to_string(side)
                          + " (" + std::to_string(image(kind, side).size()) + " bytes)",
                      timeRatio(reporter, "BM_OwnDecoder/" + name, "BM_Libpng/" + name),
                      "libpng", 0.6);
        }
    }
    return 0;
}
