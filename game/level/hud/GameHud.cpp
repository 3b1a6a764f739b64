/*
 * Builds the controls and counters shown over a running level and turns presses on them into
 * events for the delegate. The power-up lock, the store tutorial lock, the pointer target and the
 * power list's state together decide which buttons take touches, and refreshButtons works that out
 * afresh after a change. Presses arrive in onButtonPressed and leave through sendEvent, which can
 * hold them back. update also polls the power list, because its state can change between calls
 * made here. Drawing follows a fixed layer order of its own instead of the order of the children.
 */
#include "game/level/hud/GameHud.h"

#include "game/level/hud/GameHudDelegate.h"
#include "game/level/hud/LevelStrings.h"
#include "game/level/hud/PowerList.h"
#include "game/map/LevelNode.h"
#include "game/map/MapStructure.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/scene/LevelNeighbours.h"
#include "game/shell/EconomyEvents.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PurchaseHelper.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/BlendingMode.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/TransformStack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace PowerListUtils;

namespace {

constexpr int8_t kTopLeft = BaseElement::LEFT | BaseElement::TOP;
constexpr int8_t kTopRight = BaseElement::RIGHT | BaseElement::TOP;
constexpr int32_t kScreenAnchor = ScreenSizeMgr::ANCHOR_SAFE_AREA;
// A frame of 0.05 s or more is left out by update, and a shorter one is cut to 0.032 s: 0.04 s
// runs as 0.032 s.
constexpr float kSkippedFrame = 0.05f;
constexpr float kLongestStep = 0.032f;
constexpr float kOverlayAlpha = 0.5f;
constexpr float kOverlayFade = 0.3f;
// This number serves twice: it picks the layer a star slot is built from and the timeline the slot
// plays.
constexpr int32_t kStarTimeline = 12;
constexpr int32_t kCloverTimeline = 19;
constexpr int32_t kPulse = 0;
constexpr uint8_t kLinear = KeyFrame::FRAME_TRANSITION_LINEAR;
constexpr uint8_t kImmediate = KeyFrame::FRAME_TRANSITION_IMMEDIATE;

/// The power-up buttons' items, by button id minus 7.
struct RowItem {
    const char* item = nullptr;
    int32_t lackEvent = 0;
    int32_t boosterType = 0;
};
// The order is the lookup key. An entry put in or moved would pair the buttons after it with
// another item, event and booster type.
constexpr RowItem kRowItems[] = {{"hints", GameHud::LACK_HINTS, Events::BoosterHints},
                                 {"candyrain", GameHud::LACK_CANDY_RAIN, Events::BoosterCandyRain},
                                 {"balloons", GameHud::LACK_BALLOONS, Events::BoosterBalloons},
                                 {"teleports", GameHud::LACK_TELEPORTS, Events::BoosterTeleports},
                                 {"bombs", GameHud::LACK_BOMBS, Events::BoosterBombs}};

// There is no range check, so the id has to be one of the five from ID_HINT on. Id 9 gives index
// 2, the balloons.
const RowItem& rowItem(int32_t buttonId)
{
    return kRowItems[buttonId - ID_HINT];
}

bool ownsItem(int32_t buttonId)
{
    ZString* item = PurchaseHelper::makeItemId(rowItem(buttonId).item);
    // An unlimited item counts as owned even when its stored count is 0.
    return PurchaseHelper::isUnlimited(item) || PurchaseHelper::getItemCount(item) > 0;
}

// A null element is allowed because the power list may lack a button, such as the hint.
void setTouchable(BaseElement* element, bool touchable)
{
    if (element)
        element->setFlag(BaseElement::FLAG_TOUCHABLE, touchable);
}

/// Scale 1 at once, 1.5 after 0.15 s, 1 again after 0.3 s.
void addPulse(BaseElement* element)
{
    Timeline* pulse = Timeline::createWithMaxKeyFrames(3);
    // The immediate first frame puts the scale back to 1, so a pulse started during another one
    // does not begin from a swollen size.
    pulse->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, kImmediate, 0.0f));
    pulse->addKeyFrame(KeyFrame::makeScale(1.5f, 1.5f, KeyFrame::FRAME_TRANSITION_EASE_OUT, 0.15f));
    pulse->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, kLinear, 0.3f));
    element->addTimelineWithIndex(pulse, kPulse);
}

