/*
 * Runs the wheel screen from the offer to the prize. `refresh` fills the state layer for a locked
 * or an open wheel; the spin button shows a rewarded video, and a completed video starts the turn.
 * The end of the turn only sets `rewardPending`; `update` grants the prize after a delay, then a
 * new lock is stored and `refresh` runs again. `busy`, `spinning` and `rewardPending` together
 * keep presses out during these steps.
 */
#include "game/features/dailyspin/SpinToWinView.h"

#include "game/economy/InAppHelper.h"
#include "game/features/dailyspin/SpinTimerElement.h"
#include "game/features/dailyspin/SpinToWinConfig.h"
#include "game/features/dailyspin/SpinToWinState.h"
#include "game/map/ChestNode.h"
#include "game/menus/ChestGiftPopup.h"
#include "game/online/Rewards.h"
#include "game/shell/PurchaseHelper.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/store/screen/StoreIcons.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/shell/MenuStrings.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "game/widgets/ScreenBackgrounds.h"
#include "game/widgets/TapSound.h"
#include "nxad/AdsEvents.h"
#include "nxad/InterstitialLauncher.h"
#include "nxad/InterstitialSystem.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/DesktopInputManager.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// the element file's clips
constexpr int32_t kBoardClip = 0;
constexpr int32_t kWinClip = 1;
constexpr int32_t kReadyClip = 2;
constexpr int32_t kWaitingClip = 3;
constexpr int32_t kGlowClip = 4;
constexpr int32_t kWheelClip = 5;
constexpr int32_t kHolderOutClip = 6;
constexpr int32_t kHolderInClip = 7;
// the daily gift's title ribbon
constexpr int32_t kTitleClip = 0;

// menu strings: the titles, the spin caption and the three video messages
constexpr int32_t kReadyTitle = 485;
constexpr int32_t kWaitingTitle = 486;
constexpr int32_t kSpinCaption = 487;
constexpr int32_t kNoConnectionText = 488;
constexpr int32_t kNoVideoText = 489;
constexpr int32_t kSkippedVideoText = 490;

constexpr float kSectorDegrees = 45.0f;
constexpr float kSpinButtonScale = 0.8f;
constexpr int32_t kBackgroundAttach = 0x3000;

// the store's finger-trace icons that have a glow drawn over them
const std::pair<ResourceId, ResourceId> kTraceOverlays[] = {
    {IMG_STORE_F2P_trace_2, IMG_STORE_F2P_trace_2_shadow},
    {IMG_STORE_F2P_trace_3, IMG_STORE_F2P_trace_3_shadow},
    {IMG_STORE_F2P_trace_4, IMG_STORE_F2P_trace_4_shadow},
    {IMG_STORE_F2P_trace_5, IMG_STORE_F2P_trace_5_shadow},
};

void addTraceOverlay(BaseElement* icon, int32_t iconCode)
{
    // Icons without an entry in the table stay as they are.
    const ResourceId quad = StoreHelper::getIconQuad(iconCode);
    for (const auto& [trace, overlay] : kTraceOverlays) {
        if (trace == quad) {
            Image* picture = Image::createWithQuad(overlay);
            picture->setName(ZString::createWithUtf8("trace_overlay"));
            picture->setAnchorAndParentAnchor(BaseElement::CENTER);
            icon->addChild(picture);
            return;
        }
    }
}

ZString* spinName(const char* name)
{
    return ZString::createWithUtf8(name);
}

void playSpinSound(int64_t sound, int32_t loops = 0)
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(sound, loops);
}

void stopSpinSound(int64_t sound)
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->stop(sound);
}

/// x − 360·trunc(x / 360).
float spinModulo(float degrees)
{
    // The sign is kept: 730 gives 10, but -370 gives -10. Callers that need a result from 0 up add
    // 360 first.
    return degrees - 360.0f * std::trunc(degrees / 360.0f);
}

/// The named child of the animation with the element added; false when the art lacks it.
bool addToMarker(BaseElement* animation, const std::string& name, BaseElement* element)
{
    BaseElement* marker = animation ? animation->getChildWithName(ZString::createWithStdString(name)) : nullptr;
    if (!marker)
        return false;
    marker->addChild(element);
    return true;
}

