// What a headless run of the game stands on, without the game: an offscreen SDL window with a GLES 2 context
// (Mesa), a textured, blended quad drawn for 120 frames, a read-back of the last, and an OpenAL context with a few
// sources. Exits 0 when every piece came up.
#include <AL/al.h>
#include <AL/alc.h>
#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>
#include <vector>

namespace {

// Brings up audio first and keeps it current while drawFrames makes its window, draws and tears
// the window down, so both stacks are live in one process. A missing audio context, video
// subsystem or GLES context prints a message and gives exit status 1. GL errors during drawing
// print nothing and reach main through the bool that drawFrames returns.
constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr int kFrames = 120;
constexpr int kSources = 32;

const char* const kVertexShader =
    "attribute vec2 position; attribute vec2 uv; varying vec2 v; void main() { v = uv; gl_Position = vec4(position, 0.0, 1.0); }";
const char* const kFragmentShader =
    "precision mediump float; varying vec2 v; uniform sampler2D picture; void main() { gl_FragColor = texture2D(picture, v); }";

GLuint compiled(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

bool drawFrames()
{
    // SDL reads these attributes when the window and its context are created, so they have to be
    // set before both calls.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "no GLES 2 context: %s\n", SDL_GetError());
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, compiled(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program, compiled(GL_FRAGMENT_SHADER, kFragmentShader));
    // Attribute locations take effect at link time, so both are bound before glLinkProgram; the
    // vertex pointers below rely on 0 and 1.
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "uv");
    glLinkProgram(program);
    glUseProgram(program);
    std::vector<unsigned char> pixels(256 * 256 * 4);
    // The cast wraps modulo 256, so byte 37 holds 259 - 256 = 3. The pattern repeats every 256
    // bytes, which is 64 texels.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter needs mipmaps. With level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glEnable(GL_BLEND);
    // Blending for premultiplied alpha: source colour plus background times (1 - alpha).
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Four vertices of x, y, u, v, hence the 16-byte stride and the uv offset of two floats. The
    // quad covers the middle 320 x 480 pixels, with v = 1 at its bottom edge. The pointers refer
    // to this array directly, so it must outlive the draw calls.
    const float quad[] = {-0.5f, -0.5f, 0, 1, 0.5f, -0.5f, 1, 1, -0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 1, 0};
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, quad);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, quad + 2);
    for (int frame = 0; frame < kFrames; ++frame) {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        SDL_GL_SwapWindow(window);
    }
    std::vector<unsigned char> frame(static_cast<size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    // GL keeps an error flag until it is read, so a failure in an earlier call shows here too; a
    // program that did not link, for instance, makes glUseProgram raise one.
    const bool drawn = glGetError() == GL_NO_ERROR;
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return drawn;
}

} // namespace

int main()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* audio = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!audio || !alcMakeContextCurrent(audio)) {
        std::fprintf(stderr, "no OpenAL context\n");
        return 1;
    }
    ALuint sources[kSources];
    alGenSources(kSources, sources);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no SDL video: %s\n", SDL_GetError());
        return 1;
    }
    const bool drawn = drawFrames();
    SDL_Quit();
    alDeleteSources(kSources, sources);
    // The context is detached first because a current context must not be destroyed, and the
    // device is closed last because the context belongs to it.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(audio);
    alcCloseDevice(device);
    return drawn ? 0 : 1;
}