/// A holder scaled 0.7 at the quad's place in the challenge box.
BaseElement* textHolder(ResourceId quad, Text* text)
{
    const Vector size = Image::getQuadSize(quad);
    BaseElement* holder = BaseElement::createWithSize(size.x, size.y);
    holder->setAnchors(BaseElement::CENTER, kTopLeft);
    const Vector at = Image::getRelativeQuadCenter(IMG_COUNTER_M_base, quad);
    holder->setPosition(at.x, at.y);
    // The scale sits on the holder and not on the text, because the text's pulse sets the text's
    // own scale and would overwrite it.
    holder->setScale(0.7f);
    holder->addChild(text);
    return holder;
}

Image* boxImage(ResourceId quad, ResourceId place, float dx)
{
    Image* image = Image::createWithQuad(quad);
    image->setAnchors(BaseElement::LEFT | BaseElement::VCENTER, kTopLeft);
    // `quad` is the picture and `place` the quad whose left centre it is put on, measured from the
    // base's top left corner. The two can differ, as they do for the clock.
    const Vector at = Image::getRelativeQuadOffsetAligned(IMG_COUNTER_M_base, kTopLeft, place,
                                                          BaseElement::LEFT | BaseElement::VCENTER);
    image->setPosition(at.x + dx, at.y);
    return image;
}

/// A new home on the screen: an attachment keeps the place of the element's first one.
void attachAt(BaseElement* element, float x, float y, int32_t edge)
{
    ScreenSizeMgr::detachElement(element);
    element->setPosition(x, y);
    ScreenSizeMgr::attachElement(element, edge, kScreenAnchor);
}

void drawIfVisible(BaseElement* element)
{
    if (element && element->visible)
        element->draw();
}

/// Draws the button with the content layers of `hidden` hidden, then gives every layer its visibility back
/// (the content's clips hide layers of their own).
void drawWithLayersHidden(BaseElement* button, std::initializer_list<int32_t> hidden)
{
    BaseElement* content = button->getChild(0);
    if (!content) {
        button->draw();
        return;
    }
    // There is room for eight layers, so `hidden` must not list more. Both loops advance n for a
    // missing layer too, which keeps each saved flag with its own layer.
    bool saved[8] = {};
    int32_t n = 0;
    for (int32_t layer : hidden) {
        BaseElement* child = content->getChild(layer);
        saved[n++] = child && child->visible;
        if (child)
            child->visible = false;
    }
    button->draw();
    n = 0;
    for (int32_t layer : hidden) {
        if (BaseElement* child = content->getChild(layer))
            child->visible = saved[n];
        ++n;
    }
}

} // namespace

GameHud* GameHud::initWith(GameHudDelegate* newDelegate, GameScene* newScene)
{
    BaseElement::init();
    setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);
    setName(ZString::createWithUtf8("GameHud"));
    blendingMode = BLENDING_UNCHANGED;
    delegate = newDelegate;
    scene = newScene;
    // The matching removeDelegate is in dealloc; without it the game state would keep a pointer to
    // a destroyed HUD.
    GameState::instance()->addDelegate(this);

    // beneath the row, so the row's buttons get a touch before it
    buildOverlay();
    // This reference belongs to the HUD and is released in dealloc. The list has to exist before
    // the caption is built, which reads its state to choose a height.
    powerList = PowerList::alloc()->initWith(this, this, GameState::instance()->isHintTutorialLevel());
    buildStarSlots();
    buildLevelCaption();
    buildChallengeBox();
    buildButtons();
    buildPointer();
    if (LevelNeighbours::isDebugEnabled())
        buildDebugElements();

    // Both calls need the finished pieces: the first uses the fruit text, the star slots and the
    // power list, the second the challenge box.
    onLevelStart();
    setGameMode(GameState::instance()->getGameMode());
    return this;
}

void GameHud::dealloc()
{
    GameState::instance()->removeDelegate(this);
    if (powerList)
        powerList->release();
    powerList = nullptr;
    // The pointer is not in the child tree, so the reference taken in buildPointer has to be given
    // back here.
    if (pointer)
        pointer->release();
    pointer = nullptr;
    BaseElement::dealloc();
}

void GameHud::buildStarSlots()
{
    const ResourceId places[] = {IMG_HUD_M_star_01, IMG_HUD_M_star_02, IMG_HUD_M_star_03};
    for (int32_t i = 0; i < 3; ++i) {
        BaseElement* slot = createHudLayers({kStarTimeline});
        slot->setAnchors(CENTER, kTopLeft);
        const Vector at = Image::getQuadCenter(places[i]);
        slot->setPosition(at.x, at.y);
        ScreenSizeMgr::attachElement(slot, kTopLeft, kScreenAnchor);
        addChild(slot);
        starSlots[i] = slot;
    }
}