/// A part of the screen's art showing the first pose of a clip; an empty element when the art is missing.
BaseElement* spinPart(int64_t resource, int32_t clip)
{
    FlashAnimation* part = createAnimationParts(resource, {clip});
    // Callers always get an element they can place and fill. Those that need the animation itself
    // cast the result and find null when the art is missing.
    if (!part)
        return BaseElement::create();
    part->showTimelineStart(clip);
    part->setAnchorAndParentAnchor(BaseElement::CENTER);
    return part;
}

/// The holder of a button, sliding in and out with clips 7 and 6.
BaseElement* makeButtonHolder(BaseElement* button, int8_t parentAnchor, float x, float y)
{
    BaseElement* holder = spinPart(FL_SPIN2WIN, kHolderInClip);
    holder->setAnchors(BaseElement::CENTER, parentAnchor);
    holder->x = x;
    holder->y = y;
    button->setAnchorAndParentAnchor(BaseElement::CENTER);
    // Without the marker the button hangs on the holder itself, so it can still be pressed.
    if (!addToMarker(holder, "_button_animation_marker", button))
        holder->addChild(button);
    return holder;
}

float markerScaledWidth(BaseElement* marker)
{
    return marker ? marker->width * marker->scaleX : 0.0f;
}

float markerScaledHeight(BaseElement* marker)
{
    return marker ? marker->height * marker->scaleY : 0.0f;
}

} // namespace

SpinToWinView* SpinToWinView::create()
{
    auto* view = new SpinToWinView();
    view->autorelease();
    return view;
}

void SpinToWinView::dealloc()
{
    // The video callbacks capture this view, so they are dropped before it goes. The spinning
    // sound loops until stopped and would otherwise outlast a view closed in mid-turn.
    videoSubscription.unsubscribe();
    stopSpinSound(SND_SPIN2WIN_SPIN);
    Mok2View::dealloc();
}

View* SpinToWinView::initWithParent(View* parent)
{
    if (!Mok2View::initWithParent(parent))
        return nullptr;
    // The groups must be in before `build` and `refresh`, which create their parts from this art
    // at once.
    if (ResourceMgr* resources = currentResourceMgr()) {
        loadResourceGroupNow(resources, GROUP_spin_to_win);
        loadResourceGroupNow(resources, GROUP_daily_spin);
    }
    // The key takes the same path as the back button, so it is ignored too while the wheel turns
    // or a prize is due.
    setKeyHandler(0, [this] {
        playTapSound();
        onButtonPressed(Back);
        return true;
    });
    config = &SpinToWinConfig::instance();
    rewardPending = false;
    spinTimelinesBuilt = false;
    build();
    refresh();
    return this;
}

void SpinToWinView::build()
{
    for (BaseElement* background : {createDefaultBackground(), createVignette()}) {
        background->setAnchorAndParentAnchor(CENTER);
        ScreenSizeMgr::attachElement(background, kBackgroundAttach, ScreenSizeMgr::ANCHOR_SCREEN);
        addChild(background);
    }
    const Vector screen = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN);
    for (BaseElement** layer : {&wheelLayer, &stateLayer, &topLayer}) {
        *layer = BaseElement::create();
        (*layer)->setAnchorAndParentAnchor(CENTER);
        (*layer)->setSize(screen.x, screen.y);
    }
    stateLayer->setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);
    // The order of adding is the drawing order: the wheel lies lowest, then the parts of the
    // current state, then the win animation, and the back button on top.
    addChild(wheelLayer);
    addChild(stateLayer);
    // The cast gives null for the empty element that stands in for missing art; the win is then
    // shown without the animation.
    decoration = dynamic_cast<FlashAnimation*>(spinPart(FL_SPIN2WIN, kWinClip));
    if (decoration)
        addChild(decoration);
    addChild(topLayer);

    AnimatedButtonEx* back = createCornerButton(Back, this, IMG_MENU_BUTTON_ROUND_back, false);
    const float backWidth = back->width;
    const float backHeight = back->height;
    // The holder is anchored by its centre, so half the button's size brings its edges to the
    // corner: an 80 by 80 button is centred 40 right of and 40 above it.
    backHolder = makeButtonHolder(back, LEFT | BOTTOM, backWidth * 0.5f, -backHeight * 0.5f);
    topLayer->addChild(backHolder);
}

