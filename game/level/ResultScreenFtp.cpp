/*
 * Builds and runs the free-to-play result screen. Its layers are made once and replayed at each
 * showing, when the results are read from the game state and handed to the start hub. From there
 * the flow is driven by callbacks: the hub's shown event starts the coin flight or, with no coins,
 * skips it, then the hub's card is revealed and one follow-up action may open. The player's
 * choices come back through the hub and pass the same follow-up gate before they reach the
 * delegate. The gate is armed by a showing and opens once, so the screen must be initialised first
 * and shown before any hub event is handled.
 */
#include "game/level/ResultScreenFtp.h"

#include "game/level/BannerGameEvents.h"

#include "game/banners/IronfrayBannerSystem.h"
#include "game/banners/views/IronfrayCrossPromo.h"
#include "game/effects/ParticlesResultScreenConfetti.h"
#include "game/level/ElementPieces.h"
#include "game/map/popups/CoinFruitsEvent.h"
#include "game/map/statusbar/CoinsIndicator.h"
#include "game/map/statusbar/StatusBar.h"
#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/progression/missions/MissionManager.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/widgets/BaseElementHelper.h"
#include "game/shell/MenuStrings.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/Text.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/AnimatedButton.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/GLState.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Popup.h"
#include "nxkit/ui/PopupDelegate.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"
#include "nxkit/ui/ZButton.h"

#include <algorithm>

namespace {

constexpr float kResultScreenFtpMaxStep = 0.032f;
// Reaches the hub as the bonus when the challenge is fulfilled; otherwise the hub gets 0.
constexpr int32_t kChallengeBonus = 2000;
// Packs and levels count from zero here, as in the scan in isMissionsTutorialDue, so this pair is
// the first pack's sixth level.
constexpr int32_t kTutorialPack = 0;
constexpr int32_t kTutorialLevel = 5;
// The scan covers 7 * 24 = 168 level slots; a medal won outside these bounds does not count there.
constexpr int32_t kScannedPacks = 7;
constexpr int32_t kScannedLevels = 24;
// The hint is laid out at full size and then shrunk by this factor, so its width limit has to be
// divided by it first.
constexpr float kHintTextScale = 0.56f;

// Indexed by star from 0 to 2; onShowWith caps its loop at three stars to stay inside the table.
const int64_t kStarSounds[] = {SND_MENU_END_SCREEN_STAR_01, SND_MENU_END_SCREEN_STAR_02, SND_MENU_END_SCREEN_STAR_03};

// The layers outlive a showing, so whatever still runs from the last one is stopped before the
// timeline starts again. The element must not be null.
void restart(BaseElement* element, int32_t timeline)
{
    element->stopActiveTimelines();
    element->playTimeline(timeline);
}

/// Closing the coin-fruits announcement hands the second medal back to the missions tutorial.
class CoinFruitsPopupClosed : public PopupDelegate {
public:
    // The hub is borrowed and has to outlive the popup. The object itself must come from new,
    // because it deletes itself on dismissal.
    explicit CoinFruitsPopupClosed(BlueStartHub* hub) : hub(hub) {}
    void popupDismissed(Popup*) override
    {
        // Cleared before the hub is called, since isMissionsTutorialDue treats a set flag as a
        // tutorial already played.
        writePrefsBool(PREFS_FTP_MISSIONS_TUTORUAL_2ND_MEDAL_PLAYED, false);
        hub->missionTutorialSelectTab();
        // Must stay the last statement: no member may be touched after it, and one instance can
        // serve only one popup.
        delete this;
    }
    void popupCustomButtonPressed(Popup*, int32_t) override {}

private:
    BlueStartHub* hub = nullptr;
};

} // namespace

// ---- coins tag

