/*
 * Changes a displayed number one character position at a time. setString queues the positions that
 * differ and starts the first; timelineFinished then drops the digit animation, and finishPosition
 * either starts the next position or shows the target and calls onFinished. The shown text doubles
 * as state, because a step is assembled from the target and what the label holds, so the order of
 * the queue matters: left to right going up, right to left going down.
 */
#include "game/map/statusbar/AnimatedMoney.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Shared.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/BlendingMode.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>
#include <string>

namespace {

int32_t numberOf(const ZString* text)
{
    return text ? text->intValue() : 0;
}

std::u32string textOf(const ZString* text)
{
    return text ? text->getText() : std::u32string();
}

std::u32string prefix(const std::u32string& text, size_t count)
{
    return text.substr(0, std::min(count, text.size()));
}

ZString* makeString(const std::u32string& text)
{
    return ZString::createWithUtf32(text.c_str(), static_cast<int32_t>(text.size()));
}

std::u32string suffix(const std::u32string& text, size_t from)
{
    return from < text.size() ? text.substr(from) : std::u32string();
}

} // namespace

AnimatedMoney* AnimatedMoney::alloc()
{
    return new AnimatedMoney();
}

AnimatedMoney* AnimatedMoney::createWithFontAndString(int64_t font, ZString* string)
{
    AnimatedMoney* money = alloc();
    money->autorelease();
    money->initWithFontAndString(font, string);
    return money;
}

AnimatedMoney* AnimatedMoney::init()
{
    ColoredText::init();
    blendingMode = BLENDING_NORMAL;
    return this;
}

void AnimatedMoney::dealloc()
{
    if (target)
        target->release();
    target = nullptr;
    ColoredText::dealloc();
}

std::vector<int32_t> AnimatedMoney::changedPositions(const ZString* newText, const ZString* oldText, bool* increasing)
{
    const std::u32string a = textOf(newText);
    const std::u32string b = textOf(oldText);
    const size_t shorter = std::min(a.size(), b.size());
    const size_t longer = std::max(a.size(), b.size());
    std::vector<int32_t> positions;
    // Positions count from the left, with no alignment of units: 95 to 120 gives 0, 1, 2, and 120
    // to 95 gives 2, 1, 0 after the reversal below.
    for (size_t i = 0; i < shorter; ++i) {
        if (a[i] != b[i])
            positions.push_back(static_cast<int32_t>(i));
    }
    for (size_t i = shorter; i < longer; ++i)
        positions.push_back(static_cast<int32_t>(i));
    *increasing = numberOf(newText) >= numberOf(oldText);
    if (!*increasing)
        std::reverse(positions.begin(), positions.end());
    return positions;
}

void AnimatedMoney::setString(ZString* newText, float maxWidth)
{
    // A change still running is settled first, so the new one starts from the number it was
    // heading for: 100 to 150 interrupted by 200 continues from 150.
    if (target) {
        showPlain(target, -1.0f);
        target->release();
    }
    target = newText;
    if (target)
        target->retain();
    dropDigit();
    queue.clear();
    // showing the current text again replaces the label's own copy: hold it while it is compared
    const utility::shared<ZString> current(getString());
    // Numbers are compared, not texts. Equal numbers, or a null on either side, show the text at
    // once, and onFinished is not called.
    if (!current || !newText || numberOf(current.get()) == numberOf(newText)) {
        showPlain(newText, maxWidth);
        return;
    }
    if (maxWidth == -1.0f)
        maxWidth = std::max(measure(newText->getText()), measure(current->getText()));
    changeWidth = maxWidth;
    showPlain(current.get(), maxWidth);
    const std::vector<int32_t> positions = changedPositions(newText, current.get(), &increasing);
    queue.assign(positions.begin(), positions.end());
    if (queue.empty()) {
        finishPosition();
        return;
    }
    const int32_t first = queue.front();
    queue.pop_front();
    startDigitAnimation(first);
}

void AnimatedMoney::setStringImmediately(ZString* newText, float maxWidth)
{
    // A running change is cut off without onFinished, so the caller has to do what that callback
    // would have done.
    dropDigit();
    queue.clear();
    position = -1;
    if (target)
        target->release();
    target = nullptr;
    showPlain(newText, maxWidth);
}

void AnimatedMoney::show()
{
    if (target || getString())
        showPlain(target ? target : getString(), -1.0f);
    ColoredText::show();
}

void AnimatedMoney::dropDigit()
{
    if (!digit)
        return;
    // Detached from the delegate first and then only marked for removal, because this also runs
    // inside the digit's own timeline callback.
    digit->setTimelinesDelegate(nullptr);
    digit->markedForRemoval = true;
    digit->setEnabled(false);
    digit = nullptr;
}

float AnimatedMoney::measure(const std::u32string& text) const
{
    return Text::measureString(fontResource, makeString(text));
}

void AnimatedMoney::startDigitAnimation(int32_t pos)
{
    position = pos;
    // left supplies the characters before the position and right those from it on: going up, new
    // ones before and old ones after; going down, old ones before and new ones after.
    const std::u32string left = textOf(increasing ? target : getString());
    const std::u32string right = textOf(increasing ? getString() : target);
    const size_t at = static_cast<size_t>(pos);
    const std::u32string ch = at < right.size() ? right.substr(at, 1) : std::u32string(U"0");
    const float chWidth = measure(ch);

    std::u32string shown = prefix(left, at);
    if (at < right.size())
        shown += U"[#00000000]" + ch + U"[#FFFFFFFF]" + suffix(right, at + 1);
    showPlain(makeString(shown), changeWidth);

    FlashAnimation* animation = createAnimationParts(FL_NUMBERS_F2P, {0});
    // finishPosition calls back into this method, so without the art the whole queue is worked off
    // within a single call.
    if (!animation || !animation->getTimeline(0)) {
        // without the animation the position changes at once
        finishPosition();
        return;
    }
    digit = animation;
    const float zeroWidth = Text::measureCharacter(fontResource, U'0');
    digit->x = measure(prefix(left, at)) + chWidth * 0.5f;
    digit->setTimelinesDelegate(this);
    digit->scaleX = zeroWidth > 0.0f ? chWidth / zeroWidth : 1.0f;
    digit->setAnchors(CENTER, LEFT | VCENTER);
    digit->playTimeline(0);
    addChild(digit);
}

void AnimatedMoney::timelineFinished(Timeline* timeline)
{
    if (!digit || !timeline || timeline->element != digit || position < 0)
        return;
    dropDigit();
    finishPosition();
}

void AnimatedMoney::finishPosition()
{
    if (queue.empty()) {
        position = -1;
        // target is cleared before the callback, so onFinished already finds the label idle and
        // may start another change; the local pointer keeps the string alive until it has been
        // shown.
        ZString* ended = target;
        target = nullptr;
        showPlain(ended, -1.0f);
        if (ended)
            ended->release();
        if (onFinished)
            onFinished();
        return;
    }
    const std::u32string left = textOf(increasing ? target : getString());
    const std::u32string right = textOf(increasing ? getString() : target);
    // Going down from 120 to 95, the text reads 12 after position 2 and 15 after position 1;
    // position 0 finds the queue empty, and the target is shown whole.
    const size_t cut = static_cast<size_t>(increasing ? position + 1 : position);
    showPlain(makeString(prefix(left, cut) + suffix(right, cut)), changeWidth);
    const int32_t next = queue.front();
    queue.pop_front();
    startDigitAnimation(next);
}
