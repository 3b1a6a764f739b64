/*
 * Plays a full-screen interactive promo as a chain of numbered animation clips, where a finished
 * clip or a touch starts the next. A first viewing runs 6, 7, loop 8 until a swipe, 9, 10, loop 11
 * until the first button is pressed, 12, and then the final screen with loop 13; later viewings go
 * straight to the final screen. create() only allocates, so init() must run before show(). The
 * view holds its own references to its parts until dealloc(). close() stores the already-shown
 * mark, calls the callback given to show() and restores the music.
 */
#include "game/banners/views/IronfrayCrossPromo.h"

#include "game/elements/TutorialFinger.h"
#include "game/shell/Mok2ResourceMgr.h"
#include "game/shell/SoundScheduler.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/IgnoringRectangleElement.h"
#include "game/shell/MenuStrings.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "nxad/AdsEvents.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Shared.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ExternalLinks.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

#include <initializer_list>
#include <set>
#include <utility>

namespace {

const char kAlreadyShownKey[] = "PREFS_CROSS_PROMO_ALREADY_SHOWN";
// With the hold below, a caption takes 0.4 + 1.0 + 0.4 = 1.8 seconds from the start of its fade in
// to the end of its fade out.
constexpr float kFadeSeconds = 0.4f;
constexpr float kHoldSeconds = 1.0f;
constexpr float kMusicVolume = 0.7f;
constexpr int32_t kCaptionStrings[] = {630, 631, 632};
constexpr int32_t kFirstButtonString = 633;
constexpr int32_t kSecondButtonString = 634;
constexpr int32_t kNoConnectionString = 635;
// Timeline indices on captions and buttons, shared by addFades(), onFinished() and playTimeline().
// Buttons get no HOLD.
enum : int32_t { FADE_IN = 0, HOLD = 1, FADE_OUT = 2 };

ResourceMgr* resources()
{
    NX::Application* application = NX::Application::instance();
    return application ? application->getResourceMgr() : nullptr;
}

void playSound(const char* fileName, int32_t loops)
{
    const int64_t sound = IronfrayCrossPromo::soundByFileName(fileName);
    SoundMgr* sounds = SoundMgr::instance();
    if (sound >= 0 && sounds)
        sounds->play(sound, loops);
}

// Sounds missing from the bundle are left out and the rest keep their delays.
void scheduleSounds(std::initializer_list<std::pair<const char*, float>> entries)
{
    SoundScheduler scheduler;
    for (const auto& [fileName, delay] : entries) {
        const int64_t sound = IronfrayCrossPromo::soundByFileName(fileName);
        if (sound >= 0)
            scheduler.add(ResourceId(sound), delay);
    }
    scheduler.play();
}

Timeline* fade(float fromAlpha, float toAlpha, float seconds)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    // The first frame sits at time 0 and the second after the given seconds, so fade(1, 1, 1.0)
    // changes nothing visible and serves as a pure wait.
    timeline->addKeyFrame(KeyFrame::makeColor(1, 1, 1, fromAlpha, KeyFrame::FRAME_TRANSITION_LINEAR, 0.0f));
    timeline->addKeyFrame(KeyFrame::makeColor(1, 1, 1, toAlpha, KeyFrame::FRAME_TRANSITION_LINEAR, seconds));
    return timeline;
}

/// Fade in (0), hold (1, captions only) and fade out (2), starting transparent.
void addFades(BaseElement* element, bool withHold)
{
    element->color = RGBAColor {1, 1, 1, 0};
    element->addTimelineWithIndex(fade(0, 1, kFadeSeconds), FADE_IN);
    if (withHold)
        element->addTimelineWithIndex(fade(1, 1, kHoldSeconds), HOLD);
    element->addTimelineWithIndex(fade(1, 0, kFadeSeconds), FADE_OUT);
}