namespace mok2::resultscreenftp {

CoinsTag* CoinsTag::create()
{
    auto* coins = new CoinsTag();
    coins->init();
    coins->setAnchorAndParentAnchor(CENTER);
    // Both variants live in one element as separate timelines; show picks one by playing it.
    coins->tag = createAnimationParts(FL_RESULT_SCREEN_FTP_2, {ResultScreenFtp::COINS_TAG,
                                                               ResultScreenFtp::COINS_TAG_EVENT});
    if (coins->tag) {
        // The tag takes its size from the art; if the art cannot be made, the tag stays empty and
        // show plays nothing.
        coins->setSize(coins->tag->width, coins->tag->height);
        coins->tag->setAnchorAndParentAnchor(CENTER);
        coins->addChild(coins->tag);
    }
    coins->setEnabled(false);
    coins->autorelease();
    return coins;
}

void CoinsTag::show(int32_t coins, int32_t gameMode)
{
    const auto coinFruits = coinFruitsEvent();
    // The null test comes first because there may be no coin-fruits event. The event variant needs
    // a coin level played in mode 1; other cases use the plain tag.
    const bool event = coinFruits && coinFruits->isCurrentLevelCoinLevel() && gameMode == 1;
    if (BaseElement* holder = namedChild(tag, event ? "_coins_score_event" : "_coins_score")) {
        // The tag is reused between showings, so the previous amount is removed or it would stay
        // beside the new one. 35 coins read as "+35".
        holder->removeAllChildren();
        Text* text = Text::createWithFontAndString(
            FNT_SMALL_FONT, ZString::createWithFormat(ZString::createWithUtf8("+%d"), coins));
        text->setScale(0.75f);
        // dark brown: white does not read on the tag's yellow
        text->color = {0.35f, 0.23f, 0.06f, 1.0f};
        text->setAnchorAndParentAnchor(CENTER);
        text->y = 2.0f;
        holder->addChild(text);
    }
    if (tag)
        tag->playTimeline(event ? ResultScreenFtp::COINS_TAG_EVENT : ResultScreenFtp::COINS_TAG);
    setEnabled(true);
}

} // namespace mok2::resultscreenftp

// ---- building

ResultScreenFtp* ResultScreenFtp::alloc()
{
    auto* screen = new ResultScreenFtp();
    screen->autorelease();
    return screen;
}

BaseElement* ResultScreenFtp::layers(std::initializer_list<int32_t> clips)
{
    // Passing this screen along is what brings the ends of these timelines to timelineFinished.
    // The pieces take the screen's width and height, so those must be set before the call.
    return createElementPiece(FL_RESULT_SCREEN_FTP_2, clips, this, width, height);
}

ResultScreenFtp* ResultScreenFtp::initWith(ResultScreenDelegate* newDelegate)
{
    // Comes first because layers needs the screen's size, which is set here.
    initBase(newDelegate);
    background = layers({BACKGROUND});
    // the sky reaches the window's edges, over the level's own buttons beside the column
    ScreenSizeMgr::attachElement(background,
                                 static_cast<int32_t>(CENTER) | ScreenSizeMgr::ATTACH_STRETCH_X | ScreenSizeMgr::ATTACH_STRETCH_Y,
                                 ScreenSizeMgr::ANCHOR_SCREEN);
    addChild(background);
    rays = layers({RAYS_IN, RAYS_LOOP});
    // Only the loop replays. RAYS_IN runs once, and its end is the signal for timelineFinished to
    // start the loop.
    if (Timeline* loop = rays->getTimeline(RAYS_LOOP))
        loop->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    addChild(rays);
    fxFront = layers({FX_FRONT});
    addChild(fxFront);
    panelPart = layers({PANEL});
    addChild(panelPart);
    statusBar = StatusBar::alloc();
    statusBar->initWithMode(StatusBar::RESULT_SCREEN, nullptr);
    statusBar->autorelease();
    addChild(statusBar);
    resultAnimation = layers({RESULT_ANIMATION});
    // The character hangs from a spot inside the result animation, so that layer has to exist
    // first and carries the character along.
    createCharacter(namedChild(resultAnimation, "_gubbo"));
    addChild(resultAnimation);
    startHub = BlueStartHub::alloc()->initWithLocation(BlueStartHub::RESULT_SCREEN);
    addChild(startHub);
    coinsTag = mok2::resultscreenftp::CoinsTag::create();
    addChild(coinsTag);
    coinsFlight = layers({COINS_FLIGHT});
    ScreenSizeMgr::attachElement(coinsFlight, 9, 1);
    addChild(coinsFlight);
    buildHintOffer();
    confetti = ParticlesResultScreenConfetti::create();
    confetti->setEnabled(false);
    addChild(confetti);
    createCrossPromoButton();
    // Made once and its index kept, so each showing only replays it; the sound comes 0.4 s after
    // the start.
    endSoundCommand = BaseElementHelper::setDeferredTimlineCommand(this, 0.4f, -1, [](float) {
        playSoundIfLoaded(SND_MENU_END_LEVEL_01);
    });
    listen();
    setEnabled(false);
    return this;
}

