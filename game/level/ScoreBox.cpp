/*
 * Runs the score panel as a small state machine driven by the box's update. A show call swaps in a
 * counter that holds a plain pointer back to the box, writes the first texts into it and from then
 * on changes its label, value and total frame by frame. The row is measured again where a text
 * change alters its width. The star and time counter tells the delegate twice: when the time
 * starts to count and when the total is complete.
 */
#include "game/level/ScoreBox.h"

#include "game/shell/MenuStrings.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/MathHelpers.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kScoreBoxFade = 0.2f;
constexpr float kCount = 1.0f;
constexpr float kValueColumn = 110.0f;
// the total on the line under the row: the bundled small font's line is as tall as its letters, so a tighter
// (negative) gap lays the total over the row's label
constexpr float kTotalGap = 0.0f;

enum Label : int32_t { TIME = 34, STAR_POINTS = 35, TOTAL = 36, NEW_BEST = 37, POWER_UPS = 90 };

/// True once t has run down to 0.
bool runDown(float& t, float delta)
{
    return approachValue(&t, 0.0f, 1.0f, delta) || t <= 0.0f;
}

// Turns the time left of a fade into an alpha: 0.2 s left gives 0, 0.1 s gives 0.5, none gives 1.
// It fits only a t of at most kScoreBoxFade, so t has to be set to that before a fading phase
// begins.
float alphaOf(float t)
{
    return 1.0f - t / kScoreBoxFade;
}

void fade(ScoreBox* box, float t, bool withTotal)
{
    const RGBAColor colour{1.0f, 1.0f, 1.0f, alphaOf(t)};
    box->label->color = colour;
    box->value->color = colour;
    if (withTotal)
        box->total->color = colour;
}

void setNumber(Text* text, int32_t number)
{
    text->setString(ZString::createWithInt(number));
}

} // namespace

// ---- counters

StarTimeScoreCounter::StarTimeScoreCounter(ScoreBox* box, int32_t timeScore, int32_t starScore, bool newBest,
                                           float time)
    : box(box), time(time), timeScore(timeScore), starScore(starScore), newBest(newBest)
{
    init();
    setNumber(box->total, 0);
    box->label->setString(menuString(STAR_POINTS));
    setNumber(box->value, starScore);
    box->layoutRow();
}

void StarTimeScoreCounter::update(float delta)
{
    // The phases are fade in, count the star points, pause, fade in the time, count the time,
    // pause, and fade in the closing label. Phases 0 to 5 each set t for the phase that follows.
    switch (phase) {
    case 0:
        fade(box, t, true);
        if (runDown(t, delta)) {
            fade(box, 0.0f, true);
            phase = 1;
            t = kCount;
        }
        break;
    case 1: {
        // t falls from 1 to 0 and so is also the share still to be moved. With 3000 star points
        // and t at 0.25 the value reads 750 and the total 2250.
        const bool done = runDown(t, delta);
        setNumber(box->value, static_cast<int32_t>(t * static_cast<float>(starScore)));
        setNumber(box->total, static_cast<int32_t>((1.0f - t) * static_cast<float>(starScore)));
        box->layoutRow();
        if (done) {
            phase = 2;
            t = kScoreBoxFade;
        }
        break;
    }
    case 2:
        if (runDown(t, delta)) {
            phase = 3;
            t = kScoreBoxFade;
            box->label->setString(menuString(TIME));
            box->value->setString(ScoreBox::formatTime(time));
            box->layoutRow();
        }
        break;
    case 3:
        fade(box, t, false);
        if (runDown(t, delta)) {
            fade(box, 0.0f, false);
            phase = 4;
            t = kCount;
            // phase and t already belong to the next phase when the delegate is called, so it
            // finds the counter in a settled state.
            if (box->delegate)
                box->delegate->onTimeCountStarted();
        }
        break;
    case 4: {
        const bool done = runDown(t, delta);
        box->value->setString(ScoreBox::formatTime(time * t));
        // The star points are in the total already and the time score grows on top: 1000 for time,
        // 3000 for stars and t at 0.5 give 3500.
        setNumber(box->total, static_cast<int32_t>((1.0f - t) * static_cast<float>(timeScore)) + starScore);
        if (done) {
            phase = 5;
            t = kScoreBoxFade;
            // The last total is summed in integers, so the float steps of the count leave no
            // rounding error in it.
            setNumber(box->total, timeScore + starScore);
            if (box->delegate)
                box->delegate->onScoreCountFinished();
        }
        break;
    }
    case 5:
        if (runDown(t, delta)) {
            phase = 6;
            t = kScoreBoxFade;
            box->bestScoreShown = newBest;
            box->label->setString(menuString(newBest ? NEW_BEST : TOTAL));
            box->value->setString(ZString::createWithUtf8(""));
            box->layoutRow();
        }
        break;
    // The closing phase has no successor: t stays at 0 and the label stays opaque.
    default:
        fade(box, t, false);
        runDown(t, delta);
        break;
    }
}