// Sets the timeline's single finished callback, replacing an earlier one. A missing element or
// timeline is skipped, so the callback then never runs.
void onFinished(BaseElement* element, int32_t index, std::function<void()> then)
{
    if (Timeline* timeline = element ? element->getTimeline(index) : nullptr)
        timeline->onFinished = [then = std::move(then)](Timeline*) { then(); };
}

void onClick(Button* button, std::function<void()> action)
{
    button->addClickHandler(std::make_shared<std::function<void(Button*)>>([action](Button*) { action(); }));
}

AnimatedButtonEx* createLongButton(int32_t caption, std::function<void()> action)
{
    AnimatedButtonEx* button = createCaptionButtonAlt(menuString(caption), -1, nullptr);
    onClick(button, std::move(action));
    // The button starts transparent and stays so until its FADE_IN is played.
    addFades(button, false);
    button->setAnchorAndParentAnchor(BaseElement::CENTER);
    return button;
}

BaseElement* createText(int32_t caption)
{
    const Vector screen = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN);
    // Text wraps at three quarters of the screen width: 480 on a screen 640 wide.
    BaseElement* text = TextLabelBuilder(menuString(caption)).setMaxSize(Vector {0.75f * screen.x, screen.y}).build();
    addFades(text, true);
    text->setAnchorAndParentAnchor(BaseElement::CENTER);
    return text;
}

// Adds the view's own reference and passes null through, so a factory's result can be wrapped
// directly and tested afterwards. dealloc() gives the reference back.
template <typename T>
T* retained(T* element)
{
    if (element)
        element->retain();
    return element;
}

BaseElement* namedChild(BaseElement* element, const char* name)
{
    return element ? element->getChildWithName(ZString::createWithCString(name)) : nullptr;
}

} // namespace

// Gives a negative value when the sound or the resource manager is missing; callers test for that
// before playing.
int64_t IronfrayCrossPromo::soundByFileName(const std::string& fileName)
{
    // the bundle carries the engine's start under its plain name
    const std::string stored = fileName == "engine_start3.caf" ? "engine_start.caf" : fileName;
    ResourceMgr* manager = resources();
    const int64_t sound = manager ? manager->getResourceIdByName(ZString::createWithStdString(stored)) : -1;
    if (sound < 0) {
        // Kept for the whole process, so each missing name is logged once however often it is
        // asked for.
        static std::set<std::string> reported;
        if (reported.insert(fileName).second)
            NX3::log(NX3::LogLevel::Debug, "IronfrayCrossPromo", "No sound \"%1\" in the bundle.", fileName);
    }
    return sound;
}

// Without preferences this is false, so the whole intro plays.
bool IronfrayCrossPromo::wasAlreadyShown()
{
    return Preferences::instance
        && Preferences::instance->getBooleanForKey(ZString::createWithCString(kAlreadyShownKey), false);
}

IronfrayCrossPromo* IronfrayCrossPromo::create()
{
    auto* view = new IronfrayCrossPromo();
    view->autorelease();
    return view;
}

IronfrayCrossPromo* IronfrayCrossPromo::init()
{
    if (!BaseElement::init())
        return nullptr;
    // The group is loaded first because the init steps below build their layers from its
    // animation.
    if (ResourceMgr* manager = resources())
        loadResourceGroupNow(manager, GROUP_cross_promotion);
    setSize(640.0f, 960.0f);
    initBackground();
    initAnimation();
    initText();
    initTouchArea();
    initButtons();
    touchHandlerId = 0;
    shown = false;
    savedMusicVolume = 1.0f;
    return this;
}

void IronfrayCrossPromo::dealloc()
{
    BaseElement* owned[] = {background, animation, textLayer, buttonsLayer, touchArea, closeButton, secondButton,
        firstButton, finger, captions[0], captions[1], captions[2]};
    // The view's own references, separate from those held by parents. Parts that were not created
    // are skipped; the finger, for one, is made only when clip 7 ends.
    for (BaseElement* element : owned) {
        if (element)
            element->release();
    }
    BaseElement::dealloc();
}

