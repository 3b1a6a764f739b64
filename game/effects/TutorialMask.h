#pragma once

#include "nxkit/core/Rect.h"
#include "nxkit/ui/BaseElement.h"

namespace mok2::visuals {

/// A screen-sized dimming mask with a soft hole over one element. Shown, it darkens the rest of
/// the screen, lets touches through only inside the hole and swallows the back key; the
/// block-all switch makes it swallow every touch, shown or not. Fades in and out.
class TutorialMask : public BaseElement {
public:
    static constexpr float kDim = 0.6f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr int32_t kBackKey = 0;

    /// Autoreleased, hidden, covering the screen.
    static TutorialMask* create();
    const char* className() const override { return "TutorialMask"; }

    /// The hole goes over the element's drawn rectangle.
    void focusOn(BaseElement* element);
    void focusOnRect(const Rect& area);
    /// Fades in and becomes active.
    void show() override;
    /// Fades out and becomes inactive.
    void hide() override;
    void setBlockAllTouches(bool block) { blockAll = block; }
    bool isBlockingAllTouches() const { return blockAll; }
    bool isActive() const { return active; }
    /// The current darkness, 0 to kDim.
    float getDim() const { return kDim * fade; }
    const Rect& getHole() const { return hole; }

    void update(float delta) override;
    void draw() override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onKeyDown(int32_t key) override;

private:
    TutorialMask() = default;
    bool swallows(const NX::Touch& touch) const;

    Rect hole;
    bool active = false;
    bool blockAll = false;
    /// 0 hidden to 1 fully shown.
    float fade = 0.0f;
};

} // namespace mok2::visuals
