/*
 * Runs the menu character: it answers gestures with animations and sounds, varies its idling and
 * hints at gestures the player has not made yet. The recognizer reports to onGesture and
 * onGestureHeld, where a table row picks the timeline, the sound and the tutorial entry to mark as
 * done. When a character timeline ends, timelineFinished chooses the next one. A countdown in
 * update, restarted by gestures and by the end of a hint, brings up the first hint whose entry is
 * not done. The character and the hint play shared loaded trees, so dealloc has to detach itself
 * from them.
 */
#include "game/menus/InteractiveGubbo.h"

#include "game/economy/InAppProducts.h"
#include "game/effects/AppearanceElement.h"
#include "game/effects/HatParts.h"
#include "game/menus/MenuScreens.h"
#include "game/shell/GameRandom.h"
#include "game/shell/HatEvents.h"
#include "game/store/StoreHelper.h"
#include "game/widgets/screen/PromoBanner.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ElementFactoryHooks.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"

namespace {

constexpr const char* kTag = "Menu";
constexpr float kDesignWidth = 640.0f;
constexpr float kDesignHeight = 960.0f;
constexpr float kAppearanceSize = 100.0f;
constexpr float kHintFade = 0.4f;
constexpr float kGreetingSoundDelay = 0.4f;
/// The idle timer's value while a hint plays: the hint's own end restarts it.
constexpr float kIdleParked = 100.0f;
constexpr int32_t kGreetingSoundTimeline = 0;
constexpr int32_t kCheerTimeline = 1;
constexpr int32_t kHintFadeTimeline = 0;
/// The idle variation's draw: 0 looks around, 1 to 9 watch the butterfly when one comes, 10 stays idle.
constexpr uint32_t kIdleDraws = 11;
constexpr uint32_t kLastButterflyDraw = 9;

/// The zones of the gesture area, with the animation, sound and tutorial entry of a tap on each.
struct ZoneTap {
    ResourceId quad;
    int32_t animation = 0;
    int64_t sound = 0;
    int32_t entry = 0;
};

// The row number is the zone id: addRecognizer numbers its zones by it, and onGesture looks the
// row up with the id it gets back. The two stay in step only while both use this table.
const ZoneTap* zoneTaps()
{
    static const ZoneTap taps[] = {
        {IMG_MAIN_MENU_BUTTONS_M_pipka, InteractiveGubbo::Head, SND_MAIN_MENU_GUBBO_PIPKA, 5},
        {IMG_MAIN_MENU_BUTTONS_M_blink, InteractiveGubbo::Wink, SND_MAIN_MENU_GUBBO_BLINK, 6},
        {IMG_MAIN_MENU_BUTTONS_M_lick, InteractiveGubbo::Lick, SND_MAIN_MENU_GUBBO_LICK, 3},
        {IMG_MAIN_MENU_BUTTONS_M_arms_swipe, InteractiveGubbo::Arms, SND_MAIN_MENU_GUBBO_ARMSWIPE, 2},
    };
    return taps;
}

/// Swipes up, down, left and right.
const ZoneTap* swipes()
{
    // The row number is the swipe's direction. Swipes belong to no zone, so their quad stays
    // empty.
    static const ZoneTap moves[] = {
        {ResourceId(), InteractiveGubbo::Jump, SND_MAIN_MENU_GUBBO_JUMP, 0},
        {ResourceId(), InteractiveGubbo::UpsideDown, SND_MAIN_MENU_GUBBO_UPSIDEDOWN, 1},
        {ResourceId(), InteractiveGubbo::TwistLeft, SND_MAIN_MENU_GUBBO_SWIPE, 7},
        {ResourceId(), InteractiveGubbo::TwistRight, SND_MAIN_MENU_GUBBO_SWIPE, 8},
    };
    return moves;
}

// The tutorial row of the slow gesture, which has no ZoneTap row to name it.
constexpr int32_t kPurrEntry = 4;

bool preference(const char* key)
{
    // Without Preferences the answer is false, so every hint counts as not done yet.
    return Preferences::instance && Preferences::instance->getBooleanForKey(ZString::createWithUtf8(key), false);
}

void setPreference(const char* key)
{
    // Entries are only ever set to true here; nothing in this code clears them.
    if (Preferences::instance)
        Preferences::instance->setBooleanForKey(true, ZString::createWithUtf8(key), true);
}

Timeline* callbackTimeline(float delay, const std::function<void()>& callback)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    timeline->addKeyFrame(KeyFrame::makeCallbacks(nullptr, nullptr, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    // The callback is copied into the key frame. The callers pass temporaries, so a captured
    // reference would dangle by the time it is called.
    timeline->addKeyFrame(KeyFrame::makeCallbacks(nullptr, [callback](float) { callback(); }, 1.0f,
                                                  KeyFrame::FRAME_TRANSITION_LINEAR, delay));
    return timeline;
}

int32_t playingTimelineOf(BaseElement* element, int32_t count)
{
    // A null element skips the loop and gives −1; if several timelines play, the lowest index is
    // returned.
    for (int32_t i = 0; element && i < count; ++i)
        if (element->isTimelinePlaying(i))
            return i;
    return -1;
}

/// The loaded element file itself, not a copy: the menu's character and hint are the only users of their files,
/// so they play the loaded trees.
FlashAnimation* sharedAnimation(int64_t resource)
{
    // Null when the file is not loaded or its root is of another type; the callers then put an
    // empty element in its place.
    return dynamic_cast<FlashAnimation*>(ElementFactoryHooks::findLoadedElement(resource));
}

} // namespace

// The row index is the entry number used by the tap and swipe tables, and update offers hints in
// row order. Moving a row therefore changes both the order of the hints and which gesture marks
// which entry as done.
const GestureTutorialEntry* InteractiveGubbo::gestureTutorialTable()
{
    static const GestureTutorialEntry table[kEntryCount] = {
        {0, "TUTORIAL_SWIPE_UP_ACTION_DONE", "swipe_up", 0},
        {1, "TUTORIAL_SWIPE_DOWN_ACTION_DONE", "swipe_down", 1},
        {2, "TUTORIAL_TAP_ARMS_ACTION_DONE", "tap_arms", 2},
        {3, "TUTORIAL_TAP_LICK_ACTION_DONE", "tap_lick", 4},
        {4, "TUTORIAL_SWIPE_MUR_ACTION_DONE", "swipe_mur", 3},
        {5, "TUTORIAL_TAP_PIPKA_ACTION_DONE", "tap_pipka", 5},
        {6, "TUTORIAL_TAP_BLINK_ACTION_DONE", "tap_blink", 6},
        {7, "TUTORIAL_SWIPE_LEFT_ACTION_DONE", "swipe_left", 7},
        {8, "TUTORIAL_SWIPE_RIGHT_ACTION_DONE", "swipe_right", 8},
    };
    return table;
}

InteractiveGubbo* InteractiveGubbo::create(InteractiveGubboDelegate* delegate, bool greet)
{
    auto* gubbo = new InteractiveGubbo();
    gubbo->autorelease();
    return gubbo->initWith(delegate, greet);
}

InteractiveGubbo* InteractiveGubbo::initWith(InteractiveGubboDelegate* newDelegate, bool greet)
{
    BaseElement::init();
    delegate = newDelegate;
    // Both timed callbacks are timelines of this element, not of the character, so stopping the
    // character's animations does not cancel them.
    addTimelineWithIndex(callbackTimeline(kGreetingSoundDelay, [this] { playSound(SND_MAIN_MENU_GUBBO_HELLO); }),
                         kGreetingSoundTimeline);
    addTimelineWithIndex(callbackTimeline(kCheerSeconds,
                                          [this] {
                                              if (delegate)
                                                  delegate->onPlayConfirmed();
                                          }),
                         kCheerTimeline);
    setSize(kDesignWidth, kDesignHeight);
    setAnchors(MenuScreens::kTopLeft, MenuScreens::kTopLeft);

    auto* animation = sharedAnimation(FL_MENU_GUBBO);
    // An empty element stands in for a missing animation, so the rest of the code can use the
    // character without null checks.
    character = animation ? static_cast<BaseElement*>(animation) : BaseElement::create();
    character->setAnchors(CENTER, MenuScreens::kTopLeft);
    const Vector at = Image::getQuadCenter(IMG_MAIN_MENU_BUTTONS_M_gubbo);
    character->setPosition(at.x, at.y);
    if (animation)
        animation->setTimelinesDelegate(this);
    // The greeting falls back to idling through timelineFinished; its sound follows the
    // animation's start by 0.4 seconds.
    if (greet) {
        character->playTimeline(Greeting);
        playTimeline(kGreetingSoundTimeline);
    } else {
        character->playTimeline(Idle);
    }

    appearance = mok2::visuals::AppearanceElement::create();
    appearance->setSize(kAppearanceSize, kAppearanceSize);
    appearance->setAnchors(CENTER, MenuScreens::kTopLeft);
    appearance->setPosition(at.x, at.y);
    // Added before the character, so the effect is drawn behind it.
    addChild(appearance);
    // Passes the effect's own event on to the application's bus. The subscription is kept in a
    // member so that it lasts as long as the character.
    appearanceSubscription = appearance->getEventBus().subscribeVoid<mok2::visuals::events::BecameVisible>(
        [](const mok2::visuals::events::BecameVisible&) {
            if (auto bus = NX3::getEventBus())
                bus->post(mok2::hats::events::Shown{});
        });
    // Must come after the character and the appearance exist: putOnHat fills the character's slots
    // and restarts the effect.
    putOnHat(StoreHelper::getSelectedHat());
    addChild(character);
    addRecognizer();
    addHint();
    purrReleasePending = false;
    idleTimer = kIdleSeconds;
    return this;
}

void InteractiveGubbo::addRecognizer()
{
    recognizer = GestureRecognizerElement::create();
    const Vector area = Image::getQuadSize(IMG_MAIN_MENU_BUTTONS_M_swipe);
    const Vector origin = Image::getQuadOffset(IMG_MAIN_MENU_BUTTONS_M_swipe);
    recognizer->setSize(area.x, area.y);
    recognizer->setAnchors(MenuScreens::kTopLeft, MenuScreens::kTopLeft);
    recognizer->setPosition(origin.x, origin.y);
    recognizer->delegate = this;
    for (int32_t zone = 0; zone < 4; ++zone) {
        GestureSpecialZone* special = GestureSpecialZone::create();
        special->zoneId = zone;
        const ResourceId quad = zoneTaps()[zone].quad;
        const Vector size = Image::getQuadSize(quad);
        // The zones are children of the recognizer, so their centres are taken relative to the
        // swipe area and not to the screen.
        const Vector centre = Image::getRelativeQuadCenter(IMG_MAIN_MENU_BUTTONS_M_swipe, quad);
        special->setSize(size.x, size.y);
        special->setAnchors(CENTER, MenuScreens::kTopLeft);
        special->setPosition(centre.x, centre.y);
        recognizer->addSpecialZone(special);
    }
    addChild(recognizer);
}

void InteractiveGubbo::addHint()
{
    hintContainer = BaseElement::create();
    hintContainer->setAnchors(MenuScreens::kTopLeft, MenuScreens::kTopLeft);
    const Vector origin = Image::getQuadOffset(IMG_MAIN_MENU_BUTTONS_M_swipe);
    hintContainer->setPosition(origin.x, origin.y);
    // The fade changes only the container's colour; without this the hint inside would not fade
    // with it.
    hintContainer->passColorToChildren = true;
    Timeline* fade = Timeline::createWithMaxKeyFrames(2);
    fade->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 1, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    // The fade leaves the alpha at 0, which hideHint reads as already hidden and update undoes for
    // the next hint.
    fade->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 0, KeyFrame::FRAME_TRANSITION_LINEAR, kHintFade));
    hintContainer->addTimelineWithIndex(fade, kHintFadeTimeline);
    auto* animation = sharedAnimation(FL_MENU_TUTOR);
    hint = animation ? static_cast<BaseElement*>(animation) : BaseElement::create();
    if (animation)
        animation->setTimelinesDelegate(this);
    hint->setAnchors(CENTER, CENTER);
    // nothing shows before the first hint
    hint->visible = false;
    hintContainer->addChild(hint);
    const Vector area = Image::getQuadSize(IMG_MAIN_MENU_BUTTONS_M_swipe);
    hintContainer->setSize(area.x, area.y);
    addChild(hintContainer);
}

