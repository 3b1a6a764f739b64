/*
 * Runs the row of power-up buttons that slides out of the HUD and back. `build` creates the tray
 * and buttons in the owner and can run again, since it first removes what it made before. `toggle`
 * starts a slide and sets a passing state, and `timelineFinished` turns that into expanded or
 * collapsed and saves it as a preference, which `reset` reads to put the row at rest without a
 * slide. A picked power-up stays in front while the others fade, and the expand button then acts
 * as cancel. Changes in the purchased amounts refresh the numbers.
 */
#include "game/level/hud/PowerList.h"

#include "game/level/hud/AmountContainer.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelNeighbours.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Timeline.h"

using namespace PowerListUtils;

namespace {

/// The row's places from the front; the variant row leaves the first to the balloons.
const ResourceId kPlaces[] = {IMG_HUD_M_slot_01, IMG_HUD_M_slot_02, IMG_HUD_M_slot_03, IMG_HUD_M_slot_04,
                              IMG_HUD_M_slot_shop};

// Without the hint button the others move up one place: balloons, rank 1, go from the second slot
// to the first, and the store, rank 4, from the shop slot to the fourth. Rank 0 must not be asked
// for in the variant row, as the index would be -1.
ResourceId placeOf(int32_t rank, bool variant)
{
    return kPlaces[variant ? rank - 1 : rank];
}

void playAndStop(BaseElement* element, int32_t index)
{
    // playing applies the timeline's immediate first keyframe; stopping keeps it there
    element->playTimeline(index);
    element->stopTimeline(index);
}

} // namespace

PowerList* PowerList::initWith(BaseElement* newOwner, ButtonDelegate* delegate, bool intro)
{
    ZObject::init();
    owner = newOwner;
    buttonDelegate = delegate;
    introLevel = intro;
    displayOnly = false;
    hintsAvailable = false;
    build();
    return this;
}

// Differs from `initWith` in its flags: the row keeps its hint button and all five places, but
// uses the variant slides, never turns into the intro row and never shows a hint as paid.
PowerList* PowerList::initForDisplay(BaseElement* newOwner, ButtonDelegate* delegate)
{
    ZObject::init();
    owner = newOwner;
    buttonDelegate = delegate;
    introLevel = false;
    displayOnly = true;
    hintsAvailable = false;
    build();
    return this;
}

void PowerList::dealloc()
{
    // Unregistered first, so no amount change can arrive while the buttons are being taken apart.
    if (listening) {
        PurchaseHelper::removeAmountChangedDelegate(this);
        PurchaseHelper::removeStateChangedDelegate(this);
    }
    removeElements();
    ZObject::dealloc();
}

void PowerList::removeElements()
{
    if (!owner)
        return;
    // The expand button is in this map as well, so it needs no removal of its own; the tray is
    // not, and does.
    for (const auto& [id, button] : buttonsById)
        owner->removeChild(button);
    if (tray)
        owner->removeChild(tray);
    buttonsById.clear();
    // Keyed by button pointers, so it has to be emptied together with the buttons.
    bounceTimelines.clear();
    tray = nullptr;
    expandButton = nullptr;
    hintButton = balloonsButton = bombsButton = teleportsButton = storeButton = nullptr;
    naLabel = nullptr;
    hintIcon = nullptr;
}

