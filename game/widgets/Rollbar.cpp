#include "game/widgets/Rollbar.h"

#include "game/widgets/BaseElementHelper.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/Touch.h"
#include "nxkit/ui/TransformStack.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kStartRows = 24.2f;
/// Where the spin rests: 26 centred on the centre line.
constexpr float kRestRows = 73.0f;
constexpr float kSpinSeconds = 1.0f;
constexpr float kResetVelocity = 100.0f;
/// A release flings with the finger's speed over this last stretch of the drag, so a
/// finger held still longer than it leaves the wheel where it is.
constexpr double kFlingWindow = 0.1;
/// Moves kept at most: many moves in one frame keep the newest.
constexpr size_t kMaxSamples = 32;

} // namespace

Rollbar* Rollbar::create()
{
    auto* bar = new Rollbar();
    bar->init();
    bar->autorelease();
    return bar;
}

double Rollbar::noTouchY()
{
    return -static_cast<double>(ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN).y);
}

Rollbar* Rollbar::init()
{
    BaseElement::init();
    const ResourceId bottom = IMG_MENU_AGEPOPUP_age_select_bottom;
    BaseElement* background = BaseElement::create();
    background->setAnchors(LEFT | TOP, LEFT | TOP);
    Image* left = Image::createWithQuad(bottom);
    left->setAnchors(LEFT | TOP, LEFT | TOP);
    Image* right = Image::createWithQuad(bottom);
    right->setAnchors(RIGHT | TOP, RIGHT | TOP);
    right->scaleX = -1.0f;
    background->addChild(left);
    background->addChild(right);
    const Vector half = Image::getQuadSize(bottom);
    background->setSize(2.0f * half.x, half.y);
    setSize(2.0f * half.x, half.y);
    addChild(background);

    overlay = Image::createWithQuad(IMG_MENU_AGEPOPUP_age_select_top);
    overlay->setAnchors(LEFT | TOP, LEFT | TOP);
    const Vector overlayAt = Image::getRelativeQuadOffset(bottom, IMG_MENU_AGEPOPUP_age_select_top);
    overlay->setPosition(overlayAt.x, overlayAt.y);
    addChild(overlay);
    overlay->visible = false;

    rows.reserve(kRowCount);
    for (int32_t k = 0; k < kRowCount; ++k) {
        const int32_t number = kMaxValue - k % 100;
        Text* row = Text::createWithFontAndString(FNT_BIG_FONT, ZString::createWithStdString(std::to_string(number)));
        row->visible = false;
        row->setAnchors(CENTER, CENTER);
        if (number == 0)
            row->color = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
        rows.push_back(row);
        addChild(row);
    }

    rowHeight = Image::getQuadSize(IMG_MENU_AGEPOPUP_M_age_select_cell).y;
    halfRows = static_cast<int32_t>(std::ceil(overlay->height * 0.5f / rowHeight));
    offset = rowHeight * -kStartRows;
    lastTouchY = noTouchY();
    const Vector maskAt = Image::getRelativeQuadOffset(IMG_MENU_AGEPOPUP_M_screen, IMG_MENU_AGEPOPUP_M_age_select_mask);
    const Vector maskSize = Image::getQuadSize(IMG_MENU_AGEPOPUP_M_age_select_mask);
    maskRect = MaskRect{maskAt.x, maskAt.y, maskSize.x, maskSize.y};
    addSpin();
    return this;
}

