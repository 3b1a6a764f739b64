#include "nxkit/platform/host/GLContext.h"

#include "nxkit/core/Log.h"
#include "nxkit/ui/Shader.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

GLContext* currentContext = nullptr;

/// Set by the X error handler once a request met a window or drawable that no longer exists.
std::atomic<bool> xWindowGone{false};
XErrorHandler earlierXErrorHandler = nullptr;

/// A window destroyed from outside (not closed through the window manager) makes the next requests on it fail: Xlib's
/// own handler would end the process there, with nothing saved. Those errors mark the window gone instead, and the
/// frame loop quits as it does on a close; any other error goes on to the handler before.
int onXError(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        xWindowGone = true;
        return 0;
    }
    return earlierXErrorHandler ? earlierXErrorHandler(display, error) : 0;
}

/// On X the window's errors reach onXError; its display, or null on other video drivers.
Display* watchXWindow(SDL_Window* window, unsigned long& xWindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    XErrorHandler earlier = XSetErrorHandler(onXError);
    if (earlier != onXError)
        earlierXErrorHandler = earlier;
    // the window's destruction comes as an event too, before any request fails
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    xWindow = info.info.x11.window;
    return info.info.x11.display;
}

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

/// The largest size of the shape width × height that fits the first display's usable area less the window manager's
/// frame around the window; the size itself when the display does not say.
void fitUsableArea(int32_t& width, int32_t& height, const SDL_Rect& usable, int top, int left, int bottom, int right)
{
    const int availableW = usable.w - left - right;
    const int availableH = usable.h - top - bottom;
    if (width <= 0 || height <= 0 || availableW <= 0 || availableH <= 0)
        return;
    const double scale = std::min(static_cast<double>(availableW) / width, static_cast<double>(availableH) / height);
    width = std::max(1, static_cast<int32_t>(width * scale));
    height = std::max(1, static_cast<int32_t>(height * scale));
}

/// The window manager's frame around a new window: it is known once the manager has framed the window, which a
/// display without a manager never does, so the wait is bounded (a second).
bool waitForBorders(SDL_Window* window, int& top, int& left, int& bottom, int& right)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0)
            return true;
        SDL_Delay(10);
    }
    return false;
}

/// The window, fitted to the usable area; its frame is known only once the window manager has decorated it, so the
/// window opens at the frameless fit and shrinks by its frame, its title bar placed on the screen.
SDL_Window* createFittedWindow(const char* title, int32_t width, int32_t height)
{
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return createWindow(title, width, height, false);
    int32_t w = width, h = height;
    fitUsableArea(w, h, usable, 0, 0, 0, 0);
    SDL_Window* window = createWindow(title, w, h, false);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!window || !waitForBorders(window, top, left, bottom, right))
        return window;
    w = width;
    h = height;
    fitUsableArea(w, h, usable, top, left, bottom, right);
    SDL_SetWindowSize(window, w, h);
    // a managed window's position names its frame's corner (north-west gravity)
    SDL_SetWindowPosition(window, usable.x + (usable.w - left - right - w) / 2, usable.y);
    return window;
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
    // a new window is there until its own loss is seen, whatever befell an earlier one
    xWindowGone = false;
    std::unique_ptr<GLContext> result(new GLContext());
    setContextAttributes();
    int32_t width = def.width;
    int32_t height = def.height;
    result->window = def.fitDisplay && !def.hidden ? createFittedWindow(def.title, width, height)
                                                   : createWindow(def.title, width, height, def.hidden);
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
    if (!def.hidden)
        result->xDisplay = watchXWindow(result->window, result->xWindow);
    result->hidden = def.hidden;
    result->becameCurrent();
    return result;
}

bool GLContext::windowGone()
{
    return xWindowGone;
}

bool GLContext::isWindowDestroyedEvent(const SDL_Event& event)
{
    const bool destroyed = event.type == SDL_SYSWMEVENT && event.syswm.msg &&
                           event.syswm.msg->subsystem == SDL_SYSWM_X11 &&
                           event.syswm.msg->msg.x11.event.type == DestroyNotify;
    if (destroyed)
        xWindowGone = true;
    return destroyed;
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
    // SDL's teardown may wait for the unmap of a window it still takes for shown, which a window destroyed from
    // outside never sends again: it is handed one
    if (xDisplay && xWindowGone) {
        XSync(static_cast<Display*>(xDisplay), False);
        XEvent unmap{};
        unmap.xunmap.type = UnmapNotify;
        unmap.xunmap.display = static_cast<Display*>(xDisplay);
        unmap.xunmap.event = unmap.xunmap.window = xWindow;
        XPutBackEvent(static_cast<Display*>(xDisplay), &unmap);
    }
    if (window)
        SDL_DestroyWindow(window);
    // the errors of a window destroyed from outside reach onXError here, not Xlib's handler at the display's close
    if (xDisplay)
        XSync(static_cast<Display*>(xDisplay), False);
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