// A shared tree is detached only if its first timeline still reports here. If another character
// has already taken the tree over, its delegate is left alone.
void InteractiveGubbo::dealloc()
{
    // the loaded files outlive the character: their timelines must not report to it any more
    for (BaseElement* shared : {character, hint})
        if (auto* animation = dynamic_cast<FlashAnimation*>(shared))
            if (animation->getTimeline(0) && animation->getTimeline(0)->delegate == this)
                animation->setTimelinesDelegate(nullptr);
    appearanceSubscription = NX3::Subscription();
    BaseElement::dealloc();
}

void InteractiveGubbo::update(float delta)
{
    idleTimer -= delta;
    if (idleTimer < 0.0f) {
        // Parking the timer keeps a second hint from starting over the first. When every entry is
        // done, nothing is shown and the countdown just runs again from 100.
        idleTimer = kIdleParked;
        for (int32_t i = 0; i < kEntryCount; ++i) {
            const GestureTutorialEntry& entry = gestureTutorialTable()[i];
            if (preference(entry.preferenceKey))
                continue;
            // Brings back the alpha that an earlier fade took to 0.
            hintContainer->color = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
            hint->visible = true;
            NX3::log(NX3::LogLevel::Debug, kTag, "Hint: %1", entry.name);
            hint->playTimeline(entry.hintTimeline);
            break;
        }
    }
    BaseElement::update(delta);
}

