#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/BaseElement.h"

class Image;

/// A page indicator: one bullet per page in a row, the current page's bullet
/// drawn with its own image. The bullets are not children: the bar places
/// and draws its two images once per bullet, in one batch.
class BulletBar : public BaseElement {
public:
    /// Autoreleased; null when the element cannot be made.
    static BulletBar* createWithImages(ResourceId activeQuad, ResourceId inactiveQuad, int32_t count, float spacing);

    /// Refused: a bar is only made by `initWithImages`.
    BaseElement* init() override { return nullptr; }
    void dealloc() override;
    const char* className() const override { return "BulletBar"; }
    void draw() override;
    virtual BulletBar* initWithImages(ResourceId activeQuad, ResourceId inactiveQuad, int32_t count, float spacing);

    /// Outside 0 to count - 1 every bullet is drawn inactive.
    void setActiveIndex(int32_t index) { activeIndex = index; }
    int32_t getActiveIndex() const { return activeIndex; }

private:
    /// Retained.
    Image* inactiveBullet = nullptr;
    /// Retained.
    Image* activeBullet = nullptr;
    float spacing = 0.0f;
    int32_t activeIndex = 0;
    int32_t count = 0;
};
