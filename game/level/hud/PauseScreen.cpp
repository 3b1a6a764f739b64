/*
 * Builds and runs the panel laid over a paused level: a dim, a panel that fades with it, and an
 * inner panel inside that one which carries the buttons and the mission card. `initWith` builds
 * the fixed parts once, and each `show` then refreshes the button row, the banner and the card.
 * `hide` fades both layers out, and the end of the dim's fade disables the screen through
 * `timelineFinished`. Presses and taps on the card leave through the delegate. When the banner
 * opens or closes, the inner panel slides to its other height and the choice is stored in a
 * preference.
 */
#include "game/level/hud/PauseScreen.h"

#include "game/devtools/sections/SecretDebugButton.h"
#include "game/level/hud/PauseScreenDelegate.h"
#include "game/map/MapStructure.h"
#include "game/scene/LevelChallenge.h"
#include "game/scene/LevelNeighbours.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/AnimatedToggleButton.h"
#include "game/widgets/ButtonFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int8_t kPauseScreenTopLeft = BaseElement::LEFT | BaseElement::TOP;
constexpr float kFade = 0.2f;
constexpr float kDimAlpha = 0.5f;
constexpr float kSmallButton = 0.8f;
constexpr uint8_t kPauseScreenLinear = KeyFrame::FRAME_TRANSITION_LINEAR;
constexpr uint8_t kPauseScreenImmediate = KeyFrame::FRAME_TRANSITION_IMMEDIATE;
constexpr uint8_t kEaseOut = KeyFrame::FRAME_TRANSITION_EASE_OUT;
// Timeline slots: 0 and 1 exist on both the dim and the panel, 2 and 3 on the inner panel. A slot
// number means something only together with its element, which is why `timelineFinished` checks
// both.
constexpr int32_t kFadeIn = 0;
constexpr int32_t kFadeOut = 1;
constexpr int32_t kBannerOpened = 2;
constexpr int32_t kBannerClosed = 3;
/// The developer tap target of the pause screen.
constexpr int32_t kPauseSecretButton = 3;

// The first key frame is immediate, so the element jumps to `from` whatever alpha an interrupted
// fade left behind, then runs linearly to `to` over `kFade`. The colour channels stay at 1
// throughout.
Timeline* alphaTimeline(float from, float to)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    timeline->addKeyFrame(KeyFrame::makeColor(1, 1, 1, from, kPauseScreenImmediate, 0.0f));
    timeline->addKeyFrame(KeyFrame::makeColor(1, 1, 1, to, kPauseScreenLinear, kFade));
    return timeline;
}

// One key frame of a vertical slide: the height to reach, how to get there and the time it takes.
struct Move {
    float y = 0.0f;
    uint8_t transition = 0;
    float time = 0.0f;
};

// Reserves exactly one key frame per move. Each frame sets x to 0, so this suits only elements
// that rest at x 0, as the inner panel does.
Timeline* moveTimeline(const std::vector<Move>& moves)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(static_cast<int32_t>(moves.size()));
    for (const Move& m : moves)
        timeline->addKeyFrame(KeyFrame::makePosition(0.0f, m.y, m.transition, m.time));
    return timeline;
}

// The element's centre is tied to its parent's top left corner, so the quad's centre can be used
// as the position unchanged. That holds only when the parent's corner is the layout's origin.
// Calling it again moves a placed element and discards any offset added since.
void placeAtQuad(BaseElement* element, ResourceId quad)
{
    element->setAnchors(BaseElement::CENTER, kPauseScreenTopLeft);
    const Vector at = Image::getQuadCenter(quad);
    element->setPosition(at.x, at.y);
}

/// A goal item's icon at the left of its place on the card, its line of text wrapped into the room on the right in
/// the card's ink.
BaseElement* goalElement(const GoalItem& item, ResourceId place)
{
    constexpr float kGap = 6.0f;
    constexpr float kTextScale = 0.7f;
    constexpr uint32_t kCardInk = 0x3A2A1A;
    const Vector room = Image::getQuadSize(place);
    BaseElement* row = BaseElement::createWithSize(room.x, room.y);
    BaseElement* icon = item.first;
    icon->setAnchors(BaseElement::LEFT | BaseElement::VCENTER, BaseElement::LEFT | BaseElement::VCENTER);
    row->addChild(icon);
    // An item may come without text; the row then holds the icon alone.
    if (item.second) {
        // The room left after icon and gap, never below 1. In a place 200 wide an icon of 60
        // leaves 134; an icon of 198 would give -4, which becomes 1, so the builder never gets a
        // negative width.
        const float textRoom = std::max(room.x - icon->width - kGap, 1.0f);
        RichText* text = TextLabelBuilder(item.second)
                             .setMaxSize({textRoom, room.y})
                             .setScaleRange(0.1f, kTextScale)
                             .setAlignment(BaseElement::LEFT)
                             .setColorRGB(kCardInk)
                             .build();
        text->setAnchors(BaseElement::LEFT | BaseElement::VCENTER, BaseElement::LEFT | BaseElement::VCENTER);
        text->setPosition(icon->width + kGap, 0.0f);
        row->addChild(text);
    }
    return row;
}