void ResultScreenFtp::buildHintOffer()
{
    hintFrame = layers({HINT_FRAME});
    addChild(hintFrame);
    // Without this animation there is no hint button, but the frame stays and showHintOffer can
    // still put the text in it.
    FlashAnimation* face = static_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_GAME_BTN_HINT_FTP, true));
    if (!face)
        return;
    face->stopActiveTimelines();
    face->playTimeline(1);
    face->stopActiveTimelines();
    // The event code is the button's id, so a press travels the same road as the screen's other
    // choices.
    AnimatedButton* button = AnimatedButton::createWithElement(face, 1, 2, HINT);
    button->delegate = this;
    button->setAnchorAndParentAnchor(CENTER);
    hintButton = button;
    if (BaseElement* spot = namedChild(hintFrame, "_btn_hint"))
        spot->addChild(button);
}

void ResultScreenFtp::dealloc()
{
    // a notice may still be on screen: the mission manager must not call a screen that is gone
    MissionManager::instance()->removeListener(this);
    ResultScreen::dealloc();
}

// ---- showing

void ResultScreenFtp::onShowWith(bool, bool, float, int32_t newTimeScore, int32_t newStarScore,
                                 bool noHint)
{
    // Stars, coins and mode are taken from the game state; the two record flags and the time
    // passed in are not used by this presentation.
    GameState* state = GameState::instance();
    stars = state->getStars();
    levelCoins = state->getCoinsEarned();
    gameMode = state->getGameMode();
    // Points into the game state and is not owned. It is read again when the result animation
    // ends, so it must stay valid until then.
    challenge = &state->currentChallenge();
    timeScore = newTimeScore;
    starScore = newStarScore;
    pack = getCurrentPack();
    level = getCurrentLevel();
    // Arms the follow-up actions for this showing; tryToPerformActionsAfterAnimations disarms
    // them.
    actionsPending = true;
    elapsed = 0.0f;

    restart(background, BACKGROUND);
    restart(rays, RAYS_IN);
    restart(panelPart, PANEL);
    restart(fxFront, FX_FRONT);
    restart(resultAnimation, RESULT_ANIMATION);
    // Started and stopped at once, so the character is not still reacting to the last level while
    // the result animation plays. The real reaction is chosen in timelineFinished.
    character->playTimeline(REACT_NO_STAR);
    character->stopActiveTimelines();
    confetti->stop();
    confetti->setEnabled(false);
    coinsTag->setEnabled(false);
    coinsFlight->setEnabled(false);

    const bool tutorial = isMissionsTutorialDue(pack, level);
    const bool met = challenge->isFulfilled();
    // The hub gets the new results before it is told to show, and levelCoins and gameMode are
    // already set because its shown event reads them.
    startHub->setResults(starScore, timeScore, getLevelScore(pack, level, 1), met ? kChallengeBonus : 0, challenge);
    // The tutorial opens the first tab whatever was played; otherwise the tab index is the game
    // mode itself.
    if (tutorial)
        startHub->showForTab(0, this, true);
    else
        startHub->showForTab(gameMode, this, false);

    // The hint helps with an open challenge, so it is left out once the challenge is met now or
    // earlier, and also during the tutorial or at the caller's request.
    if (tutorial || met || challenge->isAlreadyCompleted() || noHint)
        hintFrame->setEnabled(false);
    else
        showHintOffer();

    for (int32_t& command : starSoundCommands)
        command = -1;
    if (gameMode == 0) {
        for (int32_t i = 0; i < std::min(stars, 3); ++i) {
            const int64_t sound = kStarSounds[i];
            // Three stars sound at 1.55, 2.05 and 2.55 s. The sound is captured by value because
            // the loop has long ended when the command fires.
            starSoundCommands[i] = BaseElementHelper::setDeferredTimlineCommand(
                this, 1.55f + 0.5f * static_cast<float>(i), -1, [sound](float) { playSoundIfLoaded(sound); });
            playTimeline(starSoundCommands[i]);
        }
    }
    // Counts a challenge on its first completion; fulfilling it again on a replay adds nothing.
    if (met && !challenge->isAlreadyCompleted())
        acMissions100()->increase(1);
    playTimeline(endSoundCommand);
    // The indicator withholds this level's coins until the flight has ended and timelineFinished
    // releases them. With no coins the flight is skipped and the amount held is zero.
    if (CoinsIndicator* coins = statusBar->getCoinsIndicator())
        coins->holdBackCoins(levelCoins);
    banner(BANNER_RESUME);
    if (crossPromoIcon)
        crossPromoIcon->setEnabled(false);
    View* root = WidgetHooks::findRootView();
    View* active = root ? root->getActiveViewOrSelf() : nullptr;
    // While mission notices are on screen the result banner event waits for
    // missionNotificationsFinished; otherwise it goes out at once. The listener check keeps a
    // second showing from registering the screen twice.
    if (active && active->getChildWithName(ZString::createWithUtf8("MissionNotifContainer"))) {
        if (!MissionManager::instance()->hasListener(this))
            MissionManager::instance()->addListener(this);
    } else {
        banner(BANNER_GAMEPLAY_RESULT);
    }
}

