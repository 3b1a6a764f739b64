#include "game/level/ResultScreen.h"

#include "game/economy/InAppStore.h"
#include "game/effects/AppearanceElement.h"
#include "game/effects/HatParts.h"
#include "game/level/GameController.h"
#include "game/store/HatEvents.h"
#include "game/store/StoreHelper.h"
#include "game/widgets/BaseElementHelper.h"
#include "game/widgets/IgnoringRectangleElement.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"

namespace {

constexpr int32_t kHatSelected = 2;
constexpr float kAppearanceSize = 100.0f;

/// Each hat holder of the character with the hat part it shows.
struct HatHolder {
    const char* name;
    int32_t part;
};
const HatHolder kHatHolders[] = {
    {"hat_front_top", HAT_RESULT_FRONT_TOP},
    {"hat_front", HAT_RESULT_FRONT},
    {"hat_back", HAT_RESULT_BACK},
};

} // namespace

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

void ResultScreen::putOnGubboHat(ZString* hatId)
{
    if (!hatAppearance) {
        hatAppearance = mok2::visuals::AppearanceElement::create();
        hatAppearance->setAnchorAndParentAnchor(CENTER);
        hatAppearance->setSize(kAppearanceSize, kAppearanceSize);
        addChild(hatAppearance);
        hatShownSubscription = hatAppearance->getEventBus().subscribeVoid<mok2::visuals::events::BecameVisible>(
            [](const mok2::visuals::events::BecameVisible&) {
                if (auto bus = NX3::getEventBus())
                    bus->post(mok2::hats::events::Shown{});
            });
    }
    const int64_t hat = hatId ? InAppStore::getProductResourceId(hatId) : 0;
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
    BaseElementHelper::setDeferredTimlineCommand(this, delay, index, [sound](float) { playSoundIfLoaded(sound); });
}

void ResultScreen::banner(int32_t event)
{
    if (GameController::bannerEvents)
        GameController::bannerEvents(event);
}
