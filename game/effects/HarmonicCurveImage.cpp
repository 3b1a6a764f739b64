/*
 * Swings an image from side to side by computing its x from a running phase in seconds. Each
 * update applies the phase and then advances it, and copies get a phase of their own.
 */
#include "game/effects/HarmonicCurveImage.h"

#include "game/shell/GameRandom.h"
#include "nxkit/ui/ImageResources.h"

#include <cmath>

namespace {

const float kSwayPixels = 40.0f;
// Radians per second: a full sway takes 2 * pi / 5, about 1.26 s, so the copies' 2 s phase range
// covers the whole curve.
const float kSwayRate = 5.0f;

HarmonicCurveImage* makeImage(Texture2D* texture)
{
    auto* image = new HarmonicCurveImage();
    image->initWithTexture(texture);
    image->autorelease();
    return image;
}

} // namespace

HarmonicCurveImage* HarmonicCurveImage::createWithQuad(ResourceId quad)
{
    HarmonicCurveImage* image = makeImage(ImageResources::findLoadedTexture(quad.getResource()));
    image->setDrawQuad(quad);
    return image;
}

void HarmonicCurveImage::update(float delta)
{
    updateHarmonic();
    phase += delta;
    Image::update(delta);
}

BaseElement* HarmonicCurveImage::copy(bool copyChildren, bool copyTimelines, bool timelineArgument)
{
    auto* other = new HarmonicCurveImage();
    other->initWithTextureOf(this);
    other->autorelease();
    copyImagePropertiesTo(other, copyChildren, copyTimelines, timelineArgument);
    // a phase in [0, 2) s
    other->phase = static_cast<float>(GameRandom::below(2000)) / 1000.0f;
    // Puts the copy at its own phase at once instead of waiting for its first update.
    other->updateHarmonic();
    return other;
}

void HarmonicCurveImage::updateHarmonic()
{
    // Overwrites x outright, so an x set from outside lasts only until the next update. At phase
    // 0.1 it is 40 * sin(0.5), about 19 pixels.
    x = kSwayPixels * std::sin(kSwayRate * phase);
}
