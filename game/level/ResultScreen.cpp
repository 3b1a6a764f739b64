/*
 * Shows a won level as a set of layers cut from one animation resource, with a character, score
 * box, medal, buttons and particles. initWith builds the parts once; onShowWith then resets them
 * and starts the clips that fit the win held by GameState. From there two paths carry the show on:
 * timelineFinished starts the follow-up when a clip ends, and update handles what waits for a
 * moment in time, such as star sounds and confetti. Fields like threeStars and confettiPending
 * hold work that one step leaves for a later one. Buttons and touches reach the owner as event ids
 * through notifyDelegate.
 */
#include "game/level/ResultScreen.h"

#include "game/economy/InAppProducts.h"
#include "game/effects/AppearanceElement.h"
#include "game/effects/HatParts.h"
#include "game/effects/ParticlesResultScreenConfetti.h"
#include "game/effects/ParticlesResultScreenStars.h"
#include "game/level/ElementPieces.h"
#include "game/level/GameController.h"
#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/scene/LevelNeighbours.h"
#include "game/shell/GameProgress.h"
#include "game/shell/HatEvents.h"
#include "game/store/StoreHelper.h"
#include "game/widgets/BaseElementHelper.h"
#include "game/widgets/BouncingButton.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/IgnoringRectangleElement.h"
#include "game/shell/MenuStrings.h"
#include "game/widgets/TapSound.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/AnimatedButton.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kHatSelected = 2;
constexpr float kAppearanceSize = 100.0f;

/// Each hat holder of the character with the hat part it shows.
struct HatHolder {
    const char* name = nullptr;
    int32_t part = 0;
};
const HatHolder kHatHolders[] = {
    {"hat_front_top", HAT_RESULT_FRONT_TOP},
    {"hat_front", HAT_RESULT_FRONT},
    {"hat_back", HAT_RESULT_BACK},
};

} // namespace

// Has to run before any layer is made: classicLayers reads the width and height set here.
void ResultScreen::initBase(ResultScreenDelegate* newDelegate)
{
    BaseElement::init();
    delegate = newDelegate;
    setAnchorAndParentAnchor(CENTER);
    setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);
    IgnoringRectangleElement* catcher = IgnoringRectangleElement::create();
    catcher->visible = false;
    addChild(catcher);
}

void ResultScreen::listen()
{
    PurchaseHelper::addStateChangedDelegate(this);
    ScreenSizeMgr::addListener(this, this);
}

void ResultScreen::dealloc()
{
    PurchaseHelper::removeStateChangedDelegate(this);
    hatShownSubscription = NX3::Subscription();
    BaseElement::dealloc();
}

void ResultScreen::onButtonPressed(int32_t buttonId)
{
    notifyDelegate(buttonId);
}

void ResultScreen::notifyDelegate(int32_t eventId)
{
    if (delegate)
        delegate->onResultScreenEvent(eventId);
}

void ResultScreen::onStateChanged(ZString* itemId, int32_t state)
{
    if (state == kHatSelected && StoreHelper::isHatId(itemId))
        putOnGubboHat(itemId);
}

// Dresses the character at build time and again whenever a hat becomes selected. The appearance
// element is created on the first call only; later calls swap the pictures and restart it. A null
// id gives product 0.
void ResultScreen::putOnGubboHat(ZString* hatId)
{
    if (!hatAppearance) {
        hatAppearance = mok2::visuals::AppearanceElement::create();
        hatAppearance->setAnchorAndParentAnchor(CENTER);
        hatAppearance->setSize(kAppearanceSize, kAppearanceSize);
        addChild(hatAppearance);
        // The local event is passed on to the global bus, if there is one. The lambda captures
        // nothing, so it holds no pointer to this screen.
        hatShownSubscription = hatAppearance->getEventBus().subscribeVoid<mok2::visuals::events::BecameVisible>(
            [](const mok2::visuals::events::BecameVisible&) {
                if (auto bus = NX3::getEventBus())
                    bus->post(mok2::hats::events::Shown{});
            });
    }
    const int64_t hat = hatId ? InAppProducts::getProductResourceId(hatId) : 0;
    for (const HatHolder& holder : kHatHolders) {
        BaseElement* part = character ? character->getChildWithName(ZString::createWithUtf8(holder.name)) : nullptr;
        if (!part)
            continue;
        part->removeAllChildren();
        part->passColorToChildren = false;
        if (BaseElement* picture = createHatPart(hat, holder.part))
            part->addChild(picture);
    }
    hatAppearance->restart();
}