/// The element centred at a quad of the mission layout, relative to the card.
void addToCard(BaseElement* card, BaseElement* element, ResourceId place)
{
    element->setAnchors(BaseElement::CENTER, kPauseScreenTopLeft);
    const Vector at = Image::getRelativeQuadCenter(IMG_MISSION_INFO_M_mission_pause, place);
    element->setPosition(at.x, at.y);
    card->addChild(element);
}

/// A goal item laid out in its place on the card.
void addGoal(BaseElement* card, const GoalItem& item, ResourceId place)
{
    addToCard(card, goalElement(item, place), place);
}

} // namespace

// The distance between the map button's place with the banner open and its higher place without
// it. With quad tops at 300 and 180 the room is 120, and the inner panel rests at -120 while the
// banner is closed.
float PauseScreen::bannerRoom()
{
    return Image::getQuadOffset(IMG_PROMO_M_lvl_select).y - Image::getQuadOffset(IMG_PROMO_M_lvl_select_top).y;
}

PauseScreen* PauseScreen::initWith(PauseScreenDelegate* newDelegate, PauseScreenBanner* newBanner)
{
    BaseElement::init();
    setAnchors(CENTER, CENTER);
    setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);
    delegate = newDelegate;
    banner = newBanner;

    RectangleElement* rect = RectangleElement::create();
    rect->filled = 1;
    // The fill itself is opaque black. The half transparency comes from the element's `color`,
    // which is the value the two fade timelines change.
    rect->rectColor = {0.0f, 0.0f, 0.0f, 1.0f};
    rect->setSize(width, height);
    rect->setAnchors(CENTER, CENTER);
    // the whole window: the level's buttons beside the column are shaded and held too
    ScreenSizeMgr::attachElement(rect, static_cast<int32_t>(CENTER) | ScreenSizeMgr::ATTACH_ANCHOR_WIDTH | ScreenSizeMgr::ATTACH_ANCHOR_HEIGHT,
                                 ScreenSizeMgr::ANCHOR_SCREEN);
    rect->color = {1.0f, 1.0f, 1.0f, kDimAlpha};
    // swallows every touch beneath the panel
    rect->setFlag(FLAG_TOUCHABLE | FLAG_TOUCH_HANDLERS, true);
    rect->addTouchHandler(TOUCH_DOWN, [](const NX::Touch&) { return true; });
    rect->addTimelineWithIndex(alphaTimeline(0.0f, kDimAlpha), kFadeIn);
    Timeline* dimOut = alphaTimeline(kDimAlpha, 0.0f);
    // Only the dim's fade-out reports back. The panel's fade-out lasts equally long, so one report
    // is enough to know that both have ended.
    dimOut->delegate = this;
    rect->addTimelineWithIndex(dimOut, kFadeOut);
    addChild(rect);
    dim = rect;

    panel = BaseElement::createWithSize(width, height);
    panel->setAnchors(HCENTER | TOP, HCENTER | TOP);
    // Lets the fade of the panel reach the buttons, the card and the banner, which get no fade
    // timelines of their own here.
    panel->passColorToChildren = true;
    panel->addTimelineWithIndex(alphaTimeline(0.0f, 1.0f), kFadeIn);
    panel->addTimelineWithIndex(alphaTimeline(1.0f, 0.0f), kFadeOut);
    addChild(panel);
    innerPanel = BaseElement::createWithSize(width, height);
    innerPanel->setAnchors(kPauseScreenTopLeft, kPauseScreenTopLeft);
    // without the banner the buttons stand a banner's room higher
    innerPanel->setPosition(0.0f, -bannerRoom());
    panel->addChild(innerPanel);

    buildButtons();
    addInnerPanelTimelines();
    // The screen counts as shown from the start, so the first `show` skips the fade-in and only
    // fills in the row, the banner and the card.
    shown = true;
    return this;
}

