/*
 * Shows an explanation with an on and an off button and carries out the choice. Turning on sets
 * the storage flag, raises the processing overlay and asks for access; the answer comes back to
 * onAccess, which lowers the overlay and, on a grant, synchronizes and has the pack select screen
 * rebuilt. Turning off and going back involve no waiting and close the screen at once.
 */
#include "game/menus/CloudController.h"

#include "game/menus/MenuController.h"
#include "game/menus/MenuScreens.h"
#include "game/online/CloudEvents.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/shell/PlayerSettings.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/shell/MenuStrings.h"
#include "game/widgets/Mok2Processing.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/CloudAccessor.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/VBox.h"

namespace {

constexpr int32_t kCloudExplanation = 7;
constexpr int32_t kTurnOnCaption = 9;
constexpr int32_t kTurnOffCaption = 10;

void setNotificationShowed(bool showed)
{
    // Without a Preferences instance the flag is silently dropped.
    if (Preferences::instance)
        Preferences::instance->setBooleanForKey(showed, CloudAccessor::notificationShowedKey(), true);
}

} // namespace

CloudController* CloudController::create()
{
    auto* screen = new CloudController();
    screen->autorelease();
    return screen;
}

View* CloudController::initWithParent(View* parent)
{
    Mok2View::initWithParent(parent);
    MenuScreens::addBackground(this);
    const float columnWidth = MenuScreens::columnWidth();
    auto* column = VBox::alloc();
    column->initWithAlign(HCENTER, MenuScreens::kColumnGap, columnWidth);
    column->setAnchorAndParentAnchor(CENTER);
    addChild(column);
    TextLabelBuilder builder(menuString(kCloudExplanation));
    builder.setFont(FNT_SMALL_FONT)
        .setColor(0.0f, 67.0f / 255.0f, 129.0f / 255.0f, 1.0f)
        .setAlignment(HCENTER)
        .setMaxSize(Vector{columnWidth, ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN).y});
    BaseElement* explanation = builder.build();
    explanation->setAnchorAndParentAnchor(CENTER);
    column->addChild(explanation);
    column->addChild(createCaptionButton(menuString(kTurnOnCaption), TurnOn, this));
    column->addChild(createCaptionButton(menuString(kTurnOffCaption), TurnOff, this));
    // The layout runs once the explanation and both buttons are in the column.
    column->layout();
    MenuScreens::addBackButton(this, Back);
    return this;
}

void CloudController::onButtonPressed(int32_t buttonId)
{
    switch (buttonId) {
    case TurnOn:
        setCloudStorageOn(true);
        // The overlay goes up before the request, so that even an answer given during the call
        // finds it there to hide.
        Mok2ProcessingSupervisor::instance().show();
        setNotificationShowed(true);
        Mok2CloudAccessor::instance()->requestAccess([this](bool granted) { onAccess(granted); });
        break;
    case TurnOff:
        setCloudStorageOn(false);
        setNotificationShowed(false);
        deactivate();
        break;
    case Back:
        deactivate();
        break;
    default:
        break;
    }
}

void CloudController::onAccess(bool granted)
{
    // Hidden before the branch, so that a refusal does not leave the overlay up over a closed
    // screen.
    Mok2ProcessingSupervisor::instance().hide();
    if (!granted) {
        deactivate();
        return;
    }
    // subscribers see the progress of before the merge
    if (auto bus = NX3::getEventBus())
        bus->post(mok2::cloud::events::ProgressRestored{});
    Mok2CloudAccessor* accessor = Mok2CloudAccessor::instance();
    CloudAccessor::synchronize(accessor, true);
    accessor->storeDeviceData();
    deactivate();
    // the ads-free edition's pack boxes were built over the progress of before the merge
    MenuController::recreateMenuPackSelect();
}

bool CloudController::onKeyDown(int32_t key)
{
    // While the overlay is up, key 0 only makes the tap sound: the screen stays until the access
    // answer closes it.
    if (key == 0) {
        MenuScreens::playTapSound();
        if (!Mok2ProcessingSupervisor::instance().isShown())
            deactivate();
    }
    // True for every key, including those that do nothing here.
    return true;
}