void ResultScreen::playSoundIfLoaded(int64_t sound, int32_t loops)
{
    // the sound manager plays only what the resource manager has loaded
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(sound, loops);
}

void ResultScreen::createDefferedSoundTimeline(float delay, int64_t sound, int32_t index)
{
    // Only installs the timeline on the screen element; the sound waits until onShowWith plays
    // that index.
    BaseElementHelper::setDeferredTimlineCommand(this, delay, index, [sound](float) { playSoundIfLoaded(sound); });
}

void ResultScreen::banner(int32_t event)
{
    if (GameController::bannerEvents)
        GameController::bannerEvents(event);
}

// ---- the classic presentation

namespace {

constexpr float kMaxStep = 0.032f;
constexpr int32_t kEndSoundTimeline = 0;
const int64_t kClassicStarSounds[] = {SND_MENU_END_SCREEN_STAR_01, SND_MENU_END_SCREEN_STAR_02,
                                      SND_MENU_END_SCREEN_STAR_03};
// the character's idles loop
const int32_t kIdles[] = {8, 6, 4, 2};

// Each value is used both as a clip to cut from FL_GAME_RESULT_SCREEN and as the timeline to play
// on the resulting layer, so the numbers must agree with that resource.
enum ClassicPiece : int32_t {
    BACKGROUND = 0,
    BACKGROUND_THREE_STARS = 1,
    RAYS = 2,
    RAYS_LOOP = 3,
    PANEL = 4,
    RESULT_ANIMATION = 5,
    SCORE = 6,
    FX_FRONT = 7,
    FX_FRONT_LOOP = 8,
    FX_BACK = 9,
    FX_BACK_LOOP = 10,
    BUTTONS = 11,
    STAR_ROW = 12,
    // The star slots take FIRST_STAR + i for i from 0 to 2, so 13, 14 and 15 are in use and the
    // next name starts at 16.
    FIRST_STAR = 13,
    HINT_OFFER = 16,
    MEDAL_TODO = 17,
    MEDAL_DONE = 18,
    MEDAL_MET = 19,
    CLOVER = 20,
    BEST_SCORE = 21,
};

// Does nothing if either side is null, so a container name missing from the art only leaves its
// element out.
void putCentredInto(BaseElement* holder, BaseElement* element)
{
    if (!holder || !element)
        return;
    element->setAnchorAndParentAnchor(BaseElement::CENTER);
    holder->addChild(element);
}

void setAdditive(BaseElement* element, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (BaseElement* child = namedChild(element, name))
            child->blendingMode = 2;
    }
}

// Stops what is running first, so a repeated showing does not start on top of a leftover clip.
void restartAt(BaseElement* element, int32_t timeline)
{
    element->stopActiveTimelines();
    element->playTimeline(timeline);
}

} // namespace

ResultScreen* ResultScreen::alloc()
{
    auto* screen = new ResultScreen();
    screen->autorelease();
    return screen;
}

BaseElement* ResultScreen::classicLayers(std::initializer_list<int32_t> clips)
{
    return createElementPiece(FL_GAME_RESULT_SCREEN, clips, this, width, height);
}

