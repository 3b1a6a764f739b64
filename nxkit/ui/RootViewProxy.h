#pragma once

class View;

namespace NX {

/// Holds the root view and sets the GL viewport for it from the screen
/// layout; every viewport change resets the transform stack, whose base
/// matrix follows the layout.
class RootViewProxy {
public:
    RootViewProxy() = default;
    ~RootViewProxy();
    RootViewProxy(const RootViewProxy&) = delete;
    RootViewProxy& operator=(const RootViewProxy&) = delete;

    /// Retains the view, releasing the previous one.
    void setRootView(View* view);
    View* getRootView() const { return rootView; }
    /// glViewport(0, bottom offset, width, height) in pixels, then `TransformStack::reset`.
    void setViewport();

private:
    View* rootView = nullptr;
};

} // namespace NX
