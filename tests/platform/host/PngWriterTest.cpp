/*
 * Checks PNG writing by round trip: pixels go to a file through writePng or writeFramebufferPng,
 * and readPng brings them back through the Inflater and decodePng. The writer takes R, G, B, A and
 * the decoder gives B, G, R, A, so comparisons swap the first and third bytes. The framebuffer
 * test also has to turn GL's bottom-up rows round.
 */
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/Inflater.h"
#include "nxkit/ui/PngDecoder.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Falls back to /tmp when NXKIT_HOME is not set. One name gives one path, so the cases that share
// "round.png" overwrite each other and each must be read back before the next is written.
std::string homeFile(const char* name)
{
    const char* home = std::getenv("NXKIT_HOME");
    return std::string(home ? home : "/tmp") + "/" + name;
}

/// The PNG file decoded, B, G, R, A; null when it cannot be read or decoded.
std::unique_ptr<DecodedImage> readPng(const std::string& path)
{
    std::string png;
    if (!NX3::Host::readWholeFile(path, png))
        return nullptr;
    Inflater inflater;
    return decodePng(inflater, reinterpret_cast<const uint8_t*>(png.data()), png.size());
}

} // namespace

TEST(PngWriter, AFramebufferOfNoSizeIsNotRead)
{
    EXPECT_FALSE(writeFramebufferPng(homeFile("bad.png"), -4, 2));
    EXPECT_FALSE(writeFramebufferPng(homeFile("bad.png"), 3, 0));
}

TEST(PngWriter, WrittenPixelsDecodeAsTheyWere)
{
    // odd sizes and rows past the compressor's buffer: every row and every channel must come back in place
    struct Case {
        int32_t width;
        int32_t height;
    };
    // A row of 2100 pixels is 8400 bytes.
    const Case kCases[] = {{1, 1}, {37, 23}, {2100, 5}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<uint8_t> rgba(static_cast<size_t>(c.width) * c.height * 4);
        // Neighbouring bytes differ (0, 221, 187, 153 for the first pixel), so a swapped channel
        // or a shifted row shows up as a mismatch.
        for (size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = static_cast<uint8_t>((i * 7919u) >> 3);
        const std::string path = homeFile("round.png");
        ASSERT_TRUE(writePng(path, c.width, c.height, rgba));
        const auto image = readPng(path);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->width, static_cast<uint32_t>(c.width));
        ASSERT_EQ(image->height, static_cast<uint32_t>(c.height));
        size_t wrong = 0;
        for (size_t p = 0; p < rgba.size(); p += 4) {
            const uint8_t* bgra = image->pixels.get() + p;
            // A pixel adds at most one however many channels differ, and the loop ends in a single
            // failure with a count instead of one per pixel.
            wrong += bgra[2] != rgba[p] || bgra[1] != rgba[p + 1] || bgra[0] != rgba[p + 2] || bgra[3] != rgba[p + 3];
        }
        EXPECT_EQ(wrong, 0u);
    }
}

TEST(PngWriter, TheFramebufferIsWrittenTopRowFirst)
{
    auto context = createHeadlessGLContext(6, 4);
    ASSERT_NE(context, nullptr);
    glViewport(0, 0, 6, 4);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so y = 3 in a frame 4 high is the top row. The scissor keeps
    // the second clear to that row.
    glScissor(0, 3, 6, 1);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const std::string path = homeFile("frame.png");
    ASSERT_TRUE(writeFramebufferPng(path, 6, 4));
    const auto image = readPng(path);
    ASSERT_NE(image, nullptr);
    const uint8_t* top = image->pixels.get();
    // Skips three rows of six pixels at four bytes each, 72 bytes, to reach the last row.
    const uint8_t* bottom = top + 3 * 6 * 4;
    EXPECT_EQ(top[2], 255) << "the top row is red";
    EXPECT_EQ(top[0], 0);
    EXPECT_EQ(bottom[0], 255) << "the bottom row is blue";
    EXPECT_EQ(bottom[2], 0);
}