AnimatedButtonEx* PauseScreen::addIconButton(ResourceId icon, int32_t id, ResourceId place, float scale)
{
    AnimatedButtonEx* button = createIconButton(icon, id, this);
    placeAtQuad(button, place);
    button->setScale(scale);
    innerPanel->addChild(button);
    return button;
}

void PauseScreen::buildButtons()
{
    mapButton = addIconButton(IMG_MENU_BUTTON_ROUND_icon_lvl_select, MAP, IMG_PROMO_M_lvl_select, 1.0f);
    restartButton = addIconButton(IMG_MENU_BUTTON_ROUND_icon_restart, RESTART, IMG_PROMO_M_restart, 1.0f);
    if (LevelNeighbours::isDebugEnabled()) {
        const char* captions[] = {"Fruit\nChallenge", "Default\nChallenge"};
        // Adding `i` to the first debug id gives 3 and 4, and `getButton` subtracts the same base
        // to find the entry again, so the two ids must stay adjacent. The buttons stand 200 to
        // either side of the resume button's place.
        for (int32_t i = 0; i < 2; ++i) {
            AnimatedButtonEx* button =
                createCaptionButton(ZString::createWithUtf8(captions[i]), DEBUG_FRUIT_CHALLENGE + i, this);
            placeAtQuad(button, IMG_PROMO_M_resume);
            button->setPosition(button->x + (i == 0 ? -200.0f : 200.0f), button->y);
            button->setScale(0.6f);
            innerPanel->addChild(button);
            debugButtons[i] = button;
        }
    }
    SecretDebugButton* secret = SecretDebugButton::createWithType(kPauseSecretButton);
    secret->setAnchors(LEFT | TOP, LEFT | TOP);
    secret->setPosition(0.0f, secret->height / 2.0f);
    innerPanel->addChild(secret);
    resumeButton = addIconButton(IMG_MENU_BUTTON_ROUND_icon_resume, RESUME, IMG_PROMO_M_resume, 1.0f);
    storeButton = addIconButton(IMG_MENU_BUTTON_ROUND_icon_powerup, STORE, IMG_PROMO_M_powerups, kSmallButton);
    nextLevelButton =
        addIconButton(IMG_MENU_BUTTON_ROUND_icon_next_lvl, NEXT_LEVEL, IMG_PROMO_M_next_3inline, kSmallButton);
    // Created without a delegate on purpose: the `toggle` below only matches the button to a sound
    // setting that is already off, and must not reach `onButtonPressed` as if the player had
    // pressed it. The delegate is set once the state is right.
    soundToggle = createRoundToggleButton(IMG_MENU_BUTTON_ROUND_icon_sound, SOUND, nullptr);
    placeAtQuad(soundToggle, IMG_PROMO_M_sound);
    soundToggle->setScale(kSmallButton);
    if (SoundMgr* sound = SoundMgr::instance(); sound && !sound->isEnabled(SoundMgr::kAudio))
        soundToggle->toggle();
    soundToggle->delegate = this;
    innerPanel->addChild(soundToggle);
}

void PauseScreen::addInnerPanelTimelines()
{
    const float room = bannerRoom();
    // With a room of 120 the buttons wait at -120, drop to 0, spring back to -18 and settle at
    // -12. The resting height with an open banner is therefore -12, not 0.
    innerPanel->addTimelineWithIndex(moveTimeline({{-room, kPauseScreenImmediate, 0.0f},
                                                   {-room, kPauseScreenLinear, 0.1f},
                                                   {0.0f, kEaseOut, 0.15f},
                                                   {-18.0f, kEaseOut, 0.1f},
                                                   {-12.0f, kPauseScreenLinear, 0.05f}}),
                                     kBannerOpened);
    // Starts at -12, where the opening slide ends. With a room of 120 it overshoots to -130, comes
    // back to -112 and settles at -120, the height `initWith` gave the panel. A change to either
    // end height has to be made in both timelines.
    innerPanel->addTimelineWithIndex(moveTimeline({{-12.0f, kPauseScreenImmediate, 0.0f},
                                                   {-room - 10.0f, kPauseScreenLinear, 0.3f},
                                                   {8.0f - room, kEaseOut, 0.1f},
                                                   {-room, kPauseScreenLinear, 0.05f}}),
                                     kBannerClosed);
}

