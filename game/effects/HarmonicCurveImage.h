#pragma once

#include "nxkit/ui/Image.h"

/// A picture that sways sideways on a sine curve; every copy starts at its
/// own random phase, so that copies made from one prototype do not sway
/// together.
class HarmonicCurveImage : public Image {
public:
    static HarmonicCurveImage* createWithQuad(ResourceId quad);

    const char* className() const override { return "HarmonicCurveImage"; }
    void update(float delta) override;
    BaseElement* copy(bool copyChildren, bool copyTimelines, bool timelineArgument) override;
    /// x from the phase.
    void updateHarmonic();

    /// Seconds.
    float phase = 0.0f;
};
