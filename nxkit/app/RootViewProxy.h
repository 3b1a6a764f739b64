#pragma once

#include "nxkit/text/TextAttribute.h"

#include <cstdint>
#include <memory>
#include <string>

class NX2FontResource;
class View;

namespace NX {

class TextElement;

/// Between the application's frame and the root view: updates and draws the
/// root, frames the drawing with the GL state the element tree expects
/// (cleared screen, premultiplied blending, viewport, reset transform stack)
/// and counts frames per second for development. Main thread only.
class RootViewProxy {
public:
    RootViewProxy() = default;
    virtual ~RootViewProxy();
    RootViewProxy(const RootViewProxy&) = delete;
    RootViewProxy& operator=(const RootViewProxy&) = delete;

    /// Clears to opaque black, blends (one, one minus source alpha), then `setViewport`.
    virtual void beginFrame();
    /// Draws the counter when shown, then turns blending off.
    virtual void endFrame();
    /// Counts the frame; every fifth frame the rate is computed again.
    virtual void updateFps(float dt);
    /// The counter's text at (5, 5), blended by its own alpha.
    virtual void drawFps();
    /// glViewport(0, bottom offset, width, height) in pixels, then `TransformStack::reset`.
    virtual void setViewport();

    /// The root's update, then the counter when shown.
    void update(float dt);
    /// `beginFrame`, the root's draw, `endFrame`.
    void draw();
    /// The counter runs only once it has a font: a text element over the simple layout engine.
    void setFpsFont(std::shared_ptr<NX2FontResource> font);

    /// Retains the view, releasing the previous one.
    void setRootView(View* view);
    View* getRootView() const { return rootView; }

    /// Frames per second of the last finished cycle; 0 before the first.
    int32_t getFps() const { return fps; }
    /// The counter as it is shown ("%d" of the rate); empty before the first cycle.
    const std::string& getFpsText() const { return fpsText; }

    /// Set by the product from its debug preference.
    bool showFps = false;

private:
    View* rootView = nullptr;
    int32_t frameCount = 0;
    int32_t fps = 0;
    float accumulatedTime = 0.0f;
    std::shared_ptr<NX2FontResource> font;
    NX3::TextAttribute textStyle;
    /// Retained; null until a font is set.
    TextElement* fpsLabel = nullptr;
    std::string fpsText;
};

} // namespace NX