BaseElement* PauseScreen::getButton(int32_t id) const
{
    switch (id) {
    case RESUME:
        return resumeButton;
    case MAP:
        return mapButton;
    case RESTART:
        return restartButton;
    // Both entries are null when the debug buttons were not built, so callers must expect null for
    // these ids too.
    case DEBUG_FRUIT_CHALLENGE:
    case DEBUG_DEFAULT_CHALLENGE:
        return debugButtons[id - DEBUG_FRUIT_CHALLENGE];
    case STORE:
        return storeButton;
    case NEXT_LEVEL:
        return nextLevelButton;
    case SOUND:
        return soundToggle;
    default:
        return nullptr;
    }
}

// The extra-levels pack never offers a next level, whatever the mode. Otherwise mode 2 always
// does, and the other modes ask the map whether the next level is unlocked.
bool PauseScreen::isNextLevelAvailable() const
{
    if (isCurrentPackExtraLevels())
        return false;
    return LevelNeighbours::levelsMode() == 2 ||
           MapStructure::instance()->isNextLevelUnlocked(getCurrentPack(), getCurrentLevel());
}

// The next-level button keeps its place and is only switched on or off; the store and sound
// buttons move to make room for it or to close the gap.
void PauseScreen::layOutRow(bool nextLevel)
{
    nextLevelButton->setEnabled(nextLevel);
    placeAtQuad(storeButton, nextLevel ? IMG_PROMO_M_powerups_3inline : IMG_PROMO_M_powerups);
    placeAtQuad(soundToggle, nextLevel ? IMG_PROMO_M_sound_3inline : IMG_PROMO_M_sound);
}

// A challenge without conditions gets no card. With conditions, modes other than 1 always show it,
// while mode 1 leaves it out in some levels.
bool PauseScreen::isMissionShown(const LevelChallenge& challenge) const
{
    if (!challenge.hasConditions())
        return false;
    if (LevelNeighbours::levelsMode() != 1)
        return true;
    // Pack and level count from 0: in pack 0 the levels 0 to 3 have no card and level 4 is the
    // first with one, while level 0 of pack 1 shows it.
    const bool firstLevels = getCurrentPack() == 0 && getCurrentLevel() < 4;
    return !firstLevels && !isCurrentPackExtraLevels();
}

// May be called while already shown: the fades are then skipped, but the row, banner and card are
// still brought up to date for the current level.
void PauseScreen::show(const LevelChallenge& challenge, bool refreshBannerInstantly)
{
    if (!shown) {
        shown = true;
        setEnabled(true);
        dim->playTimeline(kFadeIn);
        panel->playTimeline(kFadeIn);
    }
    layOutRow(isNextLevelAvailable());
    // The card belongs to one challenge, so the old one is removed before a new one is made.
    // Without this, cards would pile up, and one would remain in a level that has none.
    if (missionElement) {
        innerPanel->removeChild(missionElement);
        missionElement = nullptr;
    }
    // A banner that is on display at the moment keeps its content; only one out of sight is
    // refreshed.
    if (promoBanner && banner && !banner->isBannerShowing())
        banner->refreshBanner(refreshBannerInstantly);
    if (isMissionShown(challenge)) {
        missionElement = createMissionElementFtp(challenge);
        // `createMissionElementFtp` has already raised the card by 100, so here it ends 120 above
        // its quad's centre.
        missionElement->setPosition(missionElement->x, missionElement->y - 20.0f);
        innerPanel->addChild(missionElement);
    }
}

void PauseScreen::hide(bool instant)
{
    if (!shown)
        return;
    // Cleared before the fade runs, so `isShown` is false during the fade-out and a second `hide`
    // returns early.
    shown = false;
    // A fade-in may still be running; it is stopped so that it does not work against the fade-out.
    dim->stopActiveTimelines();
    panel->stopActiveTimelines();
    // No timeline runs in this case, so `timelineFinished` would not be called and the screen has
    // to be disabled here.
    if (instant) {
        setEnabled(false);
        return;
    }
    dim->playTimeline(kFadeOut);
    panel->playTimeline(kFadeOut);
}

// Can be called repeatedly: it does nothing once a banner exists, without a host, or while promo
// banners are disabled. If the host can make no banner, `promoBanner` stays null and a later call
// tries again.
void PauseScreen::setUpPromoBanner()
{
    if (promoBanner || !banner || !isPromoBannerEnabled())
        return;
    promoBanner = banner->createBanner();
    if (!promoBanner)
        return;
    // Added to the outer panel, so the banner fades with the screen but stays put while the inner
    // panel slides.
    panel->addChild(promoBanner);
    if (readPrefsBool(PREFS_OPEN_PROMOBANNER))
        banner->openBanner();
    else
        innerPanel->playTimeline(kBannerClosed);
}