void GameHud::buildLevelCaption()
{
    // The method runs again at each level start, and without this step the old captions would pile
    // up as children.
    if (levelCaption)
        removeChild(levelCaption);
    const int32_t pack = getCurrentPack();
    const int32_t level = getCurrentLevel();
    int32_t number = level + 1;
    // Levels of an extra pack are numbered by their index plus one, so index 4 reads 5. Other
    // levels take the number of their map node, or 0 when the map has no such node.
    if (!isCurrentPackExtraLevels()) {
        const LevelNode* node = MapStructure::instance()->getLevelNode(pack, level);
        number = node ? node->getOrdinal() : 0;
    }
    Text* caption = Text::createWithFontAndString(
        FNT_BIG_FONT, ZString::format("%1 %2", levelString(119)->getUtf8String(), number));
    caption->setScale(0.6f);
    caption->setAnchors(RIGHT | BOTTOM, RIGHT | BOTTOM);
    // An open power list lifts the caption by 85 units.
    const float lift = powerList && powerList->getState() == PowerList::STATE_EXPANDED ? 85.0f : 0.0f;
    // The 0.6 scale leaves 0.2 of the size empty on either side, and the shift makes up for it. A
    // caption 200 wide shows 120 and moves 40 to the right, less the margin of 15.
    caption->setPosition(0.2f * caption->width - 15.0f, 0.2f * caption->height - 5.0f - lift);
    ScreenSizeMgr::attachElement(caption, RIGHT | BOTTOM, kScreenAnchor);
    // The caption stays in the tree after it has faded out, so it must not catch touches meant for
    // what lies under it.
    caption->setFlag(FLAG_TOUCHABLE, false);
    // hidden for half a second, in for half a second, a second on screen, out in half a second
    Timeline* show = Timeline::createWithMaxKeyFrames(5);
    show->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 0, kImmediate, 0.0f));
    show->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 0, kLinear, 0.5f));
    show->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 1, kLinear, 0.5f));
    show->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 1, kLinear, 1.0f));
    show->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 0, kLinear, 0.5f));
    caption->addTimelineAndPlay(show);
    addChild(caption);
    levelCaption = caption;
}

void GameHud::buildChallengeBox()
{
    // The box holds the contents for both the timer and the fruit count; setGameMode enables one
    // set and disables the other.
    challengeBox = BaseElement::create();
    challengeBackground = Image::createWithQuad(IMG_COUNTER_base);
    challengeBackground->setAnchors(kTopLeft, kTopLeft);
    challengeBox->addChild(challengeBackground);

    clockIcon = boxImage(IMG_COUNTER_timer, IMG_COUNTER_M_timer_marker, 10.0f);
    challengeBox->addChild(clockIcon);
    timerText = Text::createWithFontAndString(FNT_BIG_FONT, ZString::createWithUtf8("0:00"));
    timerText->setAnchors(LEFT | VCENTER, CENTER);
    // The text hangs by its left edge, half the width of "0:00" left of the centre. The start of
    // the time therefore stays put while the digits change width.
    timerText->setPosition(-timerText->width / 2.0f, 5.0f);
    addPulse(timerText);
    timerHolder = textHolder(IMG_COUNTER_M_time, timerText);
    challengeBox->addChild(timerHolder);

    fruitIcon = boxImage(IMG_COUNTER_fruit, IMG_COUNTER_fruit, 0.0f);
    challengeBox->addChild(fruitIcon);
    fruitText = Text::createWithFontAndString(FNT_BIG_FONT, ZString::createWithUtf8(""));
    fruitText->setAnchors(CENTER, CENTER);
    fruitText->setPosition(0.0f, 5.0f);
    addPulse(fruitText);
    fruitHolder = textHolder(IMG_COUNTER_M_score, fruitText);
    challengeBox->addChild(fruitHolder);

    // The box is measured only once its children are in, as its size comes from their bounds.
    challengeBox->setSizeToChildrenBounds();
    challengeBox->setAnchors(HCENTER | TOP, HCENTER | TOP);
    ScreenSizeMgr::attachElement(challengeBox, TOP, kScreenAnchor);
    addChild(challengeBox);
}

