#pragma once

#include "nxkit/ui/Image.h"

/// An image drawn only in part: in vertical mode the bottom fraction of its
/// height (a filling flask), in horizontal mode the left fraction of its width.
class CroppedImage : public Image {
public:
    enum class Mode { Vertical, Horizontal };

    /// The whole texture (quad -1) or one quad; fraction 0. Autoreleased.
    static CroppedImage* createWithQuad(ResourceId quad, Mode mode);
    static CroppedImage* createWithResource(int64_t resource, Mode mode);

    const char* className() const override { return "CroppedImage"; }
    void draw() override;

    /// Clamped to 0..1.
    void setFraction(float value);
    float getFraction() const { return fraction; }

private:
    Mode mode = Mode::Vertical;
    float fraction = 0.0f;
};
