#pragma once

#include <cstdint>
#include <memory>

/// How a GL context is made: an OpenGL ES 2.0 context (RGBA8, depth 24,
/// stencil 8) on a window of this size in pixels.
struct GLContextDef {
    const char* title = "nxkit";
    int32_t width = 640;
    int32_t height = 960;
    /// No window on the desktop; the drawable still exists.
    bool hidden = false;
    /// A shown window opens at the largest size of this shape that fits the display's usable area.
    bool fitDisplay = false;
};

struct SDL_Window;
union SDL_Event;

/// The window and GL context everything draws into. Made with `create`,
/// destroyed with the object. Contexts share no objects: each links its own
/// shader programs. Headless runs use SDL_VIDEODRIVER=offscreen.
class GLContext {
public:
    /// Null, with a log line, when no window or no ES 2.0 context can be made.
    /// The new context is current.
    static std::unique_ptr<GLContext> create(const GLContextDef& def);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    /// Makes the context current on the calling thread.
    bool makeCurrent();
    /// Presents the back buffer.
    void swap();
    /// Drawable size in pixels.
    int32_t width() const;
    int32_t height() const;
    /// Drawable pixels per window point (2 on a high-density display); 1 when unknown.
    float contentScale() const;
    /// Window size in points.
    void windowSize(int32_t& width, int32_t& height) const;
    /// Gives the window this size in points. A hidden window gets a new drawable of
    /// that size under the same context (the offscreen driver keeps the old one
    /// otherwise), so textures and programs stay. False, with a log line, when it fails.
    bool resize(int32_t width, int32_t height);

    /// A shown window was destroyed from outside (on X, where requests on it then fail): the program should end as on a
    /// close. Stays set until a context is made again.
    static bool windowGone();
    /// The event says a shown window was destroyed from outside (and marks it gone).
    static bool isWindowDestroyedEvent(const SDL_Event& event);

    /// The context made current last that still exists; null when none.
    static GLContext* current();

private:
    GLContext() = default;
    /// Made current: shaders use their programs of this context.
    void becameCurrent();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    /// The X display of a shown window on X; null otherwise.
    void* xDisplay = nullptr;
    unsigned long xWindow = 0;
    bool hidden = false;
};
