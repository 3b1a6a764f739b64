#pragma once

#include "nxkit/ui/BaseElement.h"

#include <deque>
#include <vector>

class Image;
class Text;

/// The age wheel: a strip of the numbers 99 down to 0, twice, that the player
/// flicks up and down behind a window. Inertia carries it after a release,
/// a spring settles a whole row on the centre line once the opening spin is
/// over, and the strip wraps so that 99 follows 0.
class Rollbar : public BaseElement {
public:
    static constexpr int32_t kMaxValue = 99;
    /// Two runs of 0 to 99.
    static constexpr int32_t kRowCount = 200;

    /// Autoreleased; plays its one-second spin and takes touches after it.
    static Rollbar* create();

    Rollbar* init() override;
    const char* className() const override { return "Rollbar"; }
    void draw() override;
    void update(float delta) override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;

    /// The number whose row is nearest to the centre line, 0 to 99.
    int32_t getValue() const;
    /// The offset the spin would have started from, in the units of `setPosition`.
    float getStartPosition() const;
    using BaseElement::setPosition;
    /// offset = -p; the next update wraps it into range.
    void setPosition(float p) { offset = -static_cast<double>(p); }
    void setVelocity(float v) { velocity = v; }
    /// Centres the row of value (clamped to 0 to 99) and stops the wheel.
    void setValue(int32_t value);
    /// A rejected age: a little push and the strip back near its start.
    void resetPosition();

    double getOffset() const { return offset; }
    double getVelocity() const { return velocity; }
    float getRowHeight() const { return rowHeight; }
    int32_t getHalfRows() const { return halfRows; }
    /// Row k shows 99 - (k mod 100).
    Text* getRow(int32_t index) const { return rows[static_cast<size_t>(index)]; }

    /// Set by the first drag move, never cleared; the age gate reads it.
    bool dragged = false;

private:
    struct MaskRect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    /// Where the finger was, on the wheel's own clock.
    struct TouchSample {
        double time = 0.0;
        double y = 0.0;
    };

    /// At or below it no touch is being followed.
    static double noTouchY();
    bool takesTouch(const NX::Touch& touch) const;
    void recordTouch(double y);
    /// Twice the finger's speed over the last moments before the release.
    double releaseVelocity() const;
    void addSpin();
    void drawRows();

    double offset = 0.0;
    double velocity = 0.0;
    double lastTouchY = 0.0;
    double lastFrameTime = 0.0;
    /// The sum of the frames' delta times.
    double clock = 0.0;
    /// The touch-down and the moves since, oldest first; only the fling window's and the one before it are kept.
    std::deque<TouchSample> samples;
    bool touching = false;
    MaskRect maskRect;
    int32_t halfRows = 0;
    float rowHeight = 0.0f;
    /// A child kept invisible: only the wheel's own draw shows it, over the rows.
    Image* overlay = nullptr;
    /// Children too, built once: rows[k] shows 99 - (k mod 100).
    std::vector<Text*> rows;
};
