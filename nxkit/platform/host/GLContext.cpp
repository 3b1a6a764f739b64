#include "nxkit/platform/host/GLContext.h"

#include "nxkit/core/Log.h"
#include "nxkit/ui/Shader.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>

namespace {

GLContext* currentContext = nullptr;

int pinLibrary(dl_phdr_info* info, size_t, void*)
{
    if (!info->dlpi_name || !info->dlpi_name[0])
        return 0;
    if (void* handle = dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
        dlclose(handle);
    return 0;
}

/// Keeps the GL driver loaded until exit. Mesa unloads it with the last
/// context and leaves allocations behind that leak checkers can then no
/// longer place; a later context also starts faster with the driver there.
void pinLoadedLibraries()
{
    dl_iterate_phdr(pinLibrary, nullptr);
}

void setContextAttributes()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

SDL_Window* createWindow(const char* title, int32_t width, int32_t height, bool hidden)
{
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    // a shown window takes any size the player drags it to; the frame loop lays the game out again
    flags |= hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    return SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
}

/// The largest size of the shape width × height that fits the first display's usable area; the size itself when
/// the display does not say.
void fitUsableArea(int32_t& width, int32_t& height)
{
    SDL_Rect usable{};
    if (width <= 0 || height <= 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    const double scale = std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
    width = std::max(1, static_cast<int32_t>(width * scale));
    height = std::max(1, static_cast<int32_t>(height * scale));
}

} // namespace

std::unique_ptr<GLContext> GLContext::create(const GLContextDef& def)
{
    // SIGTERM and SIGINT stay the process's: SDL would turn them into a quit event that only the program's loop reads
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Cannot start SDL video: %1", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<GLContext> result(new GLContext());
    setContextAttributes();
    int32_t width = def.width;
    int32_t height = def.height;
    if (def.fitDisplay && !def.hidden)
        fitUsableArea(width, height);
    result->window = createWindow(def.title, width, height, def.hidden);
    if (!result->window) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Cannot create a GL window: %1", SDL_GetError());
        return nullptr;
    }
    result->context = SDL_GL_CreateContext(result->window);
    if (!result->context) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Cannot create an OpenGL ES 2.0 context: %1", SDL_GetError());
        return nullptr;
    }
    pinLoadedLibraries();
    result->hidden = def.hidden;
    result->becameCurrent();
    return result;
}

GLContext* GLContext::current()
{
    return currentContext;
}

void GLContext::becameCurrent()
{
    currentContext = this;
    Shader::setCurrentContext(this);
}

GLContext::~GLContext()
{
    if (currentContext == this)
        currentContext = nullptr;
    // the programs go with the context; a later one at this address links its own
    Shader::forgetContext(this);
    if (context)
        SDL_GL_DeleteContext(context);
    if (window)
        SDL_DestroyWindow(window);
    // every create started the video subsystem once, also when it failed later
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GLContext::makeCurrent()
{
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Cannot make the GL context current: %1", SDL_GetError());
        return false;
    }
    becameCurrent();
    return true;
}

bool GLContext::resize(int32_t width, int32_t height)
{
    if (!hidden) {
        SDL_SetWindowSize(window, width, height);
        return true;
    }
    SDL_Window* resized = createWindow(SDL_GetWindowTitle(window), width, height, true);
    if (!resized || SDL_GL_MakeCurrent(resized, context) != 0) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Cannot resize the GL window to %1 x %2: %3", width, height, SDL_GetError());
        if (resized)
            SDL_DestroyWindow(resized);
        SDL_GL_MakeCurrent(window, context);
        return false;
    }
    SDL_DestroyWindow(window);
    window = resized;
    becameCurrent();
    return true;
}

void GLContext::swap()
{
    // a hidden drawable's swap presents nothing and waits for nothing: a headless run would race ahead of llvmpipe's
    // rasteriser threads, and every frame queued makes a scene Mesa keeps until the context goes (over 100 MB in a
    // level); a shown window's swap waits for the frame like this
    if (hidden)
        glFinish();
    SDL_GL_SwapWindow(window);
}

int32_t GLContext::width() const
{
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int32_t GLContext::height() const
{
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

void GLContext::windowSize(int32_t& width, int32_t& height) const
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    width = w;
    height = h;
}

float GLContext::contentScale() const
{
    int32_t points = 0;
    int32_t h = 0;
    windowSize(points, h);
    // a window without a size yet counts as one pixel per point
    return points > 0 ? static_cast<float>(width()) / static_cast<float>(points) : 1.0f;
}
