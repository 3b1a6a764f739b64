// Decoding a 2048 x 2048 RGBA PNG atlas with the own decoder (PNG to B, G, R,
// A pixels) next to libpng (PNG to R, G, B, A rows). The atlas is made and
// encoded by libpng at start. Prints the time ratio; the goal is at most 0.8.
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

constexpr uint32_t kSide = 2048;
constexpr uint32_t kCell = 128;

/// Sprites as an atlas holds them: shaded discs with soft edges on
/// transparent ground, flat panels and a few noisy tiles.
std::vector<uint8_t> atlasPixels()
{
    std::vector<uint8_t> rgba(size_t{kSide} * kSide * 4, 0);
    uint32_t state = 2024;
    auto random = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (uint32_t cy = 0; cy < kSide / kCell; ++cy) {
        for (uint32_t cx = 0; cx < kSide / kCell; ++cx) {
            const uint32_t kind = random() % 4;
            const uint8_t base[3] = {uint8_t(random()), uint8_t(random()), uint8_t(random())};
            for (uint32_t y = 0; y < kCell; ++y) {
                for (uint32_t x = 0; x < kCell; ++x) {
                    uint8_t* p = &rgba[((size_t{cy} * kCell + y) * kSide + cx * kCell + x) * 4];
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

std::vector<uint8_t> encodedAtlas()
{
    static const std::vector<uint8_t> bytes = [] {
        const std::vector<uint8_t> pixels = atlasPixels();
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = kSide;
        image.height = kSide;
        image.format = PNG_FORMAT_RGBA;
        png_alloc_size_t size = 0;
        png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
        std::vector<uint8_t> out(size);
        if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr))
            out.clear();
        out.resize(size);
        return out;
    }();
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

/// The usual libpng read: info, then the whole image into row pointers.
bool decodeWithLibpng(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& pixels)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    std::vector<png_bytep> rows(kSide);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    const size_t stride = png_get_rowbytes(png, info);
    pixels.resize(stride * png_get_image_height(png, info));
    for (uint32_t y = 0; y < png_get_image_height(png, info); ++y)
        rows[y] = pixels.data() + y * stride;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void BM_OwnDecoder(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = encodedAtlas();
    TextureLimits::setMaxDimension(kSide);
    for (auto _ : state) {
        auto inflater = std::make_unique<Inflater>();
        std::unique_ptr<DecodedImage> image = decodePng(*inflater, bytes.data(), bytes.size());
        if (!image) {
            state.SkipWithError("the own decoder failed");
            return;
        }
        benchmark::DoNotOptimize(image->pixels.get());
    }
}
BENCHMARK(BM_OwnDecoder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Libpng(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = encodedAtlas();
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
BENCHMARK(BM_Libpng)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The two decoders must agree before their times mean anything.
bool decodersAgree()
{
    const std::vector<uint8_t>& bytes = encodedAtlas();
    std::vector<uint8_t> reference;
    TextureLimits::setMaxDimension(kSide);
    auto inflater = std::make_unique<Inflater>();
    std::unique_ptr<DecodedImage> image = decodePng(*inflater, bytes.data(), bytes.size());
    if (!image || !decodeWithLibpng(bytes, reference) || reference.size() != image->byteCount())
        return false;
    for (size_t i = 0; i < reference.size(); i += 4) {
        const uint8_t* own = image->pixels.get() + i;
        if (own[0] != reference[i + 2] || own[1] != reference[i + 1] || own[2] != reference[i] || own[3] != reference[i + 3])
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (encodedAtlas().empty() || !decodersAgree()) {
        std::fprintf(stderr, "the atlas could not be encoded, or the decoders disagree\n");
        return 1;
    }
    std::printf("atlas: %u x %u RGBA, %zu bytes of PNG\n", kSide, kSide, encodedAtlas().size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto ours = reporter.seconds.find("BM_OwnDecoder");
    const auto theirs = reporter.seconds.find("BM_Libpng");
    if (ours != reporter.seconds.end() && theirs != reporter.seconds.end() && theirs->second > 0)
        std::printf("own decoder %.1f ms, libpng %.1f ms\n", ours->second * 1000.0, theirs->second * 1000.0);
    printGoal("PNG decode of the atlas", timeRatio(reporter, "BM_OwnDecoder", "BM_Libpng"), "libpng", 0.8);
    return 0;
}