// Needs resultAnimation to exist, since it is the parent when the art has no spot. The character
// field is set before the hat is put on, because putOnGubboHat looks for the holders in it.
void ResultScreen::createCharacter(BaseElement* spot)
{
    character = FlashAnimation::createCopyOfResource(FL_GAME_RESULT_GUBBO, true);
    if (!character) {
        NX3::log(NX3::LogLevel::Warning, "Level", "The result screen's character is not loaded");
        character = BaseElement::create();
    }
    character->setAnchorAndParentAnchor(CENTER);
    if (auto* animation = dynamic_cast<FlashAnimation*>(character)) {
        animation->setTimelinesDelegate(this);
        // The idles sit at even indices and replay; timelineFinished relies on the even numbers to
        // tell them from the reactions.
        for (int32_t idle : kIdles)
            animation->setTimelineLoopTypeForClip(idle, Timeline::TIMELINE_REPLAY);
    }
    putOnGubboHat(StoreHelper::getSelectedHat());
    (spot ? spot : resultAnimation)->addChild(character);
}

ResultScreen* ResultScreen::initWith(ResultScreenDelegate* newDelegate)
{
    initBase(newDelegate);
    background = classicLayers({BACKGROUND, BACKGROUND_THREE_STARS});
    addChild(background);
    rays = classicLayers({RAYS_LOOP, RAYS});
    if (auto* animation = dynamic_cast<FlashAnimation*>(rays))
        animation->setTimelineLoopTypeForClip(RAYS_LOOP, Timeline::TIMELINE_REPLAY);
    addChild(rays);
    starParticles = ParticlesResultScreenStars::create(IMG_GAME_RESULT_SCREEN_particle_1, IMG_GAME_RESULT_SCREEN_particle_2);
    addChild(starParticles);
    panelPart = classicLayers({PANEL});
    addChild(panelPart);
    resultAnimation = FlashAnimation::createCopyOfResource(FL_GAME_RESULT_SCREEN, true);
    // Without the resource an empty element of the same size takes its place, so the character
    // still gets a parent.
    if (!resultAnimation)
        resultAnimation = BaseElement::createWithSize(width, height);
    resultAnimation->setAnchorAndParentAnchor(CENTER);
    if (auto* animation = dynamic_cast<FlashAnimation*>(resultAnimation))
        animation->setTimelinesDelegate(this);
    createCharacter(namedChild(resultAnimation, "gubbo"));
    addChild(resultAnimation);
    scorePart = classicLayers({SCORE});
    scoreBox = ScoreBox::create(this);
    putCentredInto(namedChild(scorePart, "score_transform"), scoreBox);
    addChild(scorePart);
    fxFront = classicLayers({FX_FRONT_LOOP, FX_FRONT});
    if (auto* animation = dynamic_cast<FlashAnimation*>(fxFront))
        animation->setTimelineLoopTypeForClip(FX_FRONT_LOOP, Timeline::TIMELINE_REPLAY);
    setAdditive(fxFront, {"fx_1", "fx_2"});
    addChild(fxFront);
    buttonsPart = classicLayers({BUTTONS});
    buildClassicButtons();
    addChild(buttonsPart);
    buildClassicHintOffer();
    starRowPart = classicLayers({STAR_ROW});
    addChild(starRowPart);
    for (int32_t i = 0; i < 3; ++i) {
        starSlots[i] = classicLayers({FIRST_STAR + i});
        addChild(starSlots[i]);
    }
    fxBack = classicLayers({FX_BACK_LOOP, FX_BACK});
    if (auto* animation = dynamic_cast<FlashAnimation*>(fxBack))
        animation->setTimelineLoopTypeForClip(FX_BACK_LOOP, Timeline::TIMELINE_REPLAY);
    setAdditive(fxBack, {"fx_3", "fx"});
    addChild(fxBack);
    cloverPart = classicLayers({CLOVER});
    addChild(cloverPart);
    bestScorePart = classicLayers({BEST_SCORE});
    bestScorePart->blendingMode = 2;
    addChild(bestScorePart);
    buildMedal();
    confetti = ParticlesResultScreenConfetti::create();
    addChild(confetti);
    createDefferedSoundTimeline(0.4f, SND_MENU_END_LEVEL_01, kEndSoundTimeline);
    // Registered last, when the parts that the callbacks touch have been built.
    listen();
    return this;
}