void SpinToWinView::refresh()
{
    busy = false;
    busyTime = 0.0f;
    // Removal is put off because the countdown, which lies in this layer, can be the caller
    // through `timerFinished`. The spin holder belongs to the layer as well, so its pointer is
    // cleared with it.
    stateLayer->removeAllChildrenLater();
    spinHolder = nullptr;
    if (getSpinToWinState() == SpinToWinState::Waiting)
        addWaitingState();
    else
        addReadyState();
    // A spin slides the back button out; this brings it in again, and also does so when the screen
    // opens.
    backHolder->playTimeline(kHolderInClip);
}

void SpinToWinView::addTitle(int32_t text)
{
    BaseElement* ribbon = spinPart(FL_DAILY_SPIN_FTP, kTitleClip);
    ribbon->setAnchors(HCENTER | TOP, HCENTER | TOP);
    ScreenSizeMgr::attachElement(ribbon, TOP, ScreenSizeMgr::ANCHOR_SCREEN);
    BaseElement* marker = ribbon->getChildWithName(spinName("_daily_reward_title"));
    TextLabelBuilder label(menuString(text));
    // The marker in the art sets the room for the title, so a long translation is held to the
    // ribbon.
    label.setAlignment(HCENTER).setMaxSize(Vector{markerScaledWidth(marker), markerScaledHeight(marker)});
    RichText* title = label.build();
    title->setAnchorAndParentAnchor(CENTER);
    if (!addToMarker(ribbon, "_daily_reward_title", title))
        ribbon->addChild(title);
    stateLayer->addChild(ribbon);
}

void SpinToWinView::addWaitingState()
{
    addTitle(kWaitingTitle);
    stateLayer->addChild(spinPart(FL_SPIN2WIN, kWaitingClip));
    BaseElement* board = spinPart(FL_SPIN2WIN, kBoardClip);
    if (auto* boardAnimation = dynamic_cast<FlashAnimation*>(board)) {
        boardAnimation->setTimelineLoopTypeForClip(kBoardClip, Timeline::TIMELINE_REPLAY);
        // The looping board reports to this view too, which is one reason the timeline callbacks
        // compare the timeline they get with the wheel's own.
        boardAnimation->setTimelinesDelegate(this);
        boardAnimation->playTimeline(kBoardClip);
    }
    // The extra second lets the countdown end after the stored time. Ending early would find the
    // state still Waiting and only build this layer again.
    SpinTimerElement* timer = SpinTimerElement::alloc()->init(this, FNT_SMALL_FONT, getSpinToWinSecondsLeft() + 1,
                                                              SpinTimerElement::ThreeUnits);
    timer->autorelease();
    timer->setAnchorAndParentAnchor(CENTER);
    if (!addToMarker(board, "_timer_qty", timer))
        board->addChild(timer);
    stateLayer->addChild(board);
    // After a spin the wheel stays as it stopped, with the prize still under the pointer. It is
    // built here only when the screen opens on a locked wheel.
    if (!wheel)
        buildWheel();
}

void SpinToWinView::addReadyState()
{
    addTitle(kReadyTitle);
    BaseElement* readyDecoration = spinPart(FL_SPIN2WIN, kReadyClip);
    if (auto* animation = dynamic_cast<FlashAnimation*>(readyDecoration))
        animation->playTimelineWithLoopType(kReadyClip, Timeline::TIMELINE_REPLAY);
    stateLayer->addChild(readyDecoration);

    AnimatedButtonEx* button = createCaptionButton(menuString(kSpinCaption), Spin, this);
    button->setScale(kSpinButtonScale);
    // Sharing the back button's height puts the two buttons in one row.
    spinHolder = makeButtonHolder(button, HCENTER | BOTTOM, 0.0f, backHolder->y);
    Image* videoIcon = Image::createWithQuad(IMG_POPUP_icon_video_ad);
    videoIcon->setAnchorAndParentAnchor(CENTER);
    videoIcon->x = button->width * kSpinButtonScale * 0.5f;
    videoIcon->y = -5.0f;
    if (!addToMarker(spinHolder, "_button_animation_marker", videoIcon))
        spinHolder->addChild(videoIcon);
    stateLayer->addChild(spinHolder);
    spinHolder->playTimeline(kHolderInClip);
    // Built anew each time the wheel opens, because the special reward in sector 0 may have
    // changed since the last spin.
    buildWheel();
    if (wheel)
        wheel->playTimeline(kRockTimeline);
}