void IronfrayCrossPromo::initBackground()
{
    IgnoringRectangleElement* rectangle = IgnoringRectangleElement::create();
    rectangle->setSize(640.0f, 960.0f);
    rectangle->color = RGBAColor {0, 0, 0, 0.8f};
    rectangle->setAnchorAndParentAnchor(CENTER);
    ScreenSizeMgr::attachElement(rectangle, 0x3000, ScreenSizeMgr::ANCHOR_SCREEN);
    background = retained(rectangle);
}

void IronfrayCrossPromo::initAnimation()
{
    animation = retained(static_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_CROSSPROMO_ANIMATION, true)));
    // An empty animation stands in when the resource gives none, so the rest of the class can use
    // the pointer without a null test.
    if (!animation)
        animation = retained(FlashAnimation::create());
    animation->setAnchorAndParentAnchor(CENTER);
    // These clips repeat while the view waits: 8 for the swipe, 11 for the first button, 13 on the
    // final screen. They have no finished callback, so only input moves the view on from them.
    for (int32_t clip : {8, 11, 13})
        animation->setTimelineLoopTypeForClip(clip, Timeline::TIMELINE_REPLAY);
    for (const char* glow : {"glow_2", "glow_3", "glow_5"}) {
        if (BaseElement* child = namedChild(animation, glow))
            child->blendingMode = 2;
    }
    // The clips that end by themselves; onAnimationFinished() chooses what follows each.
    for (int32_t clip : {6, 7, 9, 10, 12})
        onFinished(animation, clip, [this, clip] { onAnimationFinished(clip); });
}

void IronfrayCrossPromo::initText()
{
    // captions[0] gets no chain below: it fades in after clip 6 and stays until onSwipe() fades it
    // out.
    for (int i = 0; i < 3; ++i)
        captions[i] = retained(createText(kCaptionStrings[i]));
    // From here the captions run by themselves. captions[1] takes 1.8 seconds, then captions[2]
    // fades in for 0.4 and holds for 1.0, so the first button appears about 3.2 seconds after
    // captions[1] started.
    onFinished(captions[1], FADE_IN, [this] { captions[1]->playTimeline(HOLD); });
    onFinished(captions[1], HOLD, [this] { captions[1]->playTimeline(FADE_OUT); });
    onFinished(captions[1], FADE_OUT, [this] {
        captions[2]->playTimeline(FADE_IN);
        scheduleSounds({{"exp_hud.caf", 0.4f}});
    });
    onFinished(captions[2], FADE_IN, [this] { captions[2]->playTimeline(HOLD); });
    // buttonsLayer and firstButton are read when the hold ends, not now, so it does not matter
    // that initButtons() runs after this method.
    onFinished(captions[2], HOLD, [this] {
        if (BaseElement* slot = namedChild(buttonsLayer, "_btn"))
            slot->addChild(firstButton);
        firstButton->playTimeline(FADE_IN);
        captions[2]->playTimeline(FADE_OUT);
        scheduleSounds({{"attack_bonus_2.caf", 0.4f}});
    });
    textLayer = retained(FlashAnimation::createFromResourceWithChildren(FL_CROSSPROMO_ANIMATION, {4}));
    if (!textLayer)
        textLayer = retained(FlashAnimation::create());
    textLayer->setAnchorAndParentAnchor(CENTER);
    BaseElement* slot = namedChild(textLayer, "_text");
    // Without a "_text" slot the captions go straight onto the layer, so they are still attached.
    for (BaseElement* caption : captions)
        (slot ? slot : textLayer)->addChild(caption);
}