void PowerList::build()
{
    removeElements();
    // Selects the slides and button setup only. The slots depend on `introLevel` alone, because a
    // display row still has its hint button.
    const bool variant = displayOnly || introLevel;

    tray = Image::createWithQuad(IMG_HUD_base);
    tray->setAnchors(BaseElement::CENTER, BaseElement::LEFT | BaseElement::TOP);
    addSlideTimelines(tray, this, IMG_HUD_base, variant, false);
    owner->addChild(tray);

    expandButton = createExpandCollapseCancelButton(buttonDelegate, this, buttonsById, variant);
    owner->addChild(expandButton);

    struct PowerUp {
        // Address of the member to fill, so that one loop can create all three buttons and store
        // each in its own field.
        AnimatedButtonEx** field = nullptr;
        ResourceId icon;
        int32_t id = 0;
        int32_t rank = 0;
    };
    const PowerUp powerUps[] = {{&teleportsButton, IMG_HUD_teleport, ID_TELEPORTS, 3},
                                {&bombsButton, IMG_HUD_bomb, ID_BOMBS, 2},
                                {&balloonsButton, IMG_HUD_balloon, ID_BALLOONS, 1}};
    for (const PowerUp& p : powerUps) {
        *p.field = createPowerUpButton(buttonDelegate, this, createIcon(p.icon), placeOf(p.rank, introLevel), p.id,
                                       buttonsById, variant);
        owner->addChild(*p.field);
        bounceTimelines[*p.field] = addBounceTimeline(*p.field);
    }

    // An intro row has no hint button, and its three hint members stay null; the code that uses
    // them checks for this.
    if (!introLevel) {
        hintIcon = createHintIcon();
        hintButton = createPowerUpButton(buttonDelegate, this, hintIcon, placeOf(0, false), ID_HINT, buttonsById,
                                         variant);
        naLabel = Text::createWithFontAndString(FNT_SMALL_FONT, ZString::createWithUtf8("NA"));
        naLabel->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
        // a dark red: a bright one does not read on the button's face
        naLabel->color = {0.3f, 0.0f, 0.0f, 1.0f};
        // The icon has a parent only once the button has been created around it, so the label
        // cannot be added earlier.
        hintIcon->parent->addChild(naLabel);
        showHintAvailability();
        owner->addChild(hintButton);
    }

    storeButton = createButton(createHudLayers({10, 11}), buttonDelegate, this, placeOf(4, introLevel), ID_STORE, 10,
                               11, buttonsById, variant, false);
    owner->addChild(storeButton);

    updateAmounts();
    // A rebuild from `reset` arrives here again; the flag keeps the list from being registered
    // twice.
    if (!listening) {
        PurchaseHelper::addAmountChangedDelegate(this);
        PurchaseHelper::addStateChangedDelegate(this);
        listening = true;
    }
    shownState = STATE_NONE;
}

AnimatedButtonEx* PowerList::getButton(int32_t id) const
{
    const auto found = buttonsById.find(id);
    return found == buttonsById.end() ? nullptr : found->second;
}

// While the row is still sliding neither branch applies, so the press is ignored. With a power-up
// picked, the button opens the row around it, and a second press closes the row again with the
// same pick.
void PowerList::toggle()
{
    if (state == STATE_COLLAPSED) {
        if (selected)
            deselectPowerUp(true, false);
        else
            expand();
    } else if (state == STATE_EXPANDED) {
        if (selected)
            selectPowerUp(selectedId);
        else
            collapse();
    }
}

void PowerList::expand()
{
    for (const auto& [id, button] : buttonsById)
        button->playTimeline(TL_SLIDE_OUT);
    tray->playTimeline(TL_SLIDE_OUT);
    // Stays in this state until a slide ends and `timelineFinished` moves it on. The negative
    // scale below mirrors the expand button to point the other way.
    state = STATE_EXPANDING;
    expandButton->scaleX = -1.0f;
}

void PowerList::collapse()
{
    for (const auto& [id, button] : buttonsById)
        button->playTimeline(TL_SLIDE_IN);
    tray->playTimeline(TL_SLIDE_IN);
    state = STATE_COLLAPSING;
    expandButton->scaleX = 1.0f;
}

// Leaves out the expand button as well as the picked one: it must not fade, since it serves as
// cancel during a pick, so callers slide it themselves.
template <class Call>
void PowerList::forOtherButtons(AnimatedButtonEx* picked, Call call)
{
    for (const auto& [id, button] : buttonsById) {
        if (button != picked && button != expandButton)
            call(button);
    }
}