void InteractiveGubbo::onGestureHeld(int32_t)
{
    character->stopActiveTimelines();
    // Holding starts a chain that timelineFinished carries on: PurrStart, then PurrLoop again and
    // again until a slow gesture is reported, then PurrEnd.
    character->playTimeline(PurrStart);
    idleTimer = kIdleSeconds;
    hideHint();
}

void InteractiveGubbo::onGesture(int32_t kind, int32_t direction, int32_t zoneId)
{
    // A tap outside the four zones animates nothing, but it still reaches the delegate, restarts
    // the idle countdown and hides the hint.
    if (kind == Gesture::Tap && zoneId >= 0 && zoneId < 4) {
        const ZoneTap& tap = zoneTaps()[zoneId];
        animate(tap.animation, tap.sound, tap.entry);
    } else if (kind == Gesture::Slow) {
        // The release is only noted: the purr loop in progress plays to its end before PurrEnd
        // follows.
        purrReleasePending = true;
        setPreference(gestureTutorialTable()[kPurrEntry].preferenceKey);
    } else if (kind == Gesture::Swipe && direction >= 0 && direction < 4) {
        const ZoneTap& swipe = swipes()[direction];
        animate(swipe.animation, swipe.sound, swipe.entry);
    }
    NX3::log(NX3::LogLevel::Info, kTag, "Gesture: kind %1, direction %2, zone %3", kind, direction, zoneId);
    if (delegate)
        delegate->onCharacterGesture();
    idleTimer = kIdleSeconds;
    hideHint();
}