void IronfrayCrossPromo::initTouchArea()
{
    RectangleElement* rectangle = RectangleElement::create();
    rectangle->setSize(640.0f, 960.0f);
    rectangle->color = RGBAColor {0, 0, 0, 0};
    rectangle->setAnchorAndParentAnchor(CENTER);
    ScreenSizeMgr::attachElement(rectangle, 0x3000, ScreenSizeMgr::ANCHOR_SCREEN);
    // Touches stay off until setTouchHandler() turns them on.
    rectangle->setFlag(FLAG_TOUCHABLE, false);
    touchArea = retained(rectangle);
}

void IronfrayCrossPromo::initButtons()
{
    firstButton = retained(createLongButton(kFirstButtonString, [this] { onFirstButton(); }));
    secondButton = retained(createLongButton(kSecondButtonString, [this] { goToGame(); }));
    closeButton = retained(createPopupCloseButton(-1, nullptr));
    // Both offsets come from the width, so the button moves equally far in from the top right
    // corner: a width of 60 gives -19.8 and 19.8.
    closeButton->setPosition(-0.33f * closeButton->width, 0.33f * closeButton->width);
    // The touch area grows by 15 on each side, so a button 60 wide reacts over 90.
    closeButton->touchAreaIncreaseLeft = 15.0f;
    closeButton->touchAreaIncreaseRight = 15.0f;
    closeButton->touchAreaIncreaseTop = 15.0f;
    closeButton->touchAreaIncreaseBottom = 15.0f;
    closeButton->setAnchorAndParentAnchor(TOP | RIGHT);
    ScreenSizeMgr::attachElement(closeButton, TOP | RIGHT, ScreenSizeMgr::ANCHOR_SAFE_AREA);
    onClick(closeButton, [this] { closePressed(); });
    buttonsLayer = retained(FlashAnimation::createFromResourceWithChildren(FL_CROSSPROMO_ANIMATION, {5}));
    if (!buttonsLayer)
        buttonsLayer = retained(FlashAnimation::create());
    buttonsLayer->setAnchorAndParentAnchor(CENTER);
}

void IronfrayCrossPromo::show(std::function<void()> onClosed)
{
    finished = std::move(onClosed);
    // The child order matters: the background comes first, and the buttons layer is added after
    // the touch area that covers the whole screen.
    for (BaseElement* part : {background, static_cast<BaseElement*>(animation), static_cast<BaseElement*>(textLayer),
             touchArea, static_cast<BaseElement*>(buttonsLayer)})
        addChild(part);
    if (SoundMgr* sounds = SoundMgr::instance()) {
        // Read before the volume is lowered, since close() sets the music back to this value.
        savedMusicVolume = sounds->getMusicVolume();
        sounds->stopAll();
        sounds->play(SND_IFRAY_PREFIGHT);
        sounds->setMusicVolume(kMusicVolume);
        NX3::log(NX3::LogLevel::Info, "IronfrayCrossPromo", "Music volume %1 lowered to %2 while shown", savedMusicVolume,
                 kMusicVolume);
    }
    // A repeat viewing starts the engine sound here because it skips clip 9, whose end starts it
    // on a first viewing.
    if (wasAlreadyShown()) {
        playSound("engine_idle.caf", -1);
        showFinalScreen();
    } else {
        animation->playTimeline(6);
        scheduleSounds({{"match_elements_fly03.caf", 0.1f}});
    }
    textLayer->playTimeline(4);
    buttonsLayer->playTimeline(5);
    // Set after the parts are running; onKeyDown() answers false until then.
    shown = true;

    Events::AdsAdWatched watched;
    static_cast<Events::AdsContext&>(watched) = adsContext();
    NX3::getEventBus()->post(watched);
}

Events::AdsContext IronfrayCrossPromo::adsContext() const
{
    Events::AdsContext context;
    context.type = 6;
    context.location = adLocation;
    context.reason = adReason;
    const int32_t bannerId = IronfrayBannerSystem::instance()->bannerId;
    // An id of 12 is sent as "12"; zero or a negative id is sent as empty text.
    context.bannerId = bannerId > 0 ? std::to_string(bannerId) : std::string();
    context.bannerKind = 1;
    return context;
}