void Rollbar::addSpin()
{
    // It ends on a whole row, so the first age a player sees sits on the
    // centre line rather than between two rows.
    const float start = rowHeight * -kStartRows;
    const float end = rowHeight * -kRestRows;
    std::function<void(float)> nothing;
    std::function<void(float)> turn = [this, start, end](float p) { offset = (1.0f - p) * start + p * end; };
    // the eased progress may stop a hair short of 1
    std::function<void(float)> done = [this, end](float) {
        offset = end;
        setFlag(FLAG_TOUCHABLE, true);
    };
    Timeline* spin = Timeline::createWithMaxKeyFrames(2);
    spin->addKeyFrame(KeyFrame::makeCallbacks(nothing, nothing, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    spin->addKeyFrame(KeyFrame::makeCallbacks(turn, done, 1.0f, KeyFrame::FRAME_TRANSITION_EASE_IN, kSpinSeconds));
    setFlag(FLAG_TOUCHABLE, false);
    dragged = false;
    addTimelineAndPlay(spin);
}

void Rollbar::update(float delta)
{
    BaseElement::update(delta);
    lastFrameTime = delta;
    clock += delta;
    const double strip = static_cast<double>(kRowCount) * rowHeight;
    // Half the strip is one whole run of 100 numbers, so the jump is invisible.
    if (offset > -0.25 * strip)
        offset -= 0.5 * strip;
    else if (offset < -0.75 * strip)
        offset += 0.5 * strip;
    offset += velocity * delta;
    const auto here = static_cast<float>(offset);
    float e = here - std::floor(here / rowHeight) * rowHeight;
    if (e > rowHeight / 2.0f)
        e -= rowHeight;
    // Once the spin is over the spring centres a row whenever no finger holds
    // the strip, dragged or not: a reset's push would else leave it between rows.
    if (!touching && hasFlag(FLAG_TOUCHABLE))
        velocity -= e / 3.0f;
    velocity *= std::max(1.0f - 5.0f * delta, 0.7f);
    if (touching)
        return;
    // Pulls back from beyond the strip's ends, reached only by a wild fling
    // or a far setPosition, since the wrap keeps the offset in the middle.
    const float top = here + rowHeight * static_cast<float>(halfRows);
    if (top > 0.0f)
        offset -= 20.0f * top * delta;
    const float bottom = rowHeight * static_cast<float>(halfRows - kRowCount - 1) - here;
    if (bottom > 0.0f)
        offset += 20.0f * bottom * delta;
}

void Rollbar::draw()
{
    BaseElement::draw();
    const Vector scale = BaseElementHelper::getAccumulatedScale(this);
    // The mask is placed on the screen art, whose origin is the parent's corner.
    const Vector origin = parent ? Vector{parent->drawX, parent->drawY} : Vector{0.0f, 0.0f};
    const Vector corner = TransformStack::instance.topMatrix().transformPoint(
        Vector{origin.x + maskRect.x, origin.y + maskRect.y});
    pushScissorRect(corner.x, corner.y, maskRect.width * scale.x, maskRect.height * scale.y);
    drawRows();
    popScissorRect();
    overlay->draw();
}

void Rollbar::drawRows()
{
    const auto base = static_cast<int32_t>(std::trunc(offset / rowHeight));
    for (int32_t i = -halfRows - 1; i <= halfRows; ++i) {
        const int32_t k = i - base;
        if (k < 0 || k >= kRowCount)
            continue;
        Text* row = rows[static_cast<size_t>(k)];
        row->y = static_cast<float>(offset - rowHeight * base + rowHeight * i);
        row->draw();
    }
}

int32_t Rollbar::getValue() const
{
    const float v = std::round(static_cast<float>(offset / rowHeight) - 1.0f);
    auto a = static_cast<int32_t>(-v);
    if (a > kMaxValue)
        a -= 100;
    return a == 0 ? 0 : 100 - a;
}

float Rollbar::getStartPosition() const
{
    return rowHeight * -26.2f + rowHeight * -0.25f;
}

void Rollbar::setValue(int32_t value)
{
    offset = static_cast<double>(std::clamp(value, 0, kMaxValue) - kMaxValue) * rowHeight;
    velocity = 0.0;
}

void Rollbar::resetPosition()
{
    setVelocity(kResetVelocity);
    setPosition(getStartPosition());
}

bool Rollbar::takesTouch(const NX::Touch& touch) const
{
    return hasFlag(FLAG_TOUCHABLE) && (touch.id == 0 || hasFlag(FLAG_ALL_TOUCHES));
}

bool Rollbar::onTouchDown(const NX::Touch& touch)
{
    if (!takesTouch(touch) || !containsPoint(touch.x, touch.y))
        return false;
    lastTouchY = touch.y;
    samples.clear();
    recordTouch(touch.y);
    velocity = 0.0;
    touching = true;
    return true;
}

bool Rollbar::onTouchMove(const NX::Touch& touch)
{
    if (!takesTouch(touch) || lastTouchY <= noTouchY())
        return false;
    offset += touch.y - lastTouchY;
    lastTouchY = touch.y;
    recordTouch(touch.y);
    velocity = 0.0;
    dragged = true;
    return true;
}

bool Rollbar::onTouchUp(const NX::Touch& touch)
{
    if (!takesTouch(touch))
        return false;
    touching = false;
    if (lastTouchY <= noTouchY())
        return false;
    velocity = releaseVelocity();
    samples.clear();
    lastTouchY = noTouchY();
    return true;
}

void Rollbar::recordTouch(double y)
{
    samples.push_back(TouchSample{clock, y});
    // the newest sample at or before the window's start tells where the finger was when it opened
    while (samples.size() > kMaxSamples || (samples.size() > 1 && samples[1].time <= clock - kFlingWindow))
        samples.pop_front();
}

double Rollbar::releaseVelocity() const
{
    if (samples.empty())
        return 0.0;
    const double windowStart = clock - kFlingWindow;
    const TouchSample* from = &samples.front();
    for (const TouchSample& sample : samples) {
        if (sample.time > windowStart)
            break;
        from = &sample;
    }
    // a move in the frame of the touch-down spans that frame
    const double span = std::max(clock - std::max(from->time, windowStart), lastFrameTime);
    return span > 0.0 ? 2.0 * (samples.back().y - from->y) / span : 0.0;
}
