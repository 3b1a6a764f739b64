#include "nxkit/platform/host/GLContext.h"

#include "nxkit/core/Log.h"

#include <SDL.h>

#include <dlfcn.h>
#include <link.h>

namespace {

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

} // namespace

std::unique_ptr<GLContext> GLContext::create(const GLContextDef& def)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Cannot start SDL video: %1", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<GLContext> result(new GLContext());
    setContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    result->window = SDL_CreateWindow(def.title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, def.width, def.height, flags);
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
    return result;
}

GLContext::~GLContext()
{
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
    return true;
}

void GLContext::swap()
{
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

float GLContext::contentScale() const
{
    int points = 0;
    int h = 0;
    SDL_GetWindowSize(window, &points, &h);
    // a window without a size yet counts as one pixel per point
    return points > 0 ? static_cast<float>(width()) / static_cast<float>(points) : 1.0f;
}