// Moves the intro on when a clip ends by itself. The steps after loops 8 and 11 are in onSwipe()
// and onFirstButton().
void IronfrayCrossPromo::onAnimationFinished(int32_t clip)
{
    switch (clip) {
    case 6:
        animation->playTimeline(4);
        animation->playTimeline(7);
        captions[0]->playTimeline(FADE_IN);
        scheduleSounds({{"disco_excited.caf", 0.2f}});
        break;
    case 7: {
        ZDictionary* attributes = ZDictionary::create();
        // The finger takes its settings as a dictionary of strings, numbers included.
        attributes->setObjectForKey(ZString::createWithCString("160"), ZString::createWithCString("x"));
        attributes->setObjectForKey(ZString::createWithCString("240"), ZString::createWithCString("y"));
        attributes->setObjectForKey(ZString::createWithCString("5"), ZString::createWithCString("delay"));
        TutorialFinger* hand = TutorialFinger::alloc()->initWith(nullptr, attributes, true);
        if (finger)
            finger->release();
        // The view takes over the reference from alloc() and does not retain again; dealloc()
        // releases it.
        finger = hand;
        animation->playTimeline(8);
        // Swipes count only from here, so a touch during clips 6 and 7 does nothing.
        setTouchHandler([this] { onSwipe(); });
        if (finger)
            addChild(finger);
        break;
    }
    case 9:
        animation->playTimeline(10);
        playSound("engine_idle.caf", -1);
        break;
    case 10:
        captions[1]->playTimeline(FADE_IN);
        scheduleSounds({{"exp_hud.caf", 0.4f}});
        animation->playTimeline(11);
        break;
    case 12:
        showFinalScreen();
        break;
    default:
        break;
    }
}

void IronfrayCrossPromo::onSwipe()
{
    // Clip 8 repeats without end, so it has to be stopped before clip 9 can take its place.
    animation->stopActiveTimelines();
    animation->playTimeline(9);
    captions[0]->playTimeline(FADE_OUT);
    // Removed at once, so a further movement of the same touch cannot start clip 9 again.
    removeTouchHandler();
    if (finger)
        finger->markedForRemoval = true;
    // Marks the finger for removal from the view, while the member keeps its reference until
    // dealloc().
    playSound("menu_button_tap01.caf", 0);
    scheduleSounds({{"match_elements_fly03.caf", 0.3f}});
}

void IronfrayCrossPromo::onFirstButton()
{
    animation->stopActiveTimelines();
    animation->playTimeline(12);
    firstButton->playTimeline(FADE_OUT);
    // A second press during the fade out would start clip 12 and its sounds again.
    firstButton->setFlag(FLAG_TOUCHABLE, false);
    scheduleSounds({{"ActivateRage.caf", 0.0f}, {"item-collected.caf", 0.7f}, {"land1.caf", 0.8f},
        {"engine_start3.caf", 1.0f}, {"teleport_off.caf", 1.3f}, {"teleport_off.caf", 4.5f}, {"ActBomb01_2.caf", 1.5f},
        {"ActBomb01_2.caf", 1.8f}, {"ActBomb01_2.caf", 3.0f}, {"ActBomb01_2.caf", 4.1f}, {"item_swoosh01.caf", 2.4f},
        {"item_swoosh01.caf", 4.7f}, {"boss_kill01.caf", 4.9f}});
}