CompletedWithPowerupScoreCounter::CompletedWithPowerupScoreCounter(ScoreBox* box) : box(box)
{
    init();
    box->label->setString(menuString(POWER_UPS));
    box->total->setString(ZString::createWithUtf8(""));
    box->value->setString(ZString::createWithUtf8(""));
    box->layoutRow();
}

void CompletedWithPowerupScoreCounter::update(float delta)
{
    fade(box, t, false);
    runDown(t, delta);
}

// ---- the box

ScoreBox* ScoreBox::create(ScoreBoxDelegate* delegate)
{
    auto* box = new ScoreBox();
    box->initWithAlign(HCENTER, kTotalGap, ScreenSizeMgr::designWidth);
    box->delegate = delegate;
    box->label = Text::createWithFontAndString(FNT_SMALL_FONT, ZString::createWithUtf8(""));
    box->label->setAnchorAndParentAnchor(LEFT | VCENTER);
    box->value = Text::createWithFontAndString(FNT_SMALL_FONT, ZString::createWithUtf8("0"));
    box->value->setAnchorAndParentAnchor(RIGHT | VCENTER);
    // The value is created with "0" so that it has a line height to give the row; it is emptied
    // only after that.
    box->row = BaseElement::createWithSize(0.0f, box->value->height);
    box->row->addChild(box->label);
    box->row->addChild(box->value);
    box->value->setString(ZString::createWithUtf8(""));
    box->addChild(box->row);
    box->total = Text::createWithFontAndString(FNT_SMALL_FONT, ZString::createWithUtf8("0"));
    box->total->setString(ZString::createWithUtf8(""));
    box->addChild(box->total);
    box->layoutRow();
    box->setAnchorAndParentAnchor(CENTER);
    box->autorelease();
    return box;
}

void ScoreBox::dealloc()
{
    if (counter)
        counter->release();
    counter = nullptr;
    VBox::dealloc();
}

void ScoreBox::replaceCounter(ScoreCounter* next)
{
    // The box takes over the reference that `next` was created with, so it adds no retain. Passing
    // null just drops the old counter.
    if (counter)
        counter->release();
    counter = next;
}

void ScoreBox::showStarTimeScore(int32_t timeScore, int32_t starScore, bool newBest, float time)
{
    // the old counter goes before the new one writes its first texts
    replaceCounter(nullptr);
    replaceCounter(new StarTimeScoreCounter(this, timeScore, starScore, newBest, time));
    y = 0.0f;
}

void ScoreBox::showCompletedWithPowerup()
{
    replaceCounter(nullptr);
    replaceCounter(new CompletedWithPowerupScoreCounter(this));
    row->width = label->width;
    y = 30.0f;
}

void ScoreBox::update(float delta)
{
    VBox::update(delta);
    if (counter)
        counter->update(delta);
}

void ScoreBox::layoutRow()
{
    // An empty value measures no more than 1 and gets no column, which leaves the row as wide as
    // its label.
    row->width = label->width + (value->width > 1.0f ? kValueColumn : 0.0f);
    static const Vector bounds = Image::getQuadSize(IMG_GAME_RESULT_SCREEN_M_score_text);
    // without the result texture's quad the row keeps its own size
    if (bounds.x <= 0.0f || bounds.y <= 0.0f || row->width <= 0.0f || row->height <= 0.0f)
        return;
    // The quad's height sets the scale and a row wider than the quad shrinks further. A 400 x 50
    // row in a 200 x 40 quad gets 0.5 * 40 / 50 = 0.4.
    const float fit = bounds.x < row->width ? bounds.x / row->width : 1.0f;
    row->setScale(fit * bounds.y / row->height);
}

ZString* ScoreBox::formatTime(float seconds)
{
    // Rounding comes before the split into minutes, so 59.6 s reads 1:00 and not 0:60. Negative
    // times count as 0.
    const int32_t rounded = static_cast<int32_t>(std::lround(std::max(0.0f, seconds)));
    const int32_t minutes = rounded / 60;
    return ZString::createWithFormat(ZString::createWithUtf8("%d:%02d"), minutes, rounded - 60 * minutes);
}