void ResultScreen::buildClassicButtons()
{
    struct Spot {
        const char* name = nullptr;
        ResourceId icon;
        int32_t id = 0;
    };
    const Spot spots[] = {
        {"_button1_transform", IMG_MENU_BUTTON_ROUND_icon_lvl_select, BACK},
        {"_button2_transform", IMG_MENU_BUTTON_ROUND_icon_restart, RESTART_NORMAL},
    };
    for (const Spot& spot : spots)
        putCentredInto(namedChild(buttonsPart, spot.name), createIconButton(spot.icon, spot.id, this));
    nextButton = createBouncingIconButton(IMG_MENU_BUTTON_ROUND_icon_next_lvl, NEXT, this);
    putCentredInto(namedChild(buttonsPart, "_button3_transform"), nextButton);
}

void ResultScreen::buildClassicHintOffer()
{
    hintFrame = classicLayers({HINT_OFFER});
    addChild(hintFrame);
    Text* text = Text::createWithFontAndString(FNT_SMALL_FONT, menuString(91));
    text->setAnchorAndParentAnchor(CENTER);
    const float bound = Image::getQuadSize(IMG_GAME_RESULT_SCREEN_M_score_text).x;
    // Shrinks a text that is wider than the quad: 250 units in a bound of 200 give a scale of 0.8.
    // The check for a bound above 0 keeps a missing size from scaling the text away.
    if (bound > 0.0f && text->width > bound)
        text->setScale(bound / text->width);
    hintText = text;
    putCentredInto(namedChild(hintFrame, "_container_text_hint"), text);
    auto* face = dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_GAME_BTN_HINT, true));
    if (!face)
        return;
    // Starting a clip and stopping it at once leaves the element posed without running; the star
    // slots, rays and character are reset the same way in onShowWith.
    face->playTimeline(1);
    face->stopActiveTimelines();
    AnimatedButton* button = AnimatedButton::createWithElement(face, 1, 2, HINT);
    button->delegate = this;
    button->setTouchAreaIncrease(10.0f, bound + 40.0f, 5.0f, 5.0f);
    putCentredInto(namedChild(hintFrame, "_container_btn_hint"), button);
}