void PauseScreen::onBannerOpened()
{
    // Both slides set the position of the same panel, so the opposite one is stopped before this
    // one starts. `onBannerClosed` does the same the other way round.
    innerPanel->stopTimeline(kBannerClosed);
    innerPanel->playTimeline(kBannerOpened);
    // Read back by `setUpPromoBanner`, which opens a new banner if the last one was left open.
    writePrefsBool(PREFS_OPEN_PROMOBANNER, true);
}

void PauseScreen::onBannerClosed()
{
    innerPanel->stopTimeline(kBannerOpened);
    innerPanel->playTimeline(kBannerClosed);
    writePrefsBool(PREFS_OPEN_PROMOBANNER, false);
}

// Returns a new element that is not yet attached; `show` adds it to the inner panel and keeps the
// pointer for later removal.
BaseElement* PauseScreen::createMissionElementFtp(const LevelChallenge& challenge)
{
    const Vector cardSize = Image::getQuadSize(IMG_MISSION_INFO_M_mission_pause);
    BaseElement* container = BaseElement::createWithSize(cardSize.x, cardSize.y);
    placeAtQuad(container, IMG_MISSION_INFO_M_mission_pause);

    Image* card = Image::createWithQuad(IMG_MISSION_SHEET_info_bg);
    card->setAnchors(CENTER, CENTER);
    card->setPosition(0.0f, -55.0f);
    card->setRotation(-4.3f);
    for (ResourceId decoration : {IMG_MISSION_SHEET_shadow, IMG_MISSION_SHEET_pin, IMG_MISSION_SHEET_fold}) {
        Image* image = Image::createWithQuad(decoration);
        image->setAnchors(CENTER, RIGHT | BOTTOM);
        card->addChild(image);
    }
    container->addChild(card);

    // the card's own corner is the mission layout's origin
    BaseElement* places = BaseElement::createWithSize(card->width, card->height);
    places->setAnchors(kPauseScreenTopLeft, kPauseScreenTopLeft);
    card->addChild(places);
    const std::vector<GoalItem> items = challenge.createGoalItems();
    // A single goal takes the place meant for one; with two or more, only the first two are laid
    // out, with a plus between them.
    if (items.size() == 1) {
        addGoal(places, items[0], IMG_MISSION_INFO_M_requirement_move);
    } else if (items.size() >= 2) {
        addGoal(places, items[0], IMG_MISSION_INFO_M_requirement_1);
        addGoal(places, items[1], IMG_MISSION_INFO_M_requirement_2);
        Image* separator = Image::createWithQuad(IMG_MISSION_INFO_medal_plus);
        separator->setAnchors(CENTER, kPauseScreenTopLeft);
        const Vector first = Image::getRelativeQuadCenter(IMG_MISSION_INFO_M_mission_pause,
                                                          IMG_MISSION_INFO_M_requirement_1);
        const Vector second = Image::getRelativeQuadCenter(IMG_MISSION_INFO_M_mission_pause,
                                                           IMG_MISSION_INFO_M_requirement_2);
        // Halfway between the two goals: centres at x 100 and 300 put the plus at 200.
        separator->setPosition((first.x + second.x) / 2.0f, (first.y + second.y) / 2.0f);
        places->addChild(separator);
    }
    // The medal belongs to the goals, so a card without goals has none.
    if (!items.empty())
        addToCard(places, Image::createWithQuad(IMG_MISSION_INFO_medal), IMG_MISSION_INFO_M_medal_move);

    container->setScale(0.8f);
    container->setPosition(container->x, container->y - 100.0f);
    container->setFlag(FLAG_TOUCHABLE | FLAG_TOUCH_HANDLERS, true);
    // Acts when the finger goes down, not on release. The delegate is looked up at the time of the
    // tap, and the touch is consumed even when there is none.
    container->addTouchHandler(TOUCH_DOWN, [this](const NX::Touch&) {
        if (delegate)
            delegate->onPauseScreenEvent(MISSION);
        return true;
    });
    return container;
}

void PauseScreen::onButtonPressed(int32_t buttonId)
{
    if (delegate)
        delegate->onPauseScreenEvent(buttonId);
}

// The screen stays enabled until the dim has faded out, since disabling it earlier would cut the
// fade short. Other timelines are ignored.
void PauseScreen::timelineFinished(Timeline* timeline)
{
    if (timeline->element == dim && dim->getTimelineIndex(timeline) == kFadeOut)
        setEnabled(false);
}
