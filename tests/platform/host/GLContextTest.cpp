/*
 * Tests an off-screen OpenGL ES 2 context: its buffers, reading pixels back, switching between
 * contexts, memory use over many swaps, and many shader programs in a row. Each test makes its own
 * context first, because GL calls act on whichever context is current, and the tests draw straight
 * after creating one. Results are checked through readPixel, which counts rows from the top while
 * GL counts them from the bottom. The small helpers build the shader programs and read GL and
 * process figures.
 */
#include "nxkit/platform/host/GLContext.h"
#include "nxkit/platform/host/HeadlessGL.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

GLint glInteger(GLenum name)
{
    // A query that GL refuses leaves the variable untouched, so the 0 makes an "at least" check
    // fail instead of reading an undefined value.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// The compile status is not read here; in solidColourProgram a bad source shows up as a failed
// link. GL copies the text in glShaderSource, so the string need not outlive the call.
GLuint compileShader(GLenum type, const std::string& source)
{
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

/// A program that fills with one colour given as 0..255 channels; 0 when it does not link.
GLuint solidColourProgram(GLuint vertexShader, int r, int g, int b)
{
    // The ".0" is needed because GLSL ES 1.00 does not turn integers into floats. Channels 3, 252,
    // 37 give vec4(3.0, 252.0, 37.0, 255.0) / 255.0. With the colour in the source, each colour
    // makes a different program to compile.
    const std::string fragment = "precision mediump float;\nvoid main() { gl_FragColor = vec4(" +
        std::to_string(r) + ".0, " + std::to_string(g) + ".0, " + std::to_string(b) + ".0, 255.0) / 255.0; }\n";
    const GLuint fragmentShader = compileShader(GL_FRAGMENT_SHADER, fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // A binding takes effect only at the next link, so it must come first. Slot 0 lets one vertex
    // array setup serve every program made here.
    glBindAttribLocation(program, 0, "position");
    glLinkProgram(program);
    // The shader is only marked for deletion while attached and goes away with the program. The
    // vertex shader stays the caller's, to be reused and deleted there.
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace

TEST(GLContext, MakesAnEs2ContextWithTheAskedBuffers)
{
    auto context = createHeadlessGLContext(64, 32);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->width(), 64);
    EXPECT_EQ(context->height(), 32);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // Only the ten characters of the prefix are compared, since the version and driver text after
    // them vary.
    EXPECT_EQ(std::strncmp(version, "OpenGL ES ", 10), 0) << version;

    struct Bits { const char* name; GLenum query; GLint atLeast; };
    const Bits kBits[] = {
        {"red", GL_RED_BITS, 8}, {"green", GL_GREEN_BITS, 8}, {"blue", GL_BLUE_BITS, 8},
        {"alpha", GL_ALPHA_BITS, 8}, {"depth", GL_DEPTH_BITS, 24}, {"stencil", GL_STENCIL_BITS, 8},
    };
    for (const Bits& bits : kBits) {
        SCOPED_TRACE(bits.name);
        EXPECT_GE(glInteger(bits.query), bits.atLeast);
    }
}

TEST(GLContext, ClearsAndReadsBackFromTheTop)
{
    auto context = createHeadlessGLContext(8, 8);
    ASSERT_NE(context, nullptr);
    glViewport(0, 0, 8, 8);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // the top row only, in GL's bottom-up coordinates
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 7, 8, 1);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // Row 0 from the top is GL's row 7, the one the scissored clear made red. Row 1 is GL's row 6
    // and must still be blue; a flipped readback would find blue in both.
    const Pixel top = readPixel(3, 0);
    const Pixel below = readPixel(3, 1);
    EXPECT_EQ(top.r, 255);
    EXPECT_EQ(top.b, 0);
    EXPECT_EQ(below.r, 0);
    EXPECT_EQ(below.b, 255);
    EXPECT_EQ(below.a, 255);
    context->swap();
}

TEST(GLContext, TwoContextsSwitchByMakeCurrent)
{
    auto first = createHeadlessGLContext(4, 4);
    auto second = createHeadlessGLContext(4, 4);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    // The second context became current when it was made, so without this call both clears would
    // land in its drawable.
    ASSERT_TRUE(first->makeCurrent());
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(second->makeCurrent());
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    ASSERT_TRUE(first->makeCurrent());
    // Green is the colour only the first context was cleared to, so a drawable shared by the two
    // would show red here and fail.
    EXPECT_EQ(readPixel(0, 0).g, 255);
    ASSERT_TRUE(second->makeCurrent());
    EXPECT_EQ(readPixel(0, 0).r, 255);

    // the other context is still whole after one is destroyed
    first.reset();
    ASSERT_TRUE(second->makeCurrent());
    EXPECT_EQ(readPixel(0, 0).r, 255);
}

namespace {

/// Resident bytes of this process now.
long residentBytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream statm("/proc/self/statm");
    // The first two fields are total and resident size, both in pages: 2500 resident pages of 4096
    // bytes give 10240000.
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

/// A program that fills what it is given in one colour.
GLuint flatProgram()
{
    // The colour is a uniform, so one program can draw every quad of every frame and no compile
    // falls inside the memory measurement.
    const GLuint program = glCreateProgram();
    glAttachShader(program, compileShader(GL_VERTEX_SHADER, "attribute vec2 p; void main() { gl_Position = vec4(p, 0.0, 1.0); }"));
    glAttachShader(program, compileShader(GL_FRAGMENT_SHADER,
        "precision mediump float; uniform vec4 c; void main() { gl_FragColor = c; }"));
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    return program;
}

} // namespace

// Measures how much resident memory 60 more frames add once ten warm-up frames have made the
// one-time allocations.
TEST(GLContext, SwapOfAHiddenDrawableWaitsForTheFrame)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address checker holds freed memory in quarantine: the resident size says nothing of what is kept";
#endif
    // frames queued ahead of the software rasteriser each keep a scene of their own for good
    auto context = createHeadlessGLContext(640, 960);
    ASSERT_NE(context, nullptr);
    glViewport(0, 0, 640, 960);
    const GLuint program = flatProgram();
    glUseProgram(program);
    const GLint colour = glGetUniformLocation(program, "c");
    const float screen[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glEnableVertexAttribArray(0);
    // No buffer object is bound, so GL reads the array itself at each draw; it must stay alive
    // until the last frame.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, screen);
    auto frame = [&](int index) {
        glClear(GL_COLOR_BUFFER_BIT);
        for (int quad = 0; quad < 30; ++quad) {
            // Red and green vary by quad and frame while blue stays 0.5, so the last readback is
            // known whichever quad is on top: 0.5 * 255 = 127.5, read as 128.
            glUniform4f(colour, static_cast<float>(quad % 7) / 7.0f, static_cast<float>(index % 5) / 5.0f, 0.5f, 1.0f);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        context->swap();
    };
    for (int index = 0; index < 10; ++index)
        frame(index);
    // Finishing the queued work before each reading keeps unfinished frames from being counted on
    // one side only.
    glFinish();
    const long before = residentBytes();
    for (int index = 10; index < 70; ++index)
        frame(index);
    glFinish();
    const long grown = residentBytes() - before;
    // One 640 by 960 buffer at 4 bytes a pixel is 2457600 bytes, so the bound allows for fewer
    // than seven. Keeping one per frame would add about 147 million bytes.
    EXPECT_LT(grown, 16L * 1024 * 1024) << grown / 1024 << " KB more after 60 frames";
    EXPECT_EQ(readPixel(320, 480).b, 128);
    glDeleteProgram(program);
}

// The software rasteriser compiles every new program with its JIT on the program's first draw, and a long run of
// the game draws far more than 64 of them: each must draw, and a thread-checked run must not count the JIT's lock
// of every compile as still held (it did once, and ran out of room for held locks).
TEST(GLContext, EightyProgramsEachDrawTheirOwnColour)
{
    auto context = createHeadlessGLContext(4, 4);
    ASSERT_NE(context, nullptr);
    glViewport(0, 0, 4, 4);
    const GLuint vertexShader =
        compileShader(GL_VERTEX_SHADER, "attribute vec2 position;\nvoid main() { gl_Position = vec4(position, 0.0, 1.0); }\n");
    const GLfloat screen[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, screen);
    glEnableVertexAttribArray(0);
    for (int i = 0; i < 80; ++i) {
        SCOPED_TRACE(i);
        // All three stay within 0..255 for i up to 79, which gives 237, 18 and 107. Neighbouring
        // programs differ in every channel, so a draw that used the program before would be
        // noticed.
        const int r = i * 3;
        const int g = 255 - i * 3;
        const int b = (i * 37) % 256;
        const GLuint program = solidColourProgram(vertexShader, r, g, b);
        ASSERT_NE(program, 0u);
        glUseProgram(program);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        const Pixel drawn = readPixel(1, 2);
        // One step of difference is allowed for rounding in the shader's division and in the
        // conversion to 8 bits.
        EXPECT_LE(std::abs(drawn.r - r), 1);
        EXPECT_LE(std::abs(drawn.g - g), 1);
        EXPECT_LE(std::abs(drawn.b - b), 1);
        // GL puts off deleting a program that is in use, so it is released first and goes away at
        // once.
        glUseProgram(0);
        glDeleteProgram(program);
    }
    glDeleteShader(vertexShader);
}