void ResultScreenFtp::showHintOffer()
{
    hintFrame->setEnabled(true);
    hintFrame->playTimeline(HINT_FRAME);
    notifyDelegate(HINT_OFFER_SHOWN);
    // Measured on the first call and kept, as the picture's size does not change.
    static const float hintWidth = Image::getQuadSize(IMG_RESULT_SCREEN_FTP_2_M_hint_text).x;
    // The limit is in unscaled units: a 280 wide picture gives 280 / 0.56 - 15 = 485, which
    // shrinks to about 272 and leaves some 8 units free.
    RichText* text = TextLabelBuilder(menuString(gameMode != 0 ? 243 : 91))
                         .setMaxSize({hintWidth / kHintTextScale - 15.0f, 160.0f})
                         // the hub's text blue: the art's lighter blue read at 2.6:1 on the sky the card leaves
                         .setColor(0.0f, 87.0f / 255.0f, 127.0f / 255.0f, 1.0f)
                         .build();
    text->setAnchorAndParentAnchor(CENTER);
    text->setScale(kHintTextScale);
    hintText = text;
    if (BaseElement* spot = namedChild(hintFrame, "_hint_text")) {
        // Each offer builds a new label, so the one from an earlier showing has to go.
        spot->removeAllChildren();
        spot->addChild(text);
    }
}

void ResultScreenFtp::missionNotificationsFinished()
{
    // Leaves at once, so one round of notices sends the postponed banner event one time.
    MissionManager::instance()->removeListener(this);
    banner(BANNER_GAMEPLAY_RESULT);
}

void ResultScreenFtp::startConfettiAfter(float delay)
{
    // Hands back the previous command index so that repeated showings reuse it instead of piling
    // up timelines.
    confettiCommand = BaseElementHelper::setDeferredTimlineCommand(this, delay, confettiCommand, [this](float) {
        BaseElement* spot = namedChild(resultAnimation, "_gubbo");
        // Looked up when the command fires, not when it is scheduled, so the burst starts where
        // the character is by then. Without the spot, the centre of the whole animation serves.
        const Vector at = BaseElementHelper::getCenter(spot ? spot : resultAnimation);
        confetti->setEmitterPosition(at.x, at.y);
        confetti->setEnabled(true);
        confetti->start();
    });
    playTimeline(confettiCommand);
}