void SpinToWinView::buildWheel()
{
    wheelLayer->removeAllChildrenLater();
    // Cleared before the wheel is replaced, so that the callbacks ignore timelines until the new
    // wheel has its spin.
    spinTimelinesBuilt = false;
    wheel = createAnimationParts(FL_SPIN2WIN, {kWheelClip});
    glow = createAnimationParts(FL_SPIN2WIN, {kGlowClip});
    if (!wheel || !glow) {
        // The two are dropped together, so a test of the wheel also covers the glow.
        wheel = glow = nullptr;
        return;
    }
    wheel->showTimelineStart(kWheelClip);
    wheel->setAnchorAndParentAnchor(CENTER);
    wheelLayer->addChild(wheel);
    fillSectors();
    glow->showTimelineStart(kGlowClip);
    glow->setAnchorAndParentAnchor(CENTER);
    glow->visible = false;
    wheelLayer->addChild(glow);

    Timeline* rock = Timeline::createWithMaxKeyFrames(3);
    rock->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    // The swing goes from 5 to -7 degrees and back in 6 seconds. It starts and ends at 5, so it
    // repeats without a jump.
    rock->addKeyFrame(KeyFrame::makeRotation(5.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    rock->addKeyFrame(KeyFrame::makeRotation(-7.0f, KeyFrame::FRAME_TRANSITION_EASE_IN_OUT, 3.0f));
    rock->addKeyFrame(KeyFrame::makeRotation(5.0f, KeyFrame::FRAME_TRANSITION_EASE_IN_OUT, 3.0f));
    wheel->addTimelineWithIndex(rock, kRockTimeline);
}

void SpinToWinView::fillSectors()
{
    rewards = makeSpinToWinRewards();
    // The first sector's markers give the measure for all eight.
    BaseElement* itemMarker = wheel->getChildWithName(spinName("_item1"));
    BaseElement* qtyMarker = wheel->getChildWithName(spinName("_item_qty1"));
    for (int32_t i = 0; i < SpinToWinConfig::kSectors; ++i) {
        const SpinToWinReward& reward = rewards[static_cast<size_t>(i)];
        BaseElement* icon = makeSectorIcon(reward);
        icon->setAnchorAndParentAnchor(CENTER);
        icon->rotation = -90.0f;
        // Coins keep their own size; other icons are scaled to the marker. With a marker 100 wide
        // and 60 high, an icon of 40 by 80 gets the smaller of 60 / 40 = 1.5 and 100 / 80 = 1.25,
        // so both sides fit after the quarter turn.
        if (reward.type != Rewards::Gold && icon->width > 0.0f && icon->height > 0.0f) {
            // the turn exchanges the marker's width and height
            const float fit = std::min(markerScaledHeight(itemMarker) / icon->width,
                                       markerScaledWidth(itemMarker) / icon->height);
            icon->setScale(fit);
        }
        const std::string number = std::to_string(i + 1);
        addToMarker(wheel, "_item" + number, icon);
        // Both conditions are needed: when sector 0 holds the 1000 coins, it shows its count like
        // the others.
        if (i == 0 && reward.count == 1) {
            // the single cosmetic item has no count: it takes the label's room
            icon->x += 50.0f;
            continue;
        }
        char text[24];
        std::snprintf(text, sizeof text, "x%d", reward.count);
        TextLabelBuilder label(ZString::createWithUtf8(text));
        label.setFont(FNT_SMALL_FONT).setMaxSize(
            Vector{markerScaledWidth(qtyMarker), markerScaledHeight(qtyMarker)});
        RichText* count = label.build();
        count->setName(spinName("count"));
        count->setAnchorAndParentAnchor(LEFT | VCENTER);
        addToMarker(wheel, "_item_qty" + number, count);
    }
}

BaseElement* SpinToWinView::makeSectorIcon(const SpinToWinReward& reward) const
{
    // the store's small item icons: coins, balloons, teleports, bombs, hints
    static const ResourceId icons[] = {IMG_STORE_F2P_icon_coins, IMG_STORE_F2P_icon_balloons,
                                       IMG_STORE_F2P_icon_teleport, IMG_STORE_F2P_icon_bomb, IMG_STORE_F2P_icon_hints};
    // The type is used as an index, so the icon table must follow the order of the type codes from
    // coins to hints.
    if (reward.type >= Rewards::Gold && reward.type <= Rewards::Hint)
        return Image::createWithQuad(icons[reward.type - Rewards::Gold]);
    if (reward.type == Rewards::InApp) {
        ZString* productId = PurchaseHelper::makeItemId(reward.itemName.c_str());
        const int32_t code = InAppHelper::getCustomizationIcon(productId);
        if (BaseElement* icon = StoreHelper::createProductIcon(code, productId)) {
            addTraceOverlay(icon, code);
            return icon;
        }
    }
    // An unknown type or an item without an icon gives an empty element, never null, so the sector
    // can be filled as usual.
    return BaseElement::create();
}

void SpinToWinView::onButtonPressed(int32_t buttonId)
{
    // One guard for both buttons. `busy` covers the time between a press and its effect, so a
    // double tap cannot open two videos; the other two cover the turn and the wait for the prize.
    if (busy || rewardPending || spinning)
        return;
    if (buttonId == Back) {
        busy = true;
        deactivate();
    } else if (buttonId == Spin) {
        busy = true;
        showAdsVideoForSpin();
    }
}

void SpinToWinView::showMessage(int32_t text)
{
    PopupFactory::createMessagePopup(menuString(text), true)->showIn(this);
}

void SpinToWinView::showAdsVideoForSpin()
{
    // Checked apart from the video, so that being offline gets its own message. Both early exits
    // clear `busy`, so the player can try again without waiting for it to run out.
    if (!ZNative::isInternetReachable()) {
        showMessage(kNoConnectionText);
        busy = false;
        return;
    }
    nxad::InterstitialSystem* videos = spinToWinVideoSystem();
    if (!videos || !videos->isReady()) {
        if (videos)
            videos->preload();
        showMessage(kNoVideoText);
        busy = false;
        return;
    }
    Events::AdsContext context;
    context.type = 2;
    context.location = 3;
    context.reason = 1;
    context.rewarded = true;
    nxad::InterstitialLauncher launcher(videos);
    launcher
        .setOnWillBeShown(
            [](const nxad::events::WillBeShown&) { NX::DesktopInputManager::instance().cancelAllTouches(); })
        .setOnShown([this](const nxad::events::Shown& shown) {
            // the spin is paid by watching: a video closed early leaves the wheel still
            if (shown.completed)
                spin();
            else
                showMessage(kSkippedVideoText);
        })
        .setOnFailed([this](const nxad::events::Failed&) { showMessage(kSkippedVideoText); })
        .setOnFinished([](const NX3::Any&) {
            // Neither this callback nor the timer's captures the view, so the preload does not
            // depend on the view being alive. The system is fetched again when the timer fires.
            NX::Application* application = NX::Application::instance();
            if (!application)
                return;
            // the next video is asked for once the show's callbacks are done
            NX::Timer::Handle preload = application->timers.schedule(0.0, false, [] {
                if (nxad::InterstitialSystem* system = spinToWinVideoSystem())
                    system->preload();
            });
            preload.release();
        })
        .setPayload(NX3::Any(context));
    // Kept so that `dealloc` can cut off the callbacks that use this view.
    videoSubscription = launcher.show();
}

void SpinToWinView::spin()
{
    if (spinning || !wheel)
        return;
    // The sector is settled before the wheel moves; the timelines are then computed to stop there.
    const int32_t sector = config ? config->pickSector() : 0;
    spinning = true;
    glow->visible = true;
    buildSpinTimelines(sector);
    // Must be set before the timelines play, since the callbacks ignore the turn while it is
    // false.
    spinTimelinesBuilt = true;
    wheel->playTimeline(kSpinTimeline);
    glow->playTimeline(kGlowTimeline);
    backHolder->playTimeline(kHolderOutClip);
    if (spinHolder)
        spinHolder->playTimeline(kHolderOutClip);
    playSpinSound(SND_SPIN2WIN_START);
    playSpinSound(SND_SPIN2WIN_SPIN_START);
}

void SpinToWinView::buildSpinTimelines(int32_t sector)
{
    // `v` is the speed of the steady run in degrees a second. Speeding up covers 0.88 v, the run 4
    // v and slowing down v, together 5.88 v. The fixed part of `v` thus makes about 5400 degrees,
    // 15 full turns, and the other part up to one more. Sector 3 adds 5 / 8 of a turn, 225
    // degrees, which is where its centre stands at the pointer.
    const float v = (1.0f - static_cast<float>(sector) / 8.0f) * 61.224487f + 918.3673f;
    // The swing is stopped before the angle is read; both timelines drive the rotation and would
    // otherwise work against each other.
    wheel->stopTimeline(kRockTimeline);
    wheel->removeTimeline(kSpinTimeline);
    const float c = wheel->rotation;
    const float afterSpeedUp = c + v / 2.0f * 1.76f;
    const float afterRun = afterSpeedUp + 4.0f * v;
    const float r = afterRun + v;
    // settle on the nearest sector centre within the turn
    float e = spinModulo(r);
    const float f = spinModulo(e - 22.5f + 360.0f);
    float g = (9.0f - std::ceil((360.0f - f) / kSectorDegrees)) * kSectorDegrees;
    // The settling step takes the short way round. For sector 0 from 5 degrees, e is 5 and g is
    // 360; e becomes 365, so the wheel moves 5 degrees and not almost a full turn.
    if (std::fabs(e - g) > 180.0f) {
        if (e < g)
            e += 360.0f;
        else
            g += 360.0f;
    }
    Timeline* turn = Timeline::createWithMaxKeyFrames(6);
    turn->addKeyFrame(KeyFrame::makeRotation(c, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    turn->addKeyFrame(KeyFrame::makeRotation(afterSpeedUp, KeyFrame::FRAME_TRANSITION_EASE_IN, 1.76f));
    turn->addKeyFrame(KeyFrame::makeRotation(afterRun, KeyFrame::FRAME_TRANSITION_LINEAR, 4.0f));
    turn->addKeyFrame(KeyFrame::makeRotation(r, KeyFrame::FRAME_TRANSITION_EASE_OUT, 2.0f));
    // The jump from r to e changes the angle by whole turns only, so it cannot be seen.
    turn->addKeyFrame(KeyFrame::makeRotation(e, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    turn->addKeyFrame(KeyFrame::makeRotation(g, KeyFrame::FRAME_TRANSITION_EASE_IN_OUT, 0.8f));
    turn->delegate = this;
    wheel->addTimelineWithIndex(turn, kSpinTimeline);

    glow->stopTimeline(kGlowTimeline);
    glow->removeTimeline(kGlowTimeline);
    Timeline* fade = Timeline::createWithMaxKeyFrames(4);
    // The fade uses the times of the turn's first three moves, so the glow is gone before the
    // wheel settles.
    fade->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 0, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    fade->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 1, KeyFrame::FRAME_TRANSITION_EASE_IN, 1.76f));
    fade->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 1, KeyFrame::FRAME_TRANSITION_LINEAR, 4.0f));
    fade->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 0, KeyFrame::FRAME_TRANSITION_EASE_OUT, 2.0f));
    glow->addTimelineWithIndex(fade, kGlowTimeline);
}