void PowerList::selectPowerUp(int32_t buttonId)
{
    selected = true;
    selectedId = buttonId;
    AnimatedButtonEx* picked = getButton(buttonId);
    if (!picked)
        return;
    picked->setTimelines(7, 8);
    picked->getChild(0)->playTimeline(6);
    picked->playTimeline(TL_FADE_IN);
    forOtherButtons(picked, [](AnimatedButtonEx* button) { button->playTimeline(TL_FADE_OUT); });
    // From an open row the others slide in while they fade, and the picked button moves to the
    // front place instead. In a closed row the fades are enough.
    if (state == STATE_EXPANDED) {
        forOtherButtons(picked, [](AnimatedButtonEx* button) { button->playTimeline(TL_SLIDE_IN); });
        expandButton->playTimeline(TL_SLIDE_IN);
        picked->playTimeline(TL_TO_FRONT);
        tray->playTimeline(TL_SLIDE_IN);
        state = STATE_COLLAPSING;
    }
    expandButton->scaleX = 1.0f;
    expandButton->setCancelMode(true);
}

// Despite its name, `collapseRow` slides the row out. Only `animated` ends the pick: `toggle`
// passes true and false, which opens the row but leaves the power-up selected and the cancel sign
// on.
void PowerList::deselectPowerUp(bool collapseRow, bool animated)
{
    AnimatedButtonEx* picked = getButton(selectedId);
    if (!picked)
        return;
    if (animated) {
        picked->setTimelines(4, 5);
        picked->getChild(0)->playTimeline(9);
        picked->setState(AnimatedButtonEx::STATE_RELEASED);
    }
    if (state != STATE_EXPANDED) {
        forOtherButtons(picked, [](AnimatedButtonEx* button) { button->playTimeline(TL_FADE_IN); });
        if (collapseRow) {
            forOtherButtons(picked, [](AnimatedButtonEx* button) { button->playTimeline(TL_SLIDE_OUT); });
            expandButton->playTimeline(TL_SLIDE_OUT);
            picked->playTimeline(TL_FROM_FRONT);
            tray->playTimeline(TL_SLIDE_OUT);
            state = STATE_EXPANDING;
            expandButton->scaleX = -1.0f;
        }
    }
    if (animated) {
        selected = false;
        expandButton->setCancelMode(false);
    }
}

// Each slide begins where the opposite one ends, so an open row is placed with the first frame of
// the slide in, and a closed one with that of the slide out. Visibility and full colour are
// restored because a pick may have faded the element.
void PowerList::placeAtRest(BaseElement* element, bool expanded)
{
    playAndStop(element, expanded ? TL_SLIDE_IN : TL_SLIDE_OUT);
    element->visible = true;
    element->color = {1.0f, 1.0f, 1.0f, 1.0f};
}

void PowerList::reset()
{
    const bool expanded =
        readPrefsBool(PREFS_HUD_POWERLIST_EXPANDED) || readPrefsBool(PREFS_HUD_POWERLIST_FORCE_EXPAND);
    // The forced opening works once: with expanded false and force true the row opens, force is
    // cleared and expanded is saved as true.
    writePrefsBool(PREFS_HUD_POWERLIST_FORCE_EXPAND, false);
    writePrefsBool(PREFS_HUD_POWERLIST_EXPANDED, expanded);
    const bool intro = !displayOnly && GameState::instance()->isHintTutorialLevel();
    // The rebuild has to come before the loop below, as it replaces the buttons and the map.
    if (intro != introLevel) {
        introLevel = intro;
        build();
    }
    for (const auto& [id, button] : buttonsById) {
        // Relies on the first child of each button in the map being its animation.
        auto* content = static_cast<FlashAnimation*>(button->getChild(0));
        if (id == ID_STORE) {
            content->showTimelineStart(10);
        } else if (id == ID_EXPAND) {
            content->showTimelineStart(13);
        } else {
            button->setTimelines(4, 5);
            content->showTimelineStart(4);
        }
        placeAtRest(button, expanded);
        button->setState(AnimatedButtonEx::STATE_RELEASED);
    }
    placeAtRest(tray, expanded);
    selected = false;
    state = expanded ? STATE_EXPANDED : STATE_COLLAPSED;
    expandButton->scaleX = expanded ? -1.0f : 1.0f;
    expandButton->setCancelMode(false);
    updateAmounts();
}