void ResultScreenFtp::timelineFinished(Timeline* timeline)
{
    const int32_t i = timelineIndexOf(timeline);
    BaseElement* owner = timeline ? timeline->element : nullptr;
    if (owner == background && i == BACKGROUND) {
        if (BaseElement* colour = namedChild(background, "bg_color"))
            colour->blendingMode = 6;
        notifyDelegate(BACKGROUND_SHOWN);
    } else if (owner == rays && i == RAYS_IN) {
        rays->playTimeline(RAYS_LOOP);
    } else if (owner == coinsFlight && i == COINS_FLIGHT) {
        // The coins have arrived, so the indicator may now count them; only then does the screen
        // move on to the card.
        if (CoinsIndicator* coins = statusBar->getCoinsIndicator())
            coins->releaseHeldCoins();
        afterAnimations();
    }
    if (owner == resultAnimation && i == RESULT_ANIMATION) {
        // Outside mode 0 the stars do not matter: the character cheers for a fulfilled challenge
        // and otherwise gives the no-star reaction.
        if (gameMode != 0) {
            if (challenge && challenge->isFulfilled()) {
                character->playTimeline(REACT_CHALLENGE);
                startConfettiAfter(0.3f);
            } else {
                character->playTimeline(REACT_NO_STAR);
            }
        } else {
            static const int32_t kReactions[] = {REACT_NO_STAR, REACT_ONE_STAR, REACT_TWO_STARS, REACT_THREE_STARS};
            // The star count is the index, clamped so that a value such as 4 or -1 still lands on
            // an entry.
            character->playTimeline(kReactions[std::clamp(stars, 0, 3)]);
            if (stars >= 3)
                startConfettiAfter(1.966f);
        }
    } else if (owner == character) {
        // Each reaction hands over to its idle, and the challenge shares the three-star one. An
        // idle that ends falls to the default and starts nothing.
        switch (i) {
        case REACT_THREE_STARS:
        case REACT_CHALLENGE: character->playTimeline(IDLE_THREE_STARS); break;
        case REACT_TWO_STARS: character->playTimeline(IDLE_TWO_STARS); break;
        case REACT_ONE_STAR: character->playTimeline(IDLE_ONE_STAR); break;
        case REACT_NO_STAR: character->playTimeline(IDLE_NO_STAR); break;
        default: break;
        }
    }
}

void ResultScreenFtp::afterAnimations()
{
    // Reached from the end of the coin flight or, without coins, straight from the hub's shown
    // event. The result of the next call is ignored because no player choice is waiting on it.
    startHub->revealCard();
    tryToPerformActionsAfterAnimations();
}

void ResultScreenFtp::onStartHubEvent(int32_t event)
{
    switch (event) {
    case BlueStartHub::BACK:
        // A choice made before the animations end may trigger the follow-up action instead. That
        // press is then dropped, and the next one goes through because the actions are spent.
        if (!tryToPerformActionsAfterAnimations())
            notifyDelegate(BACK);
        break;
    case BlueStartHub::NEXT:
        if (!tryToPerformActionsAfterAnimations())
            notifyDelegate(NEXT);
        break;
    case BlueStartHub::PLAY_NORMAL:
    case BlueStartHub::PLAY_FRUIT_CHALLENGE:
    case BlueStartHub::PLAY_CHALLENGE: {
        if (tryToPerformActionsAfterAnimations())
            break;
        // Relies on the play and restart codes running in the same order as the modes.
        // PLAY_CHALLENGE gives mode 2; a score of 0 there sends PLAY_CHALLENGE, a score of 1 or
        // more sends RESTART_CHALLENGE.
        const int32_t mode = event - BlueStartHub::PLAY_NORMAL;
        notifyDelegate(getLevelScore(pack, level, mode) < 1 ? PLAY_NORMAL + mode : RESTART_NORMAL + mode);
        break;
    }
    case BlueStartHub::SHOWN:
        // The later steps depend on this event: with coins they follow the end of the flight,
        // without coins nothing would finish, so they are called directly.
        if (levelCoins > 0) {
            coinsTag->show(levelCoins, gameMode);
            coinsFlight->playTimeline(COINS_FLIGHT);
            coinsFlight->setEnabled(true);
        } else {
            afterAnimations();
        }
        break;
    default:
        break;
    }
}