void GameHud::buildButtons()
{
    BaseElement* pauseLook = FlashAnimation::createCopyOfResource(FL_HUD_PAUSE, true);
    // An empty animation stands in for a pause look that could not be copied, because the loop
    // below reads the size of the button's first child.
    pauseButton = AnimatedButtonEx::create(pauseLook ? pauseLook : FlashAnimation::create(), nullptr, 0, 1, PAUSE);
    pauseButton->delegate = this;
    restartButton = AnimatedButtonEx::create(createHudLayers({0, 1}), nullptr, 0, 1, RESTART);
    restartButton->delegate = this;
    restartButton->touchAreaIncreaseBottom = -12.0f;
    const std::pair<AnimatedButtonEx*, ResourceId> buttons[] = {{pauseButton, IMG_HUD_btn_pause},
                                                                {restartButton, IMG_HUD_btn_restart}};
    for (const auto& [button, quad] : buttons) {
        BaseElement* content = button->getChild(0);
        button->setSize(content->width, content->height);
        button->setAnchors(CENTER, kTopLeft);
        const Vector at = Image::getQuadCenter(quad);
        button->setPosition(at.x, at.y);
        // The position is measured from the top left, but the button is attached to the top right
        // edge.
        ScreenSizeMgr::attachElement(button, kTopRight, kScreenAnchor);
        addChild(button);
    }
}

void GameHud::buildPointer()
{
    auto* copy = dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_TUTOR, true));
    FlashAnimation* animation = copy ? copy : FlashAnimation::create();
    animation->setRotation(230.0f);
    animation->setAnchors(CENTER, kTopLeft);
    animation->setTimelinesDelegate(this);
    // The pointer is retained here and not added as a child: update steps it by hand and
    // drawLayers draws it above the buttons.
    animation->retain();
    pointer = animation;
}

void GameHud::buildOverlay()
{
    RectangleElement* rect = RectangleElement::create();
    rect->filled = 1;
    rect->rectColor = {0.0f, 0.0f, 0.0f, 1.0f};
    rect->setSize(width, height);
    rect->setAnchors(CENTER, CENTER);
    rect->color = {1.0f, 1.0f, 1.0f, kOverlayAlpha};
    rect->setFlag(FLAG_TOUCHABLE | FLAG_TOUCH_HANDLERS, true);
    rect->addTouchHandler(TOUCH_DOWN, [this](const NX::Touch&) { return onOverlayTouched(); });
    Timeline* fadeIn = Timeline::createWithMaxKeyFrames(2);
    fadeIn->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 0, kImmediate, 0.0f));
    fadeIn->addKeyFrame(KeyFrame::makeColor(1, 1, 1, kOverlayAlpha, kLinear, kOverlayFade));
    rect->addTimelineWithIndex(fadeIn, 0);
    Timeline* fadeOut = Timeline::createWithMaxKeyFrames(1);
    fadeOut->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 0, kLinear, kOverlayFade));
    // Only the fade-out reports its end, since that is when the overlay has to be hidden. The end
    // of the fade-in needs no action.
    fadeOut->delegate = this;
    rect->addTimelineWithIndex(fadeOut, 1);
    rect->visible = false;
    addChild(rect);
    overlay = rect;
}

void GameHud::buildDebugElements()
{
    Text* label = Text::createWithFontAndString(FNT_SMALL_FONT, ZString::createWithUtf8("local"));
    label->setAnchors(kTopLeft, kTopLeft);
    label->setPosition(10.0f, 100.0f);
    addChild(label);
    debugLabel = label;
    // The hint buttons have to come first: setDebugHintColors takes the first three entries of
    // debugButtons for solutions 0 to 2.
    const std::pair<int32_t, ZString*> buttons[] = {
        {DEBUG_HINT_0, ZString::format("h%1", 0)}, {DEBUG_HINT_1, ZString::format("h%1", 1)},
        {DEBUG_HINT_2, ZString::format("h%1", 2)}, {DEBUG_MENU, ZString::createWithUtf8("Debug")},
        {DEBUG_NEXT, ZString::createWithUtf8("Next")}};
    float y = 140.0f;
    int32_t i = 0;
    for (const auto& [id, text] : buttons) {
        Button* button = createTextButton(text, id, this);
        button->setAnchors(kTopLeft, kTopLeft);
        button->setPosition(10.0f, y);
        y += 40.0f;
        addChild(button);
        debugButtons[i++] = button;
    }
}

void GameHud::setDebugHintColors(uint32_t solutions)
{
    for (int32_t i = 0; i < 3; ++i) {
        BaseElement* button = debugButtons[i];
        if (!button)
            continue;
        // Bit i stands for solution i. A value of 5 leaves buttons 0 and 2 white and touchable and
        // turns button 1 red and untouchable.
        const bool has = (solutions & (1u << i)) != 0;
        button->color = has ? RGBAColor{1, 1, 1, 1} : RGBAColor{1, 0, 0, 1};
        setTouchable(button, has);
    }
}

