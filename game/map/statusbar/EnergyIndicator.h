#pragma once

#include "game/shell/EnergyHelper.h"
#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/BaseElement.h"

#include <cstdint>

class ButtonDelegate;
class HorizontallyStretchableImage;
class Image;
class RectangleElement;
class Text;

/// The energy count (or "∞") beside a round gauge of the pool; on the map inside a button.
/// Listens to the energy from creation to dealloc.
class EnergyIndicator : public BaseElement, public EnergyHelper::EnergyChangedDelegate {
public:
    /// A round percent gauge: the front picture shows a wedge of percent × 3.6 degrees clockwise
    /// from 12 o'clock, cut out through the stencil buffer by two turning half masks.
    class Indicator : public BaseElement {
    public:
        /// Constructed, count 1, not initialised.
        static Indicator* alloc();
        const char* className() const override { return "EnergyIndicator::Indicator"; }
        /// back may be {-1, -1}: no back picture.
        virtual Indicator* initWithQuads(ResourceId back, ResourceId fill, ResourceId front);
        void draw() override;
        virtual void setPercent(float percent);

        Image* back = nullptr;
        Image* fill = nullptr;
        Image* front = nullptr;
        RectangleElement* maskRight = nullptr;
        RectangleElement* maskLeft = nullptr;
        /// GL_NOTEQUAL below half, GL_EQUAL from half on.
        uint32_t stencilFunc = 0x0205;

    protected:
        Indicator() = default;
    };

    /// Constructed, count 1, not initialised.
    static EnergyIndicator* alloc();
    /// The gauge's percent for an energy: rounded up to the next step, 100 when unlimited. A pool
    /// of 0 or below that is not unlimited (a damaged preference) shows 0.
    static float gaugePercent(int32_t energy, int32_t maxPool, bool unlimited, int32_t steps);

    const char* className() const override { return "EnergyIndicator"; }
    void dealloc() override;
    /// buttonId -1 or no delegate: no button and no plate.
    virtual EnergyIndicator* initWithBidDelegate(int32_t buttonId, ButtonDelegate* delegate);
    void energyChanged(int32_t energy) override;
    /// Shows the energy: the text, the widths and the gauge.
    void refresh(int32_t energy);

    HorizontallyStretchableImage* plate = nullptr;
    Text* text = nullptr;
    float percent = 0.0f;
    int32_t steps = 10;
    Indicator* gauge = nullptr;
    float gapLeft = 15.0f;
    float gapText = 10.0f;
    float gapGauge = 12.0f;

protected:
    EnergyIndicator() = default;
};