void ResultScreenFtp::notifyDelegate(int32_t eventId)
{
    // The hub sees each event first and can keep it from the delegate by returning true. The null
    // test covers events sent before the hub is created.
    if (startHub && startHub->filterResultScreenEvent(eventId))
        return;
    ResultScreen::notifyDelegate(eventId);
}

// ---- follow-up actions

bool ResultScreenFtp::isMissionsTutorialDue(int32_t pack, int32_t level)
{
    const bool second = readPrefsBool(PREFS_FTP_MISSIONS_TUTORUAL_2ND_MEDAL_PLAYED);
    const bool third = readPrefsBool(PREFS_FTP_MISSIONS_TUTORUAL_3ND_MEDAL_PLAYED);
    bool fruitDone = false;
    if (!(second && third)) {
        bool challengeDone = false;
        for (int32_t p = 0; p < kScannedPacks && !(fruitDone && challengeDone); ++p) {
            for (int32_t l = 0; l < kScannedLevels && !(fruitDone && challengeDone); ++l) {
                fruitDone = fruitDone || isLevelModeDone(p, l, 1);
                challengeDone = challengeDone || isLevelModeDone(p, l, 2);
            }
        }
    }
    // Due on the tutorial level alone, and only while the second-medal flag is unset and no
    // scanned level has been done in mode 1. A single such level anywhere in the scan turns it
    // off.
    return pack == kTutorialPack && level == kTutorialLevel && !second && !fruitDone;
}

bool ResultScreenFtp::tryToPerformActionsAfterAnimations()
{
    if (!actionsPending)
        return false;
    // Spent before anything opens, so a press during the popup cannot start a second action. It
    // stays spent even when there turns out to be nothing to show.
    actionsPending = false;
    const auto coinFruits = coinFruitsEvent();
    if (isMissionsTutorialDue(pack, level) && pack == kTutorialPack && level == kTutorialLevel && coinFruits &&
        coinFruits->isEnabled() && !coinFruits->isActive()) {
        // Takes precedence over the cross promotion: returning here means a showing opens at most
        // one of them. True tells the caller to drop the event it was handling.
        Popup* popup = coinFruits->createStartPopup();
        popup->delegate = new CoinFruitsPopupClosed(startHub);
        popup->showIn(this);
        return true;
    }
    if (IronfrayBannerSystem::isCrossPromoAvailable()) {
        // The promotion opens by itself only if it has not been shown yet; after that the player
        // gets just the icon.
        if (!IronfrayCrossPromo::wasAlreadyShown())
            showCrossPromo(true);
        else
            showCrossPromoButton();
        return true;
    }
    return false;
}

void ResultScreenFtp::showCrossPromo(bool automatic)
{
    IronfrayCrossPromo* promo = IronfrayCrossPromo::create()->init();
    promo->setAnchorAndParentAnchor(CENTER);
    if (!automatic) {
        promo->adLocation = 2;
        promo->adReason = 9;
    }
    addChild(promo);
    // Runs when the promotion reports back: it leaves the screen, banners resume, and the icon
    // goes too, so the offer is not repeated in this showing.
    promo->show([this, promo] {
        removeChild(promo);
        banner(BANNER_RESUME);
        if (crossPromoIcon)
            crossPromoIcon->setEnabled(false);
    });
    banner(BANNER_SUSPEND);
}