void PowerList::updateAmounts()
{
    updateAmountText(balloonsButton, PurchaseHelper::makeItemId("balloons"));
    updateAmountText(teleportsButton, PurchaseHelper::makeItemId("teleports"));
    updateAmountText(bombsButton, PurchaseHelper::makeItemId("bombs"));
    if (!hintButton)
        return;
    // once a hint is paid for in a level and mode, further hints there are free
    const int32_t pack = getCurrentPack();
    const int32_t level = getCurrentLevel();
    // The check mark replaces the number only in mode 1, for a valid pack and level whose hint has
    // been used, and never in a display row.
    const bool paid = !displayOnly && pack >= 0 && level >= 0 && LevelNeighbours::levelsMode() == 1 &&
                      isHintUsed(pack, level, gameMode);
    auto* amount = dynamic_cast<AmountContainer*>(hintButton->getChildWithName(ZString::createWithUtf8("amount")));
    if (paid && amount)
        amount->showCheck();
    else
        updateAmountText(hintButton, PurchaseHelper::makeItemId("hints"));
}

void PowerList::setHintsAvailable(bool available)
{
    // Kept as well as shown, so that a rebuild can apply it to the new label and icon.
    hintsAvailable = available;
    showHintAvailability();
}

void PowerList::showHintAvailability()
{
    // one sign at a time: the label over the "?" read as neither
    if (naLabel)
        naLabel->visible = !hintsAvailable;
    if (hintIcon)
        hintIcon->visible = hintsAvailable;
}

void PowerList::playHintAnimation()
{
    if (!hintIcon)
        return;
    // Stopped first, so a call during the animation starts it afresh.
    hintIcon->stopActiveTimelines();
    hintIcon->playTimeline(20);
}

void PowerList::setButtonsVisible(bool visible)
{
    expandButton->visible = visible;
    // In any other state only the expand button is changed, and the rest keep their visibility.
    if (state != STATE_EXPANDED)
        return;
    for (const auto& [id, button] : buttonsById)
        button->visible = visible;
}

void PowerList::setBouncing(bool bouncing)
{
    // Holds the balloons, bombs and teleports buttons only; the hint, store and expand buttons do
    // not bounce.
    for (const auto& [button, index] : bounceTimelines) {
        if (bouncing)
            button->playTimeline(index);
        else
            button->stopTimeline(index);
    }
}

void PowerList::timelineFinished(Timeline* timeline)
{
    BaseElement* element = timeline->element;
    const int32_t index = element ? element->getTimelineIndex(timeline) : -1;
    // Every sliding element can report here. The first to finish settles the state, and the others
    // repeat the same values. Fades, bounces and moves to or from the front change nothing.
    if (index == TL_SLIDE_IN) {
        state = STATE_COLLAPSED;
        writePrefsBool(PREFS_HUD_POWERLIST_EXPANDED, false);
    } else if (index == TL_SLIDE_OUT) {
        state = STATE_EXPANDED;
        writePrefsBool(PREFS_HUD_POWERLIST_EXPANDED, true);
    }
}

void PowerList::onAmountChanged(ZString*, int32_t)
{
    // The item and amount passed in are not used; all the numbers are read again.
    updateAmounts();
}

void PowerList::onStateChanged(ZString*, int32_t)
{
    updateAmounts();
}
