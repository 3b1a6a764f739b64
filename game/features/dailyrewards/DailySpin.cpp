/*
 * Runs the butterfly game of the daily spin, from the opening to the prize and the closing
 * curtain. Timelines drive it: timelineFinished chains the backdrop to the plate, the plate to the
 * butterflies, and the curtain to the removal. A tap draws the sectors once, gives the first to
 * the tapped butterfly and shows the rest on the others; only the tapped card grants anything. The
 * butterflies, their cards and the marker tables are matched by index. Without its art the spin
 * reports opening and then closes on the next update.
 */
#include "game/features/dailyrewards/DailySpin.h"

#include "game/economy/InAppHelper.h"
#include "game/online/DailySpinConfig.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/GameRandom.h"
#include "game/shell/PurchaseHelper.h"
#include "game/store/screen/StoreIcons.h"
#include "game/shell/MenuStrings.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/ElementFactoryHooks.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <utility>

namespace {

// How one butterfly looks and moves: showDelay is in seconds on top of a common wait, and
// hoverPeriod is the time of half a figure of eight.
struct DailySpinButterflyRow {
    float rotation = 0.0f;
    float scale = 0.0f;
    float showDelay = 0.0f;
    float hoverPeriod = 0.0f;
    RGBAColor tint;
};

const DailySpinButterflyRow kDailySpinButterflies[DailySpin::kButterflies] = {
    {-13.0f, 0.73f, 0.0f, 3.0f, {0.705882f, 0.207843f, 0.976471f, 1.0f}},
    {0.0f, 1.0f, 0.7f, 9.0f, {0.254902f, 0.654902f, 0.976471f, 1.0f}},
    {-6.0f, 0.68f, 0.4f, 6.0f, {0.992157f, 0.270588f, 0.690196f, 1.0f}},
    {13.0f, 0.9f, 0.6f, 8.0f, {0.988235f, 0.835294f, 0.0f, 1.0f}},
};
// Where each butterfly enters; the table after it holds where it comes to hover and where its card
// later appears.
const ResourceId kDailySpinStarts[DailySpin::kButterflies] = {
    IMG_DAILY_SPIN_M_butterfle_01_start, IMG_DAILY_SPIN_M_butterfle_02_start, IMG_DAILY_SPIN_M_butterfle_03_start,
    IMG_DAILY_SPIN_M_butterfle_04_start};
const ResourceId kDailySpinEnds[DailySpin::kButterflies] = {
    IMG_DAILY_SPIN_M_butterfle_01_end, IMG_DAILY_SPIN_M_butterfle_02_end, IMG_DAILY_SPIN_M_butterfle_03_end,
    IMG_DAILY_SPIN_M_butterfle_04_end};

const RGBAColor kDailySpinBackdropTint{0.05098f, 0.180392f, 0.258824f, 1.0f};
const RGBAColor kDailySpinTextTint{0.521569f, 0.886275f, 0.976471f, 1.0f};
const RGBAColor kDailySpinCountTint{0.541176f, 0.223529f, 0.058824f, 1.0f};

// the booster kinds' counters and icons: balloons, candy rain, hints
const char* const kDailySpinBoosters[] = {"balloons", "candyrain", "hints"};
// Same order as the names above, as the sector's kind indexes both tables.
const ResourceId kDailySpinBoosterIcons[] = {IMG_HUD_balloon, IMG_HUD_candy_rain, IMG_HUD_hint};
// The special prize is drawn from those of these items that the player does not own yet.
const char* const kDailySpinCandidates[] = {"hat2",        "hat3",         "hat4",         "candyskin2", "candyskin3",
                                            "candyskin4", "fingertrace2", "fingertrace3", "fingertrace4"};

// menu strings: the title and the description
constexpr int32_t kDailySpinTitle = 491;
constexpr int32_t kDailySpinDescription = 492;

// the element file's clips
constexpr int32_t kDailySpinWingClip = 0;
constexpr int32_t kDailySpinFlyAwayClip = 1;
constexpr int32_t kDailySpinBackdropClip = 8;
constexpr int32_t kDailySpinPlateIntroClip = 9;
constexpr int32_t kDailySpinPlateLoopClip = 10;
constexpr int32_t kDailySpinCurtainClip = 11;
constexpr int32_t kDailySpinLayoutAttach = 0x300;
constexpr float kDailySpinPi = 3.14159265f;

using DailySpinStep = std::pair<float, std::function<void()>>;

/// Runs each step the given seconds after the one before.
Timeline* dailySpinSteps(const std::vector<DailySpinStep>& steps)
{
    // One key more than the steps, for the empty starting key at time 0.
    Timeline* timeline = Timeline::createWithMaxKeyFrames(static_cast<int32_t>(steps.size()) + 1);
    timeline->addKeyFrame(KeyFrame::makeCallbacks(nullptr, nullptr, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    for (const DailySpinStep& step : steps) {
        // Copied into the key's callback, because the callers pass temporary lists that are gone
        // before the timeline runs.
        std::function<void()> run = step.second;
        timeline->addKeyFrame(KeyFrame::makeCallbacks(
            nullptr, [run](float) { if (run) run(); }, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, step.first));
    }
    return timeline;
}

/// A value running from 0 to `to` over the seconds, with an end function.
Timeline* dailySpinProgress(float seconds, uint8_t transition, float to, const std::function<void(float)>& progress,
                            const std::function<void()>& end)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    timeline->addKeyFrame(KeyFrame::makeCallbacks(nullptr, nullptr, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    // The progress function gets the eased value while the key runs, and the end function is
    // called when the key is reached.
    timeline->addKeyFrame(KeyFrame::makeCallbacks(
        progress, [end](float) { if (end) end(); }, to, transition, seconds));
    return timeline;
}

// A missing animation or clip counts as 0 seconds, so steps timed by it follow without a pause
// instead of failing.
float dailySpinClipLength(BaseElement* animation, int32_t clip)
{
    Timeline* timeline = animation ? animation->getTimeline(clip) : nullptr;
    return timeline ? timeline->getLength() : 0.0f;
}

// May return null when the parts cannot be made, so callers test the result.
FlashAnimation* dailySpinPart(std::initializer_list<int32_t> clips)
{
    FlashAnimation* part = createAnimationParts(FL_DAILY_SPIN, clips);
    if (part)
        part->setAnchorAndParentAnchor(BaseElement::CENTER);
    return part;
}

/// A marker quad's place in the screen-sized layout.
Vector dailySpinPoint(ResourceId marker)
{
    // Marker offsets are given in the design area. The margin between it and the screen moves them
    // into the layout, whose origin is the screen's corner: a marker at x 100 with a left margin
    // of 20 lands at 120.
    const ScreenSizeMgr::AnchorRect margin =
        ScreenSizeMgr::getRectDifference(ScreenSizeMgr::ANCHOR_SCREEN, ScreenSizeMgr::ANCHOR_DESIGN);
    const Vector offset = Image::getQuadOffset(marker);
    return Vector{offset.x + margin.left, offset.y + margin.top};
}

Text* dailySpinText(ZString* text, const RGBAColor& tint, float width)
{
    Text* label = Text::createWithFontStringAndWidth(FNT_SMALL_FONT, text, BaseElement::HCENTER, width);
    label->setAnchorAndParentAnchor(BaseElement::CENTER);
    label->color = tint;
    return label;
}

void playDailySpinSound(int64_t sound)
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(sound);
}

} // namespace

DailySpin* DailySpin::create()
{
    auto* spin = new DailySpin();
    spin->autorelease();
    return spin;
}

DailySpin* DailySpin::initWithDelegate(DailySpinDelegate* newDelegate)
{
    // The delegate is stored only after this, so a failed init reports nothing to it.
    if (!init())
        return nullptr;
    delegate = newDelegate;
    setFlag(FLAG_TOUCHABLE, true);
    ScreenSizeMgr::attachElement(this, kDailySpinLayoutAttach, ScreenSizeMgr::ANCHOR_SCREEN);
    // Both the element file and its texture must be loaded. Otherwise only the flag is set here
    // and the closing is left to update, so that the delegate hears of the opening first.
    if (ElementFactoryHooks::findLoadedElement(FL_DAILY_SPIN) && ImageResources::findTexture(IMG_DAILY_SPIN)) {
        assembleView();
    } else {
        NX3::log(NX3::LogLevel::Warning, "DailySpin", "No daily spin art: the daily spin closes at once");
        closeAfterOpening = true;
    }
    // Reported last, when the view is assembled, and also when the spin is about to close for want
    // of art.
    if (delegate)
        delegate->onDailySpinOpened();
    return this;
}

void DailySpin::closeAtOnce()
{
    // Cleared first so the closing is reported once, even if another update comes before the
    // removal.
    closeAfterOpening = false;
    if (delegate)
        delegate->onDailySpinClosed();
    markedForRemoval = true;
}

void DailySpin::update(float delta)
{
    BaseElement::update(delta);
    if (closeAfterOpening)
        closeAtOnce();
}

// Builds the layers and their timelines, and starts only the backdrop's; the rest waits for
// timelineFinished. The order of adding sets the drawing order, so the curtain, added to the spin
// after the container, covers the container's contents.
void DailySpin::assembleView()
{
    container = BaseElement::create();
    container->setAnchorAndParentAnchor(CENTER);
    container->setFlag(FLAG_TOUCHABLE, true);
    addChild(container);
    ScreenSizeMgr::attachElement(container, kDailySpinLayoutAttach, ScreenSizeMgr::ANCHOR_SCREEN);

    backdrop = dailySpinPart({kDailySpinBackdropClip});
    curtain = dailySpinPart({kDailySpinCurtainClip});
    if (!backdrop || !curtain)
        return;
    backdrop->color = kDailySpinBackdropTint;
    container->addChild(backdrop);
    addChild(curtain);
    const float curtainLength = dailySpinClipLength(curtain, kDailySpinCurtainClip);
    // The container disappears halfway through the curtain's clip. The last step does nothing but
    // keep the timeline running to the clip's full length, so that its end, which closes the spin,
    // does not come early: for a clip of 2 seconds the steps fall at 0, 1 and 2.
    Timeline* closing = dailySpinSteps({{0.0f, [this] { curtain->playTimeline(kDailySpinCurtainClip); }},
                                        {curtainLength * 0.5f, [this] { container->visible = false; }},
                                        {curtainLength * 0.5f, nullptr}});
    closing->delegate = this;
    // The index is kept because timelineFinished recognises the curtain by comparing with the
    // timeline at that index; the backdrop's is kept for the same reason.
    curtainTimeline = curtain->addTimeline(closing);

    // The empty last step holds the end back until 0.2 seconds after the backdrop's clip, and only
    // then does the plate start.
    Timeline* intro = dailySpinSteps({{0.0f, [this] { backdrop->playTimeline(kDailySpinBackdropClip); }},
                                      {dailySpinClipLength(backdrop, kDailySpinBackdropClip) + 0.2f, nullptr}});
    intro->delegate = this;
    backdropTimeline = backdrop->addTimelineAndPlay(intro);

    addPlate();
    for (int32_t i = 0; i < kButterflies; ++i)
        addButterfly(i);
    // Stored at index 0 on the spin itself and played with the butterflies once the plate's intro
    // ends, so the sound comes 1.4 seconds after that.
    addTimelineWithIndex(dailySpinSteps({{1.4f, [] { playDailySpinSound(SND_DAILY_SPIN_START); }}}), 0);
}

void DailySpin::addPlate()
{
    plate = dailySpinPart({kDailySpinPlateIntroClip, kDailySpinPlateLoopClip});
    if (!plate)
        return;
    // The end of the intro clip reaches timelineFinished this way and releases the butterflies.
    plate->setTimelinesDelegate(this);
    plate->setTimelineLoopTypeForClip(kDailySpinPlateLoopClip, Timeline::TIMELINE_REPLAY);
    const std::pair<const char*, int32_t> texts[] = {{"_daily_reward", kDailySpinTitle},
                                                     {"_discription_txt", kDailySpinDescription}};
    for (const auto& [name, text] : texts) {
        // A child missing from the art just goes without its text. The text wraps at the child's
        // width.
        if (BaseElement* part = plate->getChildWithName(ZString::createWithUtf8(name)))
            part->addChild(dailySpinText(menuString(text), kDailySpinTextTint, part->width));
    }
    container->addChild(plate);
}

// Creates a butterfly at its start marker with three timelines of its own: hover, fly-in and show.
// They are added in the reverse of the order they play in, because the fly-in needs the hover's
// index and the show timeline needs the fly-in's.
void DailySpin::addButterfly(int32_t index)
{
    const DailySpinButterflyRow& row = kDailySpinButterflies[index];
    FlashAnimation* butterfly = dailySpinPart({kDailySpinWingClip, kDailySpinFlyAwayClip});
    if (!butterfly)
        return;
    const Vector start = dailySpinPoint(kDailySpinStarts[index]);
    const Vector end = dailySpinPoint(kDailySpinEnds[index]);
    // Not touchable until the fly-in ends, so a butterfly cannot be picked on its way.
    butterfly->setFlag(FLAG_TOUCHABLE, false);
    butterfly->setAnchors(CENTER, LEFT | TOP);
    butterfly->x = start.x;
    butterfly->y = start.y;
    butterfly->rotation = row.rotation;
    butterfly->setScale(row.scale);
    butterfly->color = row.tint;
    butterfly->setTimelineLoopTypeForClip(kDailySpinWingClip, Timeline::TIMELINE_REPLAY);
    container->addChild(butterfly);
    butterflies.push_back(butterfly);

    // hovering: a figure of eight around the end point
    Timeline* hover = dailySpinProgress(row.hoverPeriod * 12.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 12.0f * kDailySpinPi,
                                        [butterfly, end](float t) {
                                            // The progress value runs to 12 pi over 12 periods,
                                            // which is six rounds of 2 pi. With a period of 3
                                            // seconds that is 36 seconds, 6 for each round. It
                                            // ends at the angle where it began, so the replay
                                            // shows no jump.
                                            const float d = 1.0f + std::sin(t) * std::sin(t);
                                            // Swings around the end point from about 2.1 to the
                                            // right at t = 0 to about 12.1 to the left at t = pi.
                                            // The vertical part passes through zero twice as
                                            // often, which makes the eight.
                                            butterfly->x = end.x + 5.0f * std::sqrt(2.0f) * std::cos(t) / d - 5.0f;
                                            butterfly->y =
                                                end.y + 10.0f * std::sqrt(2.0f) * std::sin(t) * std::cos(t) / d;
                                        },
                                        nullptr);
    hover->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    const int32_t hoverIndex = butterfly->addTimeline(hover);

    const float length = std::hypot(end.x - start.x, end.y - start.y);
    // Unit direction from start to end. Equal points give a zero direction, which avoids dividing
    // by zero and leaves no sideways motion.
    const float dx = length > 0.0f ? (end.x - start.x) / length : 0.0f;
    const float dy = length > 0.0f ? (end.y - start.y) / length : 0.0f;
    Timeline* flyIn = dailySpinProgress(
        1.5f, KeyFrame::FRAME_TRANSITION_EASE_OUT, 1.0f,
        [butterfly, start, end, dx, dy](float p) {
            const float q = 1.0f - p;
            // Two full sine waves of 15 units across the line of flight, along (-dy, dx). The wave
            // is zero at both ends, so the flight starts within one unit of the start marker and
            // finishes exactly on the end marker.
            const float wave = 15.0f * std::sin(4.0f * kDailySpinPi * q);
            butterfly->x = q * start.x + p * end.x + q * dx - wave * dy;
            butterfly->y = q * start.y + p * end.y + q * dy + wave * dx;
        },
        [butterfly, hoverIndex] {
            // The hover takes over the position only now, since both timelines write x and y and
            // would fight if they ran together.
            butterfly->playTimeline(hoverIndex);
            butterfly->setFlag(FLAG_TOUCHABLE, true);
        });
    const int32_t flyInIndex = butterfly->addTimeline(flyIn);
    // One member serves all the butterflies: each gets the same clips and the same timelines in
    // the same order, so the index is equal for each. Adding a timeline to just some of them would
    // break this. The delay is the row's own plus about a second, 1.701 seconds for the second
    // butterfly.
    showTimeline = butterfly->addTimeline(dailySpinSteps({{row.showDelay + 1.001f, [butterfly, flyInIndex] {
                                                               butterfly->playTimeline(kDailySpinWingClip);
                                                               butterfly->playTimeline(flyInIndex);
                                                           }}}));

    BaseElement* body = butterfly->getChildWithName(ZString::createWithUtf8("butterfly_body"));
    BaseElement* hitArea = BaseElement::create();
    // Twice the body's width at the same height, which makes a small moving target easier to hit.
    // Without a body the whole butterfly's size is used.
    hitArea->setSize(body ? body->width * 2.0f : butterfly->width, body ? body->height : butterfly->height);
    hitArea->setAnchorAndParentAnchor(CENTER);
    hitArea->setFlag(FLAG_TOUCHABLE | FLAG_TOUCH_HANDLERS, true);
    hitArea->addTouchHandler(TOUCH_DOWN, [this, butterfly](const NX::Touch&) {
        butterflyClicked(butterfly);
        return true;
    });
    (body ? body : static_cast<BaseElement*>(butterfly))->addChild(hitArea);
    butterfly->setFlag(FLAG_HIT_TEST_CHILDREN, true);
    if (body)
        body->setFlag(FLAG_TOUCHABLE | FLAG_HIT_TEST_CHILDREN, true);
}

bool DailySpin::onTouchDown(const NX::Touch& touch)
{
    BaseElement::onTouchDown(touch);
    // The touch counts as handled whether or not a child took it, so it goes no further than the
    // spin.
    return true;
}

// Each branch starts the next stage. The backdrop and the curtain are matched by their stored
// timeline index, the plate by the element that owns the timeline.
void DailySpin::timelineFinished(Timeline* timeline)
{
    if (backdrop && timeline == backdrop->getTimeline(backdropTimeline)) {
        if (plate)
            plate->playTimeline(kDailySpinPlateIntroClip);
    } else if (plate && timeline->element == plate) {
        // The plate is of interest once only: the loop clip started below must not report back
        // here.
        plate->setTimelinesDelegate(nullptr);
        if (timeline != plate->getTimeline(kDailySpinPlateIntroClip))
            return;
        for (FlashAnimation* butterfly : butterflies)
            butterfly->playTimeline(showTimeline);
        playTimeline(0);
        plate->playTimeline(kDailySpinPlateLoopClip);
    } else if (curtain && timeline == curtain->getTimeline(curtainTimeline)) {
        if (delegate)
            delegate->onDailySpinClosed();
        // The delegate is told first, while the spin is still in place.
        markedForRemoval = true;
    }
}

// Makes the draw for the first butterfly tapped; later taps are ignored, including those on
// butterflies that got no sector.
void DailySpin::butterflyClicked(FlashAnimation* butterfly)
{
    if (picked)
        return;
    // Set before the draw, so one spin object can draw and pay at most once.
    picked = true;
    std::deque<DailySpinConfig::Sector> entries = DailySpinConfig::instance()->spin();
    for (size_t i = 0; i < butterflies.size(); ++i) {
        if (butterflies[i] == butterfly)
            chosenIndex = static_cast<int32_t>(i);
    }
    // Sized to the butterflies and filled with null, so a butterfly without a card or an icon
    // reads as null at its index.
    cards.assign(butterflies.size(), nullptr);
    cardIcons.assign(butterflies.size(), nullptr);
    // a draw without sectors reveals and grants nothing, and the daily spin leaves rather than stay up for good
    if (entries.empty() || chosenIndex < 0) {
        if (curtain)
            curtain->playTimeline(curtainTimeline);
        return;
    }
    // The front sector is the prize and goes to the tapped butterfly wherever it sits. The rest
    // are dealt out in index order: for sectors A, B, C, D and a tap on index 2, butterfly 2 gets
    // A, 0 gets B, 1 gets C and 3 gets D.
    reveal(chosenIndex, entries.front().kind, entries.front().count, true);
    entries.pop_front();
    // Stops when the sectors run out, and butterflies beyond that simply keep hovering.
    for (int32_t i = 0; i < static_cast<int32_t>(butterflies.size()) && !entries.empty(); ++i) {
        if (i == chosenIndex)
            continue;
        reveal(i, entries.front().kind, entries.front().count, false);
        entries.pop_front();
    }
    playDailySpinSound(SND_DAILY_SPIN_CHOOSE);
}

// Turns one butterfly into its card. The motion is stopped first, then the card is placed, filled
// and, if tapped, paid out, and last the timeline that shows it starts.
void DailySpin::reveal(int32_t index, int32_t kind, int32_t count, bool tapped)
{
    FlashAnimation* butterfly = butterflies[static_cast<size_t>(index)];
    butterfly->setFlag(FLAG_TOUCHABLE, false);
    butterfly->stopTimelineRecursive(kDailySpinWingClip);
    // The timelines after the two clips are hover, fly-in and show. A fly-in left running would go
    // on moving the butterfly and make it touchable again at its end.
    for (int32_t i = kDailySpinFlyAwayClip + 1; i < butterfly->timelinesCount(); ++i)
        butterfly->stopTimeline(i);
    // The card sits on the marker and not where the butterfly happens to hover at the moment of
    // the tap.
    const Vector point = dailySpinPoint(kDailySpinEnds[index]);
    if (tapped) {
        DailySpinParticles* burst = DailySpinParticles::create();
        burst->setAnchors(CENTER, LEFT | TOP);
        burst->x = point.x;
        burst->y = point.y;
        // A positive delay is what makes the burst start by itself from its update.
        burst->startDelay = 0.1f;
        addChild(burst);
    }
    // The tapped card and the others use separate sets of three clips with the same roles, which
    // playRevealTimeline tells apart by the first number.
    FlashAnimation* card = tapped ? dailySpinPart({2, 3, 4}) : dailySpinPart({5, 6, 7});
    if (!card)
        return;
    card->setAnchors(CENTER, LEFT | TOP);
    card->x = point.x;
    card->y = point.y;
    addChild(card);
    cards[static_cast<size_t>(index)] = card;
    BaseElement* icon = kind == DailySpinConfig::SpecialItem ? addSpecialItemCard(card, tapped)
                                                             : addBoosterCard(card, kind, count, tapped);
    // Null for a kind without a picture; the card then still plays, but empty.
    if (icon)
        icon->setScale(tapped ? 1.0f : kOtherIconScale);
    cardIcons[static_cast<size_t>(index)] = icon;
    playRevealTimeline(card, butterfly, tapped);
}

BaseElement* DailySpin::addBoosterCard(BaseElement* card, int32_t kind, int32_t count, bool tapped)
{
    // The kind indexes the booster tables, so anything outside 0 to 2 stops here, before an image
    // is made or an amount added.
    if (kind < 0 || kind > 2)
        return nullptr;
    Image* icon = Image::createWithQuad(kDailySpinBoosterIcons[kind]);
    icon->setAnchorAndParentAnchor(CENTER);
    card->addChild(icon);
    const ResourceId plateQuad = tapped ? IMG_DAILY_SPIN_winner_nimber : IMG_DAILY_SPIN_icon_number;
    const ResourceId countQuad = tapped ? IMG_DAILY_SPIN_M_win_number : IMG_DAILY_SPIN_M_number_icon;
    Image* countPlate = Image::createWithQuad(plateQuad);
    countPlate->setAnchorAndParentAnchor(CENTER);
    // Plate and card are both centred, so the distance between their quads in the art puts the
    // plate in its drawn place on the card.
    const Vector plateOffset = Image::getRelativeQuadOffset(
        tapped ? IMG_DAILY_SPIN_winner_quarter : IMG_DAILY_SPIN_icon_back, plateQuad);
    countPlate->x = plateOffset.x;
    countPlate->y = plateOffset.y;
    Text* number = dailySpinText(ZString::createWithInt(count), kDailySpinCountTint,
                                 Image::getQuadSize(countQuad).x);
    number->setName(ZString::createWithUtf8("count"));
    countPlate->addChild(number);
    card->addChild(countPlate);
    // The booster is paid as the card is built, before the animation, so leaving during the reveal
    // does not lose it. The other cards only show what they held.
    if (tapped)
        PurchaseHelper::addAmount(PurchaseHelper::makeItemId(kDailySpinBoosters[kind]), count, kGainReason, false);
    return icon;
}

// Shows a cosmetic item the player does not own, or coins when there is none, and grants it for
// the tapped card only. Each card makes its own random pick.
BaseElement* DailySpin::addSpecialItemCard(BaseElement* card, bool tapped)
{
    const CosmeticPrize prize = pickRandomCosmeticPrize();
    BaseElement* icon = nullptr;
    if (prize.name.empty()) {
        // every candidate owned since the draw: the coins instead
        icon = Image::createWithQuad(IMG_STORE_F2P_candy_coins);
        if (tapped)
            addCoins(kAllOwnedCoins, kGainReason, kFreeCoins);
    } else {
        ZString* productId = PurchaseHelper::makeItemId(prize.name.c_str());
        icon = StoreHelper::createIconImage(prize.icon, productId);
        // An empty element takes the place of a missing icon, so the lines below and the caller
        // have something to anchor and scale, and the prize is still granted.
        if (!icon)
            icon = BaseElement::create();
        if (tapped)
            PurchaseHelper::setState(productId, PurchaseHelper::Owned, false);
    }
    icon->setAnchorAndParentAnchor(CENTER);
    card->addChild(icon);
    return icon;
}

// Plays the fly-away, then the card's clips first, first + 1 twice, and first + 2: for the tapped
// card 2, 3, 3, 4, for the others 5, 6, 6, 7. Each delay is the length of the clip started by the
// step before, so the clips follow one another.
void DailySpin::playRevealTimeline(BaseElement* card, FlashAnimation* butterfly, bool tapped)
{
    const int32_t first = tapped ? 2 : 5;
    std::vector<DailySpinStep> steps = {
        {0.0f, [butterfly] { butterfly->playTimeline(kDailySpinFlyAwayClip); }},
        {dailySpinClipLength(butterfly, kDailySpinFlyAwayClip), [butterfly, card, first] {
             // The butterfly is hidden, not removed, because the butterflies list still points to
             // it.
             butterfly->visible = false;
             card->playTimeline(first);
         }},
        {dailySpinClipLength(card, first), [card, first] { card->playTimeline(first + 1); }},
        {dailySpinClipLength(card, first + 1), [card, first] { card->playTimeline(first + 1); }},
        {dailySpinClipLength(card, first + 1), [card, first] { card->playTimeline(first + 2); }},
        {dailySpinClipLength(card, first + 2) * 0.85f, [this, tapped] {
             if (tapped && curtain)
                 curtain->playTimeline(curtainTimeline);
         }},
    };
    card->addTimelineAndPlay(dailySpinSteps(steps));
}

DailySpin::CosmeticPrize DailySpin::pickRandomCosmeticPrize()
{
    std::vector<const char*> unowned;
    for (const char* candidate : kDailySpinCandidates) {
        // An amount of 0 means not owned; owned and selected items are both left out.
        if (PurchaseHelper::getAmount(PurchaseHelper::makeItemId(candidate)) == 0)
            unowned.push_back(candidate);
    }
    // Leaves before the random index, which needs at least one entry. The caller recognises the
    // result by its empty name.
    if (unowned.empty())
        return {};
    // Each unowned item has the same chance.
    const char* name = unowned[GameRandom::below(static_cast<uint32_t>(unowned.size()))];
    return {name, InAppHelper::getCustomizationIcon(PurchaseHelper::makeItemId(name))};
}

// Builds a burst of eight particles that stay at rest until the start delay has run out.
DailySpinParticles* DailySpinParticles::create()
{
    auto* particles = new DailySpinParticles();
    particles->init();
    particles->autorelease();
    for (int32_t n = 0; n < 8; ++n)
        particles->addParticle(n);
    return particles;
}

void DailySpinParticles::addParticle(int32_t n)
{
    // three of the first sprite, one of the second, four of the third
    const int32_t sprite = n < 3 ? 0 : n < 4 ? 1 : 2;
    const ResourceId sprites[] = {IMG_DAILY_SPIN_particle_01, IMG_DAILY_SPIN_particle_02, IMG_DAILY_SPIN_particle_03};
    const RGBAColor tints[] = {{0.082353f, 0.913725f, 1.0f, 1.0f},
                               {0.082353f, 0.913725f, 1.0f, 1.0f},
                               {1.0f, 0.960784f, 0.105882f, 1.0f},
                               {0.105882f, 1.0f, 0.811765f, 1.0f}};
    // The first four particles have a tint each; the rest keep the sprite's own colours under
    // plain white.
    const RGBAColor tint = n < 4 ? tints[n] : RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    Image* particle = Image::createWithQuad(sprites[sprite]);
    particle->setAnchorAndParentAnchor(CENTER);
    particle->color = tint;
    // Even particles fly left and odd ones right, which splits the burst evenly, four to each
    // side.
    const float side = n % 2 == 0 ? -1.0f : 1.0f;
    // The sideways distance is 400, 440 or 480 units over the whole flight, and the height of the
    // arc is 0 to 160 in steps of 40.
    const float vx = side * static_cast<float>(10 + GameRandom::below(3)) * 40.0f;
    const float vy = static_cast<float>(GameRandom::below(5)) * 40.0f;
    // Divides by 2 to the power 32, bringing a 32-bit random value into the range 0 to 1.
    const auto unit = [] { return static_cast<float>(GameRandom::next()) / 4294967296.0f; };
    const float k = 5.0f + 1.5f * unit();
    const float spin = 540.0f + 180.0f * unit();
    const float flight = 1.5f + 0.5f * unit();
    const float from = sprite == 1 ? 1.0f : 0.8f;
    const float to = sprite == 1 ? 0.6f : 0.4f;
    // Spins in the direction of flight, between 540 and 720 degrees in all.
    const float turn = vx < 0.0f ? -spin : spin;
    Timeline* path = dailySpinProgress(flight, KeyFrame::FRAME_TRANSITION_EASE_OUT, 1.0f,
                                       [particle, vx, vy, k, turn, from, to](float p) {
                                           particle->x = vx * p;
                                           // A parabola that peaks at vy above the start when k *
                                           // p is 2 and is back at the start's height when it is
                                           // 4. With k = 5 and vy = 80 the peak of 80 comes at p =
                                           // 0.4, the start's height again at p = 0.8, and the
                                           // flight ends 100 below it.
                                           particle->y = -vy * (k * p - k * k * p * p / 4.0f);
                                           particle->rotation = turn * p;
                                           particle->setScale((1.0f - p) * from + p * to);
                                       },
                                       nullptr);
    path->addKeyFrame(KeyFrame::makeColor(tint.r, tint.g, tint.b, tint.a, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    // The particle is fully transparent after 60 percent of its flight, so the last part of the
    // fall is not seen.
    path->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 0, KeyFrame::FRAME_TRANSITION_LINEAR, 0.6f * flight));
    particle->addTimelineWithIndex(path, 0);
    addChild(particle);
}

// Counts the delay down and starts every particle's timeline on the update in which it runs out.
// After that, startDelay is no longer positive and the first check leaves at once, so the burst
// plays once. A burst whose delay was never set is not started from here.
void DailySpinParticles::update(float delta)
{
    BaseElement::update(delta);
    if (startDelay <= 0.0f)
        return;
    startDelay -= delta;
    if (startDelay > 0.0f)
        return;
    for (int32_t i = 0; i < childrenCount(); ++i) {
        if (BaseElement* particle = getChild(i))
            particle->playTimeline(0);
    }
}