void ResultScreenFtp::createCrossPromoButton()
{
    crossPromoIcon = createCrossPromoIcon([this] {
        playSoundIfLoaded(SND_MENU_TAP_01);
        showCrossPromo(false);
        // Touches are off for one second so that a double tap cannot open two promotions. The
        // timer captures the icon itself and does not need the screen.
        crossPromoIcon->setFlag(FLAG_TOUCHABLE, false);
        BaseElement* icon = crossPromoIcon;
        icon->scheduleCallback([icon] { icon->setFlag(FLAG_TOUCHABLE, true); }, 1.0f, false);
    });
    if (crossPromoIcon)
        addChild(crossPromoIcon);
}

BaseElement* ResultScreenFtp::createCrossPromoIcon(std::function<void()> onPressed)
{
    auto* icon = static_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_ICON_MURVO_ANIMATION, true));
    if (!icon) {
        NX3::log(NX3::LogLevel::Info, "Level", "No sibling-game icon: its animation is not loaded");
        return nullptr;
    }
    icon->setAnchorAndParentAnchor(CENTER);
    const float margin = ScreenSizeMgr::offsetY;
    // The icon moves down and grows with the vertical margin. Margin 0 gives an offset of 400 and
    // scale 0.7, margin 50 gives 435 and 0.875, and from about 86 on it stays at 460 and 1.0.
    const float c = std::clamp(0.7f * margin, 0.0f, 60.0f);
    icon->y += c + 400.0f;
    icon->setScale(0.7f + 0.3f * c / 60.0f);
    if (Timeline* press = icon->getTimeline(2)) {
        // The action waits for the press animation to finish. The callback is copied into the
        // handler because the parameter is gone by then.
        press->onFinished = [icon, onPressed](Timeline*) {
            icon->playTimeline(3);
            if (onPressed)
                onPressed();
        };
    }
    BaseElement* picture = icon->childrenCount() > 0 ? icon->getChild(0) : nullptr;
    if (picture) {
        // Both button states are copies of the picture, taken before the button becomes its child,
        // so the touch area follows the art.
        ZButton* button = ZButton::create(picture->copy(true, false, true), picture->copy(true, false, true), -1,
                                          nullptr);
        button->setAnchorAndParentAnchor(CENTER);
        // A click only starts the press timeline; its finish handler above does the rest.
        button->addClickHandler(std::make_shared<std::function<void(ZButton*)>>([icon](ZButton*) { icon->playTimeline(2); }));
        picture->addChild(button);
    }
    icon->setEnabled(false);
    return icon;
}

void ResultScreenFtp::showCrossPromoButton()
{
    if (!crossPromoIcon)
        return;
    crossPromoIcon->playTimeline(0);
    if (auto bus = NX3::getEventBus())
        bus->post(Events::IronfrayCrossPromoButtonShown{});
    // Banners pause while the icon is up; closing the promotion or hiding the screen resumes them.
    banner(BANNER_SUSPEND);
    crossPromoIcon->setEnabled(true);
}

// ---- frame

void ResultScreenFtp::draw()
{
    // Masks drawn by the layers start from an empty stencil instead of what earlier drawing left
    // there.
    GLState::current()->clearStencil(0);
    ResultScreen::draw();
}

void ResultScreenFtp::update(float delta)
{
    // A 0.1 s frame advances the screen by 0.032 s, so a hitch slows the animations instead of
    // skipping parts of them.
    const float step = std::min(delta, kResultScreenFtpMaxStep);
    // the classic presentation's frame work is not this screen's
    BaseElement::update(step);
    elapsed += step;
}

bool ResultScreenFtp::onKeyDown(int32_t key)
{
    // During the mission tutorial keys are swallowed, so the player cannot leave it by the
    // keyboard or back key. Otherwise a disabled screen reports the key as unhandled.
    if (startHub && startHub->missionTutorial)
        return true;
    return isEnabled() && ResultScreen::onKeyDown(key);
}

void ResultScreenFtp::hide()
{
    banner(BANNER_GAMEPLAY_RESULT_CLOSED);
    banner(BANNER_RESUME);
    if (crossPromoIcon)
        crossPromoIcon->setEnabled(false);
    // The pending sounds and the confetti are timelines on this screen, so stopping them keeps
    // them from firing after it has closed.
    stopActiveTimelines();
    ResultScreen::hide();
}