// Reached after clip 12 or directly from show(). The close button is added only here, so a first
// viewing cannot be closed with it before the intro ends.
void IronfrayCrossPromo::showFinalScreen()
{
    animation->playTimeline(13);
    if (BaseElement* slot = namedChild(buttonsLayer, "_btn"))
        slot->addChild(secondButton);
    secondButton->playTimeline(FADE_IN);
    addChild(closeButton);
    if (FlashAnimation* finalLayer = FlashAnimation::createFromResourceWithChildren(FL_CROSSPROMO_ANIMATION, {14})) {
        finalLayer->setAnchorAndParentAnchor(CENTER);
        addChild(finalLayer);
        finalLayer->playTimeline(14);
    }
    // The whole touch area now leads to the game, just like the second button.
    setTouchHandler([this] { goToGame(); });
}

// Expects no handler to be installed, because the id of an earlier one would be overwritten and
// could no longer be removed. onSwipe() removes its own before the final screen installs another.
void IronfrayCrossPromo::setTouchHandler(std::function<void()> action)
{
    touchArea->setFlag(FLAG_TOUCHABLE | FLAG_TOUCH_HANDLERS, true);
    BaseElement* area = touchArea;
    touchHandlerId = touchArea->addTouchHandler(TOUCH_MOVE, [area, action](const NX::Touch& touch) {
        // A touch outside the area is passed on as not handled and does not run the action.
        if (!area->containsPoint(touch.x, touch.y))
            return false;
        action();
        return true;
    });
}

void IronfrayCrossPromo::removeTouchHandler()
{
    // An id of 0 means no handler, so calling this twice, or before one was set, is harmless.
    if (touchHandlerId != 0)
        touchArea->removeTouchHandler(TOUCH_MOVE, touchHandlerId);
    touchHandlerId = 0;
    touchArea->setFlag(FLAG_TOUCHABLE | FLAG_TOUCH_HANDLERS, false);
}

// Shared by the second button and the final screen's touch area. The press is reported and the
// view closes whether or not the link could be opened.
void IronfrayCrossPromo::goToGame()
{
    if (ZNative::isInternetReachable()) {
        if (ZString* link = IronfrayBannerSystem::instance()->url)
            ZNative::openExternalLink(link);
    } else if (parent) {
        // Shown in the parent, because close() below removes all of this view's own children.
        PopupFactory::createMessagePopupRT(menuString(kNoConnectionString), true, false, {})->showIn(parent);
    }
    Events::AdsAdPressed pressed;
    static_cast<Events::AdsContext&>(pressed) = adsContext();
    NX3::getEventBus()->post(pressed);
    // Must come before close(), which stores the already-shown mark that postShown() reads.
    postShown(true);
    close();
}

void IronfrayCrossPromo::closePressed()
{
    postShown(false);
    close();
}

void IronfrayCrossPromo::postShown(bool wentToGame)
{
    // The second value is 1 for a first viewing. Going to the game the first time sends 1, 1;
    // closing a repeat viewing sends 0, 0.
    NX3::getEventBus()->post(Events::IronfrayCrossPromoShown {wentToGame ? 1 : 0, wasAlreadyShown() ? 0 : 1});
}

void IronfrayCrossPromo::close()
{
    // the finished callback may let the last reference to the view go
    utility::shared<BaseElement> hold(this);
    removeTouchHandler();
    background->stopActiveTimelines();
    removeAllChildren();
    if (Preferences::instance)
        Preferences::instance->setBooleanForKey(true, ZString::createWithCString(kAlreadyShownKey), false);
    // Runs after the children are gone and the mark is stored, but before the music is restored.
    if (finished)
        finished();
    shown = false;
    if (SoundMgr* sounds = SoundMgr::instance()) {
        // Stops the promo's sounds before the volume goes back up and the game music starts.
        sounds->stopAll();
        sounds->setMusicVolume(savedMusicVolume);
        NX3::log(NX3::LogLevel::Info, "IronfrayCrossPromo", "Music volume back to %1", sounds->getMusicVolume());
        sounds->play(getGameMusicId(), 0);
    }
}

bool IronfrayCrossPromo::onKeyDown(int32_t key)
{
    // Answers true for key 0 while the view is shown, and does not close it.
    return shown && key == 0;
}
