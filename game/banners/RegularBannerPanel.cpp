/*
 * Builds the banner strip from three images and runs its fades. `show` and `hide` either start a
 * fade or cut the opposite one short, and a finished fade comes back through `timelineFinished`
 * into `showImmediate` or `hideImmediate`. Those two are where `shown` changes and where observers
 * hear of it, so both the animated and the immediate path end in the same state.
 */
#include "game/banners/RegularBannerPanel.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

namespace {

constexpr ResourceId kStripQuad = IMG_MENU_BANNER_BAR_banner;
constexpr ResourceId kTabQuad = IMG_MENU_BANNER_BAR_close_button_part;
constexpr ResourceId kCloseQuad = IMG_MENU_BANNER_BAR_close_button;
constexpr int8_t kAboveStripEnd = BaseElement::TOP | BaseElement::RIGHT;
constexpr int8_t kOwnLowerRight = BaseElement::BOTTOM | BaseElement::RIGHT;
constexpr float kFadeInSeconds = 0.4f;
constexpr float kFadeOutSeconds = 0.2f;

// The two key frames leave the colour white and change the alpha alone: the first sets the start
// value at once, the second is reached after `seconds`.
Timeline* fade(float fromAlpha, float toAlpha, float seconds, TimelineDelegate* delegate)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    timeline->addKeyFrame(KeyFrame::makeColor(1, 1, 1, fromAlpha, KeyFrame::FRAME_TRANSITION_LINEAR, 0.0f));
    timeline->addKeyFrame(KeyFrame::makeColor(1, 1, 1, toAlpha, KeyFrame::FRAME_TRANSITION_LINEAR, seconds));
    timeline->delegate = delegate;
    return timeline;
}

} // namespace

RegularBannerPanel* RegularBannerPanel::alloc()
{
    return new RegularBannerPanel();
}

RegularBannerPanel* RegularBannerPanel::init()
{
    if (!BaseElement::init())
        return nullptr;
    addParts();
    ScreenSizeMgr::attachElement(this, BOTTOM, ScreenSizeMgr::ANCHOR_SAFE_AREA);
    // Alpha 0 has to match `shown` being false, because the first `show` fades in from there.
    color = RGBAColor{1, 1, 1, 0};
    shown = false;
    // The panel is the delegate of both fades, which is how their end reaches `timelineFinished`.
    addTimelineWithIndex(fade(0, 1, kFadeInSeconds, this), TIMELINE_FADE_IN);
    addTimelineWithIndex(fade(1, 0, kFadeOutSeconds, this), TIMELINE_FADE_OUT);
    return this;
}

void RegularBannerPanel::addParts()
{
    // a plain button until the widget kit's button factory lands
    Button* close = Button::createWithElements(Image::createWithQuad(kCloseQuad), Image::createWithQuad(kCloseQuad), 0);
    close->addClickHandler(std::make_shared<std::function<void(Button*)>>([this](Button*) {
        notify([](nxad::BannerUiDelegateObserver* observer) { observer->onCloseButtonPressed(); });
    }));
    Image::setElementPositionAligned(close, kStripQuad, kAboveStripEnd, kCloseQuad, kOwnLowerRight, true);

    Image* tab = Image::createWithQuad(kTabQuad);
    Image::setElementPositionAligned(tab, kStripQuad, kAboveStripEnd, kTabQuad, kOwnLowerRight, true);

    Image* strip = Image::createWithQuad(kStripQuad);
    // The strip is stretched sideways only: a 640 wide image on a 960 wide screen gets scale 1.5
    // and keeps its height.
    strip->scaleX = ScreenSizeMgr::fullWidth / strip->width;
    strip->scaleY = 1.0f;
    strip->setAnchorAndParentAnchor(CENTER);

    addChild(strip);
    addChild(tab);
    addChild(close);
    setSize(ScreenSizeMgr::fullWidth, strip->height);
    setAnchorAndParentAnchor(BOTTOM | HCENTER);
}

std::vector<Timeline*> RegularBannerPanel::runningFades()
{
    // a stopped timeline stays in the active list until the next update
    std::vector<Timeline*> running;
    ZArray<Timeline>* active = getActiveTimelines();
    // `lastIndex` is itself a valid index, hence the "<=", and a slot may be empty.
    for (int32_t i = 0; i <= active->lastIndex; ++i) {
        Timeline* timeline = active->objectAtIndex(i);
        if (timeline && timeline->state != Timeline::TIMELINE_STOPPED)
            running.push_back(timeline);
    }
    return running;
}

// False when nothing runs and also when more than one fade does, so callers cut a fade short only
// when it is the single one.
bool RegularBannerPanel::onlyRunningFadeIs(int32_t index)
{
    const std::vector<Timeline*> running = runningFades();
    return running.size() == 1 && running[0] == getTimeline(index);
}

void RegularBannerPanel::show()
{
    // `shown` stays true until a fade-out has ended, so this case can't be told by the flag and is
    // tested first. A fade-in already under way is left to finish, and a visible idle panel stays
    // as it is.
    if (onlyRunningFadeIs(TIMELINE_FADE_OUT))
        showImmediate();
    else if (!shown && runningFades().size() != 1)
        playTimeline(TIMELINE_FADE_IN);
}

void RegularBannerPanel::hide()
{
    // The mirror of `show`: during a fade-in `shown` is still false, so the running fade has to be
    // looked at rather than the flag.
    if (onlyRunningFadeIs(TIMELINE_FADE_IN))
        hideImmediate();
    else if (shown && runningFades().size() != 1)
        playTimeline(TIMELINE_FADE_OUT);
}

void RegularBannerPanel::showImmediate()
{
    // Both conditions matter: a panel that is fading out still counts as shown, yet must be
    // brought back to full alpha.
    if (shown && runningFades().empty())
        return;
    stopActiveTimelines();
    color = RGBAColor{1, 1, 1, 1};
    // Set before the observers are told, so one that asks `isShown` gets the new state.
    shown = true;
    notify([](nxad::BannerUiDelegateObserver* observer) { observer->onShowingFinished(); });
}

void RegularBannerPanel::hideImmediate()
{
    if (!shown && runningFades().empty())
        return;
    stopActiveTimelines();
    color = RGBAColor{1, 1, 1, 0};
    shown = false;
    notify([](nxad::BannerUiDelegateObserver* observer) { observer->onHidingFinished(); });
}

// Fades are told apart by identity. After a fade-in `shown` is still false, so the early return in
// `showImmediate` doesn't swallow the report; a fade-out works the same way with `shown` still
// true.
void RegularBannerPanel::timelineFinished(Timeline* timeline)
{
    if (timeline == getTimeline(TIMELINE_FADE_IN))
        showImmediate();
    else if (timeline == getTimeline(TIMELINE_FADE_OUT))
        hideImmediate();
}