void ResultScreen::buildMedal()
{
    medalGroup = classicLayers({MEDAL_TODO, MEDAL_DONE, MEDAL_MET});
    addChild(medalGroup);
    Image* won = Image::createWithQuad(IMG_GAME_RESULT_SCREEN_medal_won);
    won->setAnchorAndParentAnchor(CENTER);
    Timeline* spin = Timeline::createWithMaxKeyFrames(2);
    // A full turn in 3 s at a steady rate; 360 degrees looks like 0, so the replay has no visible
    // jump.
    spin->addKeyFrame(KeyFrame::makeRotation(0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    spin->addKeyFrame(KeyFrame::makeRotation(360.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 3.0f));
    spin->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    won->addTimelineWithIndex(spin, 0);
    won->playTimeline(0);
    won->setFlag(FLAG_TOUCHABLE | FLAG_TOUCH_HANDLERS, true);
    won->addTouchHandler(TOUCH_DOWN, [this](const NX::Touch&) {
        notifyDelegate(GOALS);
        return true;
    });
    medalWonImage = won;
    putCentredInto(namedChild(medalGroup, "_container_medal_won_loop"), won);
    for (const char* sign : {"medal_plus", "medal_equal"}) {
        if (BaseElement* part = namedChild(medalGroup, sign))
            part->setEnabled(false);
    }
    // An element with the frame's size and offset but no picture of its own, which lets a touch on
    // the frame area open the goals even while the won medal is disabled.
    BaseElement* frame = BaseElement::createWithQuadSize(IMG_GAME_RESULT_SCREEN_medal_frame);
    const Vector offset = Image::getQuadOffset(IMG_GAME_RESULT_SCREEN_medal_frame);
    frame->setPosition(offset.x, offset.y);
    frame->independentTimelines = true;
    frame->setFlag(FLAG_TOUCHABLE | FLAG_TOUCH_HANDLERS, true);
    frame->addTouchHandler(TOUCH_DOWN, [this](const NX::Touch&) {
        playTapSound();
        notifyDelegate(GOALS);
        return true;
    });
    medalGroup->addChild(frame);
}

// Spreads the parts over spare screen height. With 120 units beyond the design height the margin
// is 60, so y becomes 30 for the medal, -30 for the hint, -15 for the stars and 15 for the
// buttons. With no spare height the offsets are 0. The null checks allow a call before the parts
// exist.
void ResultScreen::updateLayout()
{
    // half of what the screen has beyond the design height, in design units
    const float margin = std::max(0.0f, (ScreenSizeMgr::fullHeight - ScreenSizeMgr::designHeight) * 0.5f);
    if (medalGroup)
        medalGroup->y = 0.5f * margin;
    if (hintFrame)
        hintFrame->y = -0.5f * margin;
    if (starRowPart)
        starRowPart->y = -0.25f * margin;
    for (BaseElement* slot : starSlots) {
        if (slot)
            slot->y = -0.25f * margin;
    }
    if (buttonsPart)
        buttonsPart->y = 0.25f * margin;
}

// In levels mode 1 the stored stars decide, so a replay with 1 star of a level that already has 3
// gets no offer, and neither do levels 0 to 4 of pack 0. In other modes the stars of the current
// win decide, so the stars field must be set before the call.
bool ResultScreen::isHintOfferHidden(int32_t levels, int32_t pack, int32_t level, bool noHint) const
{
    if (noHint)
        return true;
    if (levels == 1)
        return getLevelStars(pack, level) > 2 || (pack == 0 && level < 5);
    return stars >= 3;
}

// Resets the parts so that the screen can be shown again, then starts the clips. GameState must
// still hold the win, since stars, clovers, power-ups and challenge are read from it. The unnamed
// flag is ignored.
void ResultScreen::onShowWith(bool recordImproved, bool, float time, int32_t timeScore, int32_t starScore,
                              bool noHint)
{
    GameState* state = GameState::instance();
    stars = state->getStars();
    if (state->getPowerUpsUsed() > 0)
        scoreBox->showCompletedWithPowerup();
    else
        scoreBox->showStarTimeScore(timeScore, starScore, recordImproved, time);
    threeStars = false;
    confettiPending = false;
    // Buttons stay untouchable until their clip ends, when timelineFinished sets the flag again.
    buttonsPart->setFlag(FLAG_TOUCHABLE, false);
    restartAt(background, BACKGROUND);
    if (BaseElement* colour = namedChild(background, "bg_color"))
        colour->blendingMode = 1;
    restartAt(panelPart, PANEL);
    restartAt(resultAnimation, RESULT_ANIMATION);
    restartAt(scorePart, SCORE);
    restartAt(fxFront, FX_FRONT);
    restartAt(buttonsPart, BUTTONS);
    restartAt(starRowPart, STAR_ROW);
    fxBack->stopActiveTimelines();
    // Hidden until the second star's clip ends; wins with fewer than 2 stars do not show it.
    fxBack->visible = false;
    // Puts all three slots into their opening pose, as slots beyond the earned stars are not
    // played below and would keep the look of an earlier showing.
    for (int32_t i = 0; i < 3; ++i) {
        starSlots[i]->playTimeline(FIRST_STAR + i);
        starSlots[i]->stopActiveTimelines();
    }
    const int32_t levels = LevelNeighbours::levelsMode();
    const int32_t pack = getCurrentPack();
    const int32_t level = getCurrentLevel();
    elapsed = 0.0f;
    starSoundsPlayed = 0;
    starSoundsPending = 0;
    // For 2 stars, slots 0 and 1 play and starSoundsPending ends at 2; update counts it down.
    for (int32_t i = 0; i < std::min(stars, 3); ++i) {
        starSlots[i]->playTimeline(FIRST_STAR + i);
        starSoundsPending = i + 1;
    }
    threeStars = stars >= 3;
    character->playTimeline(REACT_NO_STAR);
    character->stopActiveTimelines();
    cloverPart->visible = state->getClovers() > 0;
    if (cloverPart->visible)
        cloverPart->playTimeline(CLOVER);
    if (isHintOfferHidden(levels, pack, level, noHint)) {
        hintFrame->setEnabled(false);
    } else {
        hintFrame->setEnabled(true);
        hintFrame->playTimeline(HINT_OFFER);
        hintText->color = {1.0f, 1.0f, 1.0f, 1.0f};
        notifyDelegate(HINT_OFFER_SHOWN);
    }
    // Without stars the rays stay at this pose; 1 star plays them at 0.8 of full size, 2 or more
    // at full size.
    rays->playTimeline(RAYS);
    rays->stopActiveTimelines();
    if (stars >= 1) {
        rays->setScale(stars >= 2 ? 1.0f : 0.8f);
        rays->playTimeline(RAYS);
    }
    bestScorePart->setEnabled(false);
    confetti->setEnabled(false);
    showMedal();
    LevelChallenge& challenge = state->currentChallenge();
    // Counts on each showing with a met challenge, including one whose medal was earned before.
    if (challenge.isFulfilled())
        acMissions100()->increase(1);
    if (pack == 0 && level == 0)
        nextButton->startBouncing();
    else
        nextButton->stopBouncing();
    playTimeline(kEndSoundTimeline);
}

void ResultScreen::showMedal()
{
    LevelChallenge& challenge = GameState::instance()->currentChallenge();
    const bool offered = areExtraMedalsAvailableForCurrentLevel() || LevelNeighbours::levelsMode() != 1;
    if (!offered || !challenge.hasConditions()) {
        medalGroup->setEnabled(false);
        return;
    }
    medalGroup->setEnabled(true);
    medalWonImage->setEnabled(false);
    // Goal items of an earlier showing are taken out, or the new ones would be added beside them.
    for (const char* name :
         {"_container_requirement_left", "_container_requirement_center", "_container_requirement_right"}) {
        if (BaseElement* container = namedChild(medalGroup, name))
            container->removeAllChildren();
    }
    for (const char* sign : {"medal_plus", "medal_equal"}) {
        if (BaseElement* part = namedChild(medalGroup, sign))
            part->setEnabled(false);
    }
    if (!challenge.isAlreadyCompleted()) {
        const std::vector<GoalItem> items = challenge.createCompactGoalItems();
        struct Place {
            const char* container = nullptr;
            float dx = 0.0f;
        };
        // A single item goes to the centre, otherwise the first two go left and right; the loop
        // stops at the shorter list, so further items get no place.
        const std::vector<Place> places = items.size() == 1
                                              ? std::vector<Place>{{"_container_requirement_center", 10.0f}}
                                              : std::vector<Place>{{"_container_requirement_left", 15.0f},
                                                                   {"_container_requirement_right", 10.0f}};
        for (size_t i = 0; i < items.size() && i < places.size(); ++i) {
            BaseElement* item = items[i].first;
            item->x += places[i].dx;
            if (BaseElement* container = namedChild(medalGroup, places[i].container))
                container->addChild(item);
        }
    }
    // An earlier medal takes precedence: if the challenge is marked completed, the won image stays
    // off even when this win meets the goals too.
    if (challenge.isAlreadyCompleted()) {
        medalGroup->playTimeline(MEDAL_DONE);
    } else if (challenge.isFulfilled()) {
        medalWonImage->setEnabled(true);
        medalWonImage->playTimeline(0);
        medalGroup->playTimeline(MEDAL_MET);
    } else {
        restartAt(medalGroup, MEDAL_TODO);
    }
    notifyDelegate(CHALLENGE_SHOWN);
}

void ResultScreen::update(float delta)
{
    // A long frame is cut to 0.032 s, so a stall of 0.5 s delays the show instead of skipping
    // through it. After such frames elapsed runs behind real time.
    const float step = std::min(delta, kMaxStep);
    BaseElement::update(step);
    elapsed += step;
    if (starSoundsPending >= 1) {
        Timeline* slot = starSlots[0]->getTimeline(FIRST_STAR + starSoundsPlayed);
        // The sound leads the end of the clip by 0.3 s: a length of 1.5 s gives 1.2 s. At most one
        // star sound starts per update.
        if (slot && elapsed >= slot->getLength() - 0.3f) {
            playSoundIfLoaded(kClassicStarSounds[starSoundsPlayed]);
            ++starSoundsPlayed;
            --starSoundsPending;
        }
    }
    if (confettiPending && elapsed >= confettiTime) {
        const Vector at = BaseElementHelper::getCenter(namedChild(resultAnimation, "gubbo") ? namedChild(resultAnimation, "gubbo")
                                                                                       : resultAnimation);
        confetti->setEmitterPosition(at.x, at.y - 100.0f);
        confetti->setEnabled(true);
        confetti->start();
        confettiPending = false;
    }
    // The score box raises bestScoreShown; clearing it here keeps the clip from restarting on each
    // update.
    if (scoreBox && scoreBox->bestScoreShown) {
        bestScorePart->setEnabled(true);
        bestScorePart->playTimeline(BEST_SCORE);
        scoreBox->bestScoreShown = false;
    }
}

void ResultScreen::burstOverStar(BaseElement* slot)
{
    // the burst's source is in this screen's coordinates; left alone it would burst from the screen's corner
    if (BaseElement* star = slot->getChild(0)) {
        const Vector at = BaseElementHelper::getCenter(star);
        // With the star centred at (500, 300) and the screen drawn from (80, 40), the source is
        // (420, 260).
        starParticles->sourcePosition = Vector{at.x - drawX, at.y - drawY};
    }
    starParticles->start();
}

void ResultScreen::timelineFinished(Timeline* timeline)
{
    BaseElement* owner = timeline ? timeline->element : nullptr;
    if (!owner)
        return;
    if (owner == background) {
        if (BaseElement* colour = namedChild(background, "bg_color"))
            colour->blendingMode = 6;
        notifyDelegate(BACKGROUND_SHOWN);
    } else if (owner == rays) {
        // The one-shot clip hands over to its replaying loop; the front and back effects below
        // work the same way.
        rays->playTimeline(RAYS_LOOP);
    } else if (owner == fxFront) {
        fxFront->playTimeline(FX_FRONT_LOOP);
    } else if (owner == fxBack) {
        fxBack->playTimeline(FX_BACK_LOOP);
    } else if (owner == starSlots[1]) {
        // The second slot is the cue: its end brings in the back effects for 2 or 3 stars, and
        // with 3 also the special background and the burst. threeStars is cleared so that this
        // happens once per showing.
        fxBack->visible = true;
        fxBack->playTimeline(FX_BACK);
        if (threeStars) {
            threeStars = false;
            background->playTimeline(BACKGROUND_THREE_STARS);
            burstOverStar(starSlots[1]);
        }
    } else if (owner == resultAnimation) {
        // The end of this clip starts the character's reaction, and with 3 stars the confetti
        // follows 1.966 s later: a clip ending at 2.0 s gives 3.966 s.
        static const int32_t kReactions[] = {REACT_NO_STAR, REACT_ONE_STAR, REACT_TWO_STARS, REACT_THREE_STARS};
        character->playTimeline(kReactions[std::clamp(stars, 0, 3)]);
        if (stars >= 3) {
            confettiPending = true;
            confettiTime = elapsed + 1.966f;
        }
    } else if (owner == character) {
        static const int32_t kIdleAfter[] = {IDLE_NO_STAR, IDLE_ONE_STAR, IDLE_TWO_STARS, IDLE_THREE_STARS};
        const int32_t index = owner->getTimelineIndex(timeline);
        // Reactions, recognised by an odd index or by REACT_THREE_STARS, lead into the idle for
        // the same number of stars. The test keeps an idle from starting another one.
        if (index % 2 == 1 || index == REACT_THREE_STARS)
            character->playTimeline(kIdleAfter[std::clamp(stars, 0, 3)]);
    } else if (owner == buttonsPart) {
        buttonsPart->setFlag(FLAG_TOUCHABLE, true);
    }
}