void GameHud::onLevelStart()
{
    // drawLayers skips the overlay once this is false, so a dim left from before is gone at once.
    // With a pointer target still set it stays.
    if (!pointerTarget)
        overlayShown = false;
    fruitText->setString(ZString::createWithUtf8(""));
    // The reset goes first because both the touch flags and the caption's height are worked out
    // from the list's state.
    powerList->reset();
    refreshButtons();
    buildLevelCaption();
    for (BaseElement* slot : starSlots)
        static_cast<FlashAnimation*>(slot)->showTimelineStart(kStarTimeline);
}

void GameHud::setGameMode(int32_t mode)
{
    gameMode = mode;
    powerList->setGameMode(mode);
    const LevelChallenge& challenge = GameState::instance()->currentChallenge();
    // Mode 1 shows the fruit count at the top left and mode 2 the timer at the top centre. A timer
    // of -1 means no limit, and then the box is hidden.
    if (mode == 1) {
        challengeBox->setEnabled(true);
        clockIcon->setEnabled(false);
        timerHolder->setEnabled(false);
        fruitIcon->setEnabled(true);
        fruitHolder->setEnabled(true);
        challengeBox->setAnchors(kTopLeft, kTopLeft);
        const Vector at = Image::getQuadOffset(IMG_COUNTER_M_fruit_marker);
        attachAt(challengeBox, at.x, at.y, kTopLeft);
        challengeBox->setScale(1.15f, 1.0f);
        challengeBox->setRotationCenter(challengeBox->width / 2.0f, 0.0f);
        challengeBox->passTransformationsToChildren = false;
    } else if (mode == 2 && challenge.getTimer() != -1) {
        challengeBox->setEnabled(true);
        clockIcon->setEnabled(true);
        timerHolder->setEnabled(true);
        fruitIcon->setEnabled(false);
        fruitHolder->setEnabled(false);
        // The forced refresh writes the time although the clock is not running yet, so the box
        // does not appear with an old text.
        refreshTimer(true);
        challengeBox->setAnchors(HCENTER | TOP, HCENTER | TOP);
        attachAt(challengeBox, 0.0f, 0.0f, TOP);
        challengeBox->setScale(1.0f, 1.0f);
    } else {
        challengeBox->setEnabled(false);
    }
}

void GameHud::onStarCollected(int32_t stars)
{
    // `stars` is the number collected so far, not an index: the second star plays slot 1. Other
    // numbers are ignored.
    if (stars >= 1 && stars <= 3)
        starSlots[stars - 1]->playTimeline(kStarTimeline);
}

void GameHud::onCloverCollected()
{
    if (cloverSlot)
        cloverSlot->playTimeline(kCloverTimeline);
}

void GameHud::onFruitsChanged(int32_t count)
{
    const int32_t goal = GameState::instance()->currentChallenge().minFruits;
    fruitText->setString(ZString::format("%1/%2", count, goal));
    // The test is for equality, so the pulse plays on reaching the goal and not for fruit beyond
    // it. With a goal of 10, 10/10 pulses and 11/10 is only shown.
    if (count == goal)
        fruitText->playTimeline(kPulse);
}