void InteractiveGubbo::animate(int32_t timeline, int64_t sound, int32_t entry)
{
    // Once marked, the entry is skipped by update, so its hint does not come up again.
    setPreference(gestureTutorialTable()[entry].preferenceKey);
    playAnimation(timeline);
    playSound(sound);
}

void InteractiveGubbo::hideHint()
{
    // The fade begins at full alpha, so restarting it while it runs, or after it has ended, would
    // make the hint flash up again.
    if (!hintContainer->isTimelinePlaying(kHintFadeTimeline) && hintContainer->color.a != 0.0f)
        hintContainer->playTimeline(kHintFadeTimeline);
}

void InteractiveGubbo::timelineFinished(Timeline* timeline)
{
    // Character and hint report to the same method; an index below 0 means the timeline is not
    // that element's. The end of a hint replaces the parked timer value with the normal wait.
    if (hint->getTimelineIndex(timeline) >= 0) {
        idleTimer = kIdleSeconds;
        return;
    }
    const int32_t finished = character->getTimelineIndex(timeline);
    if (finished < 0)
        return;
    character->stopActiveTimelines();
    switch (finished) {
    case PurrStart:
        character->playTimeline(PurrLoop);
        playSound(SND_MAIN_MENU_GUBBO_MUR);
        break;
    case PurrLoop:
        // If the release came during this loop, the purr ends now; otherwise the loop and its
        // sound start over.
        if (purrReleasePending) {
            character->playTimeline(PurrEnd);
            purrReleasePending = false;
        } else {
            character->playTimeline(PurrLoop);
            playSound(SND_MAIN_MENU_GUBBO_MUR);
            // Each further loop restarts the countdown, so that no hint comes up during a long
            // purr.
            idleTimer = kIdleSeconds;
        }
        break;
    case Idle:
        playIdleVariation();
        break;
    // One-off animations such as the greeting, the cheer, the gesture answers and PurrEnd all lead
    // back to idling.
    default:
        character->playTimeline(Idle);
        break;
    }
}