void SpinToWinView::timelineReachedKeyFrame(Timeline* timeline, KeyFrame*, int32_t index)
{
    if (!spinTimelinesBuilt || !wheel || timeline != wheel->getTimeline(kSpinTimeline))
        return;
    // Key frame 1 ends the speeding up and key frame 2 the steady run, so the looping sound lasts
    // for the 4 seconds between them.
    if (index == 1) {
        playSpinSound(SND_SPIN2WIN_SPIN, -1);
    } else if (index == 2) {
        stopSpinSound(SND_SPIN2WIN_SPIN);
        playSpinSound(SND_SPIN2WIN_SPIN_END);
    }
}

void SpinToWinView::timelineFinished(Timeline* timeline)
{
    if (!spinTimelinesBuilt || !wheel || timeline != wheel->getTimeline(kSpinTimeline))
        return;
    spinning = false;
    // The prize is not granted here: `update` counts the delay, which leaves the win animation
    // time to show first.
    rewardPending = true;
    rewardDelay = 0.0f;
    if (decoration)
        decoration->playTimeline(kWinClip);
    glow->visible = false;
}

void SpinToWinView::timerFinished(TimerElement*)
{
    refresh();
}

void SpinToWinView::update(float delta)
{
    Mok2View::update(delta);
    if (busy) {
        // The limit gives the buttons back when a press led to nothing that clears `busy`, such as
        // a video that was skipped.
        busyTime += delta;
        if (busyTime >= kBusySeconds) {
            busy = false;
            busyTime = 0.0f;
        }
    }
    if (rewardPending) {
        rewardDelay += delta;
        if (rewardDelay >= kRewardDelay) {
            // Cleared before the grant, so that the prize is given once.
            rewardPending = false;
            grantReward();
        }
    }
    if (spinning && glow)
        glow->rotation = wheel->rotation;
}

