#pragma once

#include "nxkit/text/ColoredText.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class FlashAnimation;

/// A number that changes character by character: each changed position plays a short
/// animation while the character under it is drawn transparent. Idle (no digit) or changing.
class AnimatedMoney : public ColoredText, public TimelineDelegate {
public:
    /// Constructed, count 1, not initialised.
    static AnimatedMoney* alloc();
    /// Pooled, showing the string at once.
    static AnimatedMoney* createWithFontAndString(int64_t font, ZString* string);
    /// The positions where newText and oldText differ, then those only one of them has; the
    /// rightmost first when the number goes down. increasing is set for the caller.
    static std::vector<int32_t> changedPositions(const ZString* newText, const ZString* oldText, bool* increasing);

    const char* className() const override { return "AnimatedMoney"; }
    AnimatedMoney* init() override;
    void dealloc() override;
    void show() override;
    using ColoredText::setString;
    /// Animates towards newText when its number differs from the one shown.
    void setString(ZString* newText, float maxWidth) override;
    /// Shows the text at once, ending any change.
    void setStringImmediately(ZString* newText, float maxWidth);
    void timelineFinished(Timeline* timeline) override;
    /// The number a running change ends on; null when idle.
    ZString* getTarget() const { return target; }

    std::function<void()> onFinished;
    std::deque<int32_t> queue;
    int32_t position = -1;
    bool increasing = true;
    FlashAnimation* digit = nullptr;
    ZString* target = nullptr;
    /// The width a change fits its steps in: the wider of the two numbers. The text's own width shrinks to what
    /// it shows, so a step fitted to it would draw "150" squeezed into the width of "0".
    float changeWidth = -1.0f;

protected:
    AnimatedMoney() = default;

private:
    void showPlain(ZString* text, float maxWidth) { ColoredText::setString(text, maxWidth); }
    void dropDigit();
    void startDigitAnimation(int32_t pos);
    /// The step after a position's animation: the next position, or the end of the change.
    void finishPosition();
    float measure(const std::u32string& text) const;
};