void GameHud::refreshTimer(bool force)
{
    if (!timerRunning && !force)
        return;
    const int32_t limit = GameState::instance()->currentChallenge().getTimer();
    if (limit == -1)
        return;
    const float elapsed = scene ? scene->getTime() : 0.0f;
    // Rounding up keeps a started second on display: a limit of 30 with 4.2 s gone leaves 25.8 and
    // shows 0:26. 0:00 appears only when the whole limit has passed.
    const int32_t remaining = static_cast<int32_t>(std::ceil(static_cast<float>(limit) - elapsed));
    const int32_t shown = std::max(remaining, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", shown / 60, shown % 60);
    timerText->setString(ZString::createWithUtf8(text));
    // The flag limits this to one pulse per start, as the test stays true in the frames that
    // follow.
    if (remaining <= 0 && !timerPulsePlayed) {
        timerPulsePlayed = true;
        timerText->playTimeline(kPulse);
    }
}

void GameHud::startTimer()
{
    // The flag has to be set before the refresh, which returns at once for a stopped timer unless
    // it is forced.
    timerRunning = true;
    timerPulsePlayed = false;
    refreshTimer(false);
    if (GameState::instance()->currentChallenge().getTimer() != -1) {
        timerText->visible = true;
        timerText->playTimeline(kPulse);
    }
}

void GameHud::stopTimer()
{
    // The text keeps its last time; refreshTimerOnce can still bring it up to date.
    timerRunning = false;
}

void GameHud::refreshTimerOnce()
{
    refreshTimer(true);
}

void GameHud::dimButtons(std::initializer_list<BaseElement*> buttons, bool dim)
{
    for (BaseElement* button : buttons) {
        if (!button)
            continue;
        // Dimming applies to any button given, but brightening leaves out hidden ones and those
        // with an alpha of 0. A button that has been faded out is thus not made visible by the end
        // of a lock.
        if (dim)
            button->color = {1.0f, 1.0f, 1.0f, 0.5f};
        else if (button->visible && button->color.a > 0.0f)
            button->color = {1.0f, 1.0f, 1.0f, 1.0f};
    }
}

void GameHud::setPowerUpState(bool bounce, bool active)
{
    powerList->setBouncing(bounce);
    powerUpActive = active;
    dimButtons({restartButton, pauseButton, powerList->getButton(ID_STORE), powerList->getExpandButton(),
                powerList->getButton(ID_HINT)},
               active);
    // This comes last because the touch flags depend on the value of powerUpActive set above.
    refreshButtons();
}

void GameHud::setStoreTutorialLock(bool lock)
{
    storeTutorialLock = lock;
    // The store button is left out of the list: it is the one the lock points at. Unlocking also
    // clears a target that was set through setPointerTarget.
    dimButtons({restartButton, pauseButton, powerList->getButton(ID_BALLOONS), powerList->getButton(ID_BOMBS),
                powerList->getButton(ID_TELEPORTS), powerList->getButton(ID_HINT), powerList->getExpandButton()},
               lock);
    // the pointer comes and goes without the overlay's fades
    pointerTarget = lock ? powerList->getButton(ID_STORE) : nullptr;
    if (pointerTarget) {
        pointer->stopActiveTimelines();
        static_cast<FlashAnimation*>(pointer)->showTimelineStart(0);
    }
    refreshButtons();
}

void GameHud::setPointerTarget(int32_t kind, bool dismissOnTap)
{
    switch (kind) {
    case POINTER_NONE:
        pointerTarget = nullptr;
        break;
    case POINTER_STORE:
        pointerTarget = powerList->getButton(ID_STORE);
        break;
    case POINTER_BALLOONS:
        pointerTarget = powerList->getButton(ID_BALLOONS);
        break;
    case POINTER_HINT:
        pointerTarget = powerList->getButton(ID_HINT);
        break;
    // An unknown kind changes nothing, neither the target nor the tap setting.
    default:
        return;
    }
    pointerDismissOnTap = dismissOnTap;
    updatePointer();
}

void GameHud::updatePointer()
{
    if (pointerTarget) {
        pointer->stopActiveTimelines();
        static_cast<FlashAnimation*>(pointer)->showTimelineStart(0);
        if (!overlayShown)
            showOverlay();
    } else if (overlayShown) {
        // overlayShown stays true during the fade, or drawLayers would drop the overlay at once.
        // timelineFinished clears it at the end.
        overlay->playTimeline(1);
    }
    refreshButtons();
}

void GameHud::showOverlay()
{
    if (overlayShown)
        return;
    overlayShown = true;
    overlay->visible = true;
    overlay->playTimeline(0);
}

void GameHud::expandPowerList()
{
    const int32_t state = powerList->getState();
    if (state != PowerList::STATE_EXPANDING && state != PowerList::STATE_EXPANDED)
        powerList->expand();
}

bool GameHud::isPowerListOpen() const
{
    const int32_t state = powerList->getState();
    // A list that is still expanding counts as open.
    return state == PowerList::STATE_EXPANDING || state == PowerList::STATE_EXPANDED;
}

void GameHud::selectPowerUp(int32_t buttonId)
{
    powerList->selectPowerUp(buttonId);
}

void GameHud::deselectPowerUp()
{
    powerList->deselectPowerUp(true, true);
}

void GameHud::setHintsAvailable(bool available)
{
    powerList->setHintsAvailable(available);
    refreshButtons();
}

void GameHud::playHintAnimation()
{
    powerList->playHintAnimation();
}

void GameHud::setEnabled(bool enabled)
{
    // The challenge box, the level caption, the overlay and the pointer are not touched here and
    // keep their own state.
    powerList->setButtonsVisible(enabled);
    pauseButton->setEnabled(enabled);
    restartButton->setEnabled(enabled);
    for (BaseElement* slot : starSlots)
        slot->setEnabled(enabled);
    for (BaseElement* button : debugButtons) {
        if (button)
            button->setEnabled(enabled);
    }
}

void GameHud::sendEvent(int32_t eventId, bool allowed)
{
    if (!allowed || !delegate)
        return;
    // Using an item ends the pointer's hint. The target is cleared before the delegate hears of
    // the event, so a new one set in that call is not wiped afterwards. The test relies on the use
    // events having consecutive ids.
    if (eventId >= USE_HINT && eventId <= USE_BOMBS && pointerTarget) {
        pointerDismissOnTap = false;
        pointerTarget = nullptr;
        updatePointer();
    }
    delegate->onHudEvent(eventId);
}

void GameHud::postBoostersLack(int32_t buttonId)
{
    NX3::getEventBus()->post(
        Events::BoostersLack{rowItem(buttonId).boosterType, getCurrentPack(), getCurrentLevel(), gameMode});
}

void GameHud::pressPowerUp(int32_t buttonId)
{
    if (ownsItem(buttonId)) {
        powerList->selectPowerUp(buttonId);
        // The button's id is passed on as the event id, so the two enums have to agree for these
        // buttons.
        sendEvent(buttonId, !storeTutorialLock);
        return;
    }
    // The lack goes out on the event bus in any case, while the event for the delegate below also
    // depends on isFree.
    postBoostersLack(buttonId);
    sendEvent(rowItem(buttonId).lackEvent, isFree());
}

void GameHud::pressHint()
{
    const int32_t pack = getCurrentPack();
    const int32_t level = getCurrentLevel();
    // A hint already used on this level in this mode can be opened again without one in stock.
    // Negative pack or level numbers are sorted out before the lookup.
    const bool paid = pack >= 0 && level >= 0 && isHintUsed(pack, level, gameMode);
    if (!powerUpActive && (ownsItem(USE_HINT) || paid)) {
        sendEvent(USE_HINT, isFree());
        return;
    }
    postBoostersLack(USE_HINT);
    sendEvent(LACK_HINTS, isFree());
}

void GameHud::onButtonPressed(int32_t buttonId)
{
    // The answer is taken before the branches change the power list, so the event is judged by the
    // state at the time of the press.
    const bool free = isFree();
    if (buttonId == ID_EXPAND) {
        if (powerUpActive)
            return;
        powerList->toggle();
        sendEvent(EXPAND_TOGGLED, free);
    } else if (buttonId >= ID_HINT && buttonId <= ID_BOMBS && powerList->isSelected()) {
        if (!powerUpActive && powerList->getState() == PowerList::STATE_COLLAPSED) {
            powerList->deselectPowerUp(true, true);
            sendEvent(CANCEL_POWER_UP, true);
        }
    } else if (buttonId == ID_BALLOONS || buttonId == ID_TELEPORTS || buttonId == ID_BOMBS) {
        pressPowerUp(buttonId);
    } else if (buttonId == ID_HINT) {
        pressHint();
    } else if (buttonId == ID_STORE) {
        sendEvent(STORE, !powerUpActive);
    } else if (buttonId == ID_CANCEL) {
        if (powerUpActive)
            return;
        powerList->deselectPowerUp(true, true);
        sendEvent(CANCEL_POWER_UP, free);
    } else {
        // Other ids, such as pause, restart and the debug buttons, go to the delegate unchanged.
        sendEvent(buttonId, free);
    }
}

void GameHud::refreshButtons()
{
    const bool unlocked = isFree();
    setTouchable(pauseButton, !pointerTarget && unlocked);
    setTouchable(restartButton, !pointerTarget && unlocked);

    AnimatedButtonEx* hint = powerList->getButton(ID_HINT);
    AnimatedButtonEx* balloons = powerList->getButton(ID_BALLOONS);
    AnimatedButtonEx* teleports = powerList->getButton(ID_TELEPORTS);
    AnimatedButtonEx* bombs = powerList->getButton(ID_BOMBS);
    AnimatedButtonEx* store = powerList->getButton(ID_STORE);
    BaseElement* expand = powerList->getExpandButton();
    // The hint needs both its button in the list and hints available for the level.
    const bool hasHint = hint && powerList->areHintsAvailable();
    switch (powerList->getState()) {
    case PowerList::STATE_COLLAPSED:
        setTouchable(store, false);
        setTouchable(expand, unlocked);
        if (powerList->isSelected()) {
            setTouchable(balloons, powerList->getSelectedId() == ID_BALLOONS);
            setTouchable(teleports, true);
            setTouchable(bombs, true);
            setTouchable(hint, false);
        } else {
            setTouchable(hint, hasHint);
            // With nothing selected a collapsed list offers one item at most: the hint, or the
            // balloons when the list has no hint button.
            setTouchable(balloons, !hint);
            setTouchable(teleports, false);
            setTouchable(bombs, false);
        }
        break;
    case PowerList::STATE_EXPANDED:
        if (pointerTarget) {
            pointer->playTimeline(0);
            // While the pointer is up, its target is the only button of the list that can be
            // pressed.
            for (const auto& [id, button] : powerList->getButtons())
                setTouchable(button, button == pointerTarget);
        } else {
            setTouchable(store, !powerUpActive);
            setTouchable(teleports, !storeTutorialLock);
            setTouchable(bombs, !storeTutorialLock);
            setTouchable(balloons, !storeTutorialLock);
            setTouchable(hint, hasHint && unlocked);
            setTouchable(expand, unlocked);
        }
        break;
    // In any other state, such as while the list expands, its buttons take no touches.
    default:
        for (const auto& [id, button] : powerList->getButtons())
            setTouchable(button, false);
        break;
    }
}

bool GameHud::onOverlayTouched()
{
    // Only a pointer set with dismissOnTap goes away on a tap. The result is true just when this
    // tap removed it.
    if (!pointerDismissOnTap || !pointerTarget)
        return false;
    pointerTarget = nullptr;
    updatePointer();
    return true;
}

void GameHud::timelineFinished(Timeline* timeline)
{
    if (timeline->element == pointer) {
        // Playing the timeline again at its end makes the pointer loop.
        pointer->playTimeline(0);
    } else if (timeline->element == overlay && overlay->getTimelineIndex(timeline) == 1) {
        overlayShown = false;
        overlay->visible = false;
    }
}

void GameHud::update(float delta)
{
    // Long frames are dropped so that animations do not jump after a stall. The timer loses
    // nothing by this, as it reads the scene's time and not these steps.
    if (delta >= kSkippedFrame)
        return;
    const float step = std::min(delta, kLongestStep);
    BaseElement::update(step);
    pointer->update(step);
    refreshTimer(false);
    // The target is a button of the power list, so a collapsed list is opened for it, and opened
    // again if it closes while the target is set.
    if (pointerTarget && powerList->getState() == PowerList::STATE_COLLAPSED)
        powerList->expand();
    // The touch flags are worked out again only when the list's state or selection differs from
    // the last one recorded here.
    if (powerList->getState() != powerList->shownState || powerList->isSelected() != powerList->shownSelected) {
        refreshButtons();
        powerList->shownState = powerList->getState();
        powerList->shownSelected = powerList->isSelected();
    }
}

void GameHud::draw()
{
    preDraw();
    TransformStack& stack = TransformStack::instance;
    // The transform is restored and the colour popped once each, before or after the layers
    // depending on the flags. Doing either twice or not at all would upset the stack for what is
    // drawn next.
    if (!passTransformationsToChildren)
        restoreTransform();
    if (!passColorToChildren)
        stack.popColor();
    drawLayers();
    if (passTransformationsToChildren)
        restoreTransform();
    if (passColorToChildren)
        stack.popColor();
}

// The order of the calls is the stacking order, from the pause button at the bottom to the level
// caption on top.
void GameHud::drawLayers()
{
    drawIfVisible(pauseButton);
    drawIfVisible(restartButton);
    drawIfVisible(powerList->getTray());
    if (gameMode != 1) {
        for (BaseElement* slot : starSlots)
            drawIfVisible(slot);
    }
    if (overlayShown)
        drawIfVisible(overlay);
    // the bodies first, then every badge above every button
    AnimatedButtonEx* hint = powerList->getButton(ID_HINT);
    for (const auto& [id, button] : powerList->getButtons()) {
        if (!button->visible)
            continue;
        // These two have no badge layer to lift, so they are drawn whole here and skipped in the
        // second pass.
        if (id == ID_EXPAND || id == ID_STORE)
            button->draw();
        else
            drawWithLayersHidden(button, {4});
    }
    for (const auto& [id, button] : powerList->getButtons()) {
        if (!button->visible || id == ID_EXPAND || id == ID_STORE)
            continue;
        // Layer 4, held back in the first pass, is what this pass adds. For the hint button layer
        // 3 is drawn once more as well, so it too ends up above the other buttons.
        if (button == hint)
            drawWithLayersHidden(button, {0, 1, 2, 5});
        else
            drawWithLayersHidden(button, {0, 1, 2, 3, 5});
    }
    drawIfVisible(challengeBox);
    if (pointerTarget) {
        // The place is read from the target in each frame, so the pointer follows a button that
        // moves. A button drawn at x 100 and 80 wide puts it at 140.
        pointer->setPosition(pointerTarget->drawX + pointerTarget->width / 2.0f,
                             pointerTarget->drawY + pointerTarget->height / 2.0f);
        pointer->draw();
    }
    drawIfVisible(debugLabel);
    for (BaseElement* button : debugButtons)
        drawIfVisible(button);
    drawIfVisible(levelCaption);
}