int32_t SpinToWinView::sectorAtRotation(float rotation)
{
    // Turning forward brings up the sectors in falling order. At 0 degrees x is 337.5 and 22.5 /
    // 45 rounds up to 1, which is sector 0; at 45 degrees x is 22.5 and 337.5 / 45 rounds up to 8,
    // which is sector 7.
    const float x = spinModulo(rotation - 22.5f + 360.0f);
    const auto index = static_cast<int32_t>(std::ceil((360.0f - x) / kSectorDegrees));
    return std::clamp(index, 1, SpinToWinConfig::kSectors) - 1;
}

void SpinToWinView::grantReward()
{
    // The prize is read from where the wheel stands, not from the sector drawn, so the player gets
    // what the pointer shows. The list is the one the sectors were filled from.
    const SpinToWinReward reward = rewards.at(static_cast<size_t>(sectorAtRotation(wheel->rotation)));
    Rewards::Result granted{reward.type, reward.count, reward.itemName};
    grantChestItem(granted, kGainReason);
    countSpinToWinSpin();
    ChestGiftPopup* gift = ChestGiftPopup::alloc();
    gift->autorelease();
    gift->initWith(ChestReward{reward.type, reward.count, reward.itemName});
    gift->showIn(this);
    playSpinSound(reward.bigWin ? SND_SPIN2WIN_BIGWIN : SND_SPIN2WIN_SMALLWIN);
    // Rolled after the grant, so the search for unowned items runs with this prize already given.
    // The lock must be stored before `refresh`, which would otherwise offer the next spin at once.
    rollSpinToWinSpecialReward();
    scheduleNextSpinToWin(config ? config->intervalSeconds : SpinToWinConfig::kDefaultInterval);
    refresh();
}

bool SpinToWinView::onTouchDown(const NX::Touch& touch)
{
    // The base class gets the touch for its buttons, but its answer is dropped: the screen claims
    // touches wherever they fall. The other touch handlers do the same.
    Mok2View::onTouchDown(touch);
    return true;
}

bool SpinToWinView::onTouchMove(const NX::Touch& touch)
{
    Mok2View::onTouchMove(touch);
    return true;
}

bool SpinToWinView::onTouchUp(const NX::Touch& touch)
{
    Mok2View::onTouchUp(touch);
    return true;
}

bool SpinToWinView::onTouchCancel(const NX::Touch& touch)
{
    Mok2View::onTouchCancel(touch);
    return true;
}