void InteractiveGubbo::playIdleVariation()
{
    // Of the 11 equally likely draws, one looks around, nine try the butterfly and one stays idle.
    // Without a banner, or when it has no butterfly to give, those nine idle too. The banner is
    // asked last, because toggling acts on it.
    const uint32_t draw = GameRandom::below(kIdleDraws);
    if (draw == 0) {
        character->playTimeline(LookAround);
        playSound(SND_MAIN_MENU_GUBBO_LOOK);
    } else if (draw <= kLastButterflyDraw && promoBanner && promoBanner->toggleButterfly()) {
        character->playTimeline(Butterfly);
        playSound(SND_MAIN_MENU_GUBBO_BTTRFL);
    } else {
        character->playTimeline(Idle);
    }
}

void InteractiveGubbo::playSound(int64_t sound)
{
    SoundMgr* sounds = SoundMgr::instance();
    if (!sounds)
        return;
    // One sound at a time: the last one started here is cut off before the next begins. A negative
    // value means that none has been played.
    if (currentSound >= 0)
        sounds->stop(currentSound);
    sounds->play(sound);
    currentSound = sound;
}

void InteractiveGubbo::cheerUp()
{
    playAnimation(Cheer);
    playSound(SND_MAIN_MENU_GUBBO_START);
    // The delegate hears of the confirmed play when this delay ends, not when the animation does,
    // so a gesture that interrupts the cheer does not cancel it.
    playTimeline(kCheerTimeline);
}

void InteractiveGubbo::putOnHat(ZString* hatId)
{
    static const struct {
        const char* slot = nullptr;
        int32_t part = 0;
    } slots[] = {{"hat_front_top", 6}, {"hat_front", 5}, {"hat_back", 7}};
    // A null id counts as no hat: the negative art value makes the loop below empty the slots and
    // add nothing.
    const int64_t art = hatId ? InAppProducts::getProductResourceId(hatId) : -1;
    for (const auto& slot : slots) {
        BaseElement* holder = character->getChildWithName(ZString::createWithUtf8(slot.slot));
        if (!holder)
            continue;
        // The old part goes first, also when no new one follows, so hats never pile up in a slot.
        holder->removeAllChildren();
        // Keeps the slot's own colour from tinting the hat.
        holder->passColorToChildren = false;
        if (art < 0)
            continue;
        if (BaseElement* part = createHatPart(art, slot.part))
            holder->addChild(part);
    }
    // Restarted on every call, including the one that takes the hat off.
    appearance->restart();
}

void InteractiveGubbo::playAnimation(int32_t timeline)
{
    character->stopActiveTimelines();
    character->playTimeline(timeline);
}

void InteractiveGubbo::resetToIdle()
{
    character->stopActiveTimelines();
    character->playTimeline(Idle);
    // Also cancels a greeting sound that is still waiting, which would otherwise be heard over the
    // idle animation.
    stopTimeline(kGreetingSoundTimeline);
}

void InteractiveGubbo::setHintVisible(bool visible)
{
    // Lasts only until the next hint, since update makes the hint visible again.
    hint->visible = visible;
}

int32_t InteractiveGubbo::playingHint() const
{
    return playingTimelineOf(hint, kEntryCount);
}

int32_t InteractiveGubbo::playingAnimation() const
{
    // Looks at timelines 0 to Greeting; one with a higher index would be reported as −1.
    return playingTimelineOf(character, Greeting + 1);
}
