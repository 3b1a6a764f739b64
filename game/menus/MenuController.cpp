#include "game/menus/MenuController.h"

#include "game/banners/BannerSystemManager.h"
#include "game/banners/CurtainBannerSystem.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/store/StoreHelper.h"
#include "game/store/upper/StoreF2pController.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/upper/PromoBanner.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"

namespace {

constexpr int32_t kCurtainType = 0;
constexpr int32_t kMainMenu = 0;

/// The menu's curtain, with the built-in artwork while no banner has arrived.
void addPromoBanner(BaseElement* screen)
{
    BannerSystemManager* manager = BannerSystemManager::instance();
    // no start-up step registers the curtain systems yet: the stand-in makes the menu's own
    if (!manager->getBannerSystem(kCurtainType, kMainMenu)) {
        auto* system = (new CurtainBannerSystem())->initWithLocation(kMainMenu);
        manager->registerBannerSystem(system);
        system->release();
    }
    auto* banner = new PromoBanner();
    banner->autorelease();
    if (!banner->initWith(kMainMenu, {}))
        return;
    screen->addChild(banner);
    banner->addButterfly();
    banner->checkForcedShow();
}

} // namespace

MenuController* MenuController::create()
{
    auto* screen = new MenuController();
    screen->autorelease();
    return screen;
}

void MenuController::preloadResources()
{
    for (const std::vector<int64_t>* group : {&GROUP_main_menu, &GROUP_menu_background, &GROUP_menu_music})
        queueResourceGroup(currentResourceMgr(), *group);
}

View* MenuController::initWithParent(View* parent)
{
    initWithColour(parent, RGBAColor{0.36f, 0.72f, 0.31f, 1.0f}, 8);
    addPromoBanner(this);
    AnimatedButtonEx* store = createIconButton(IMG_MENU_BUTTON_ROUND_shop, kStoreButton, this);
    store->setAnchors(BaseElement::CENTER, BaseElement::HCENTER | BaseElement::BOTTOM);
    store->y = -160.0f;
    store->setName(ZString::createWithUtf8("menu_store_button"));
    addChild(store);
    return this;
}

void MenuController::onActivated()
{
    ColourScreen::onActivated();
    // a resting point: the cloud restore question, when another device changed the progress
    Mok2CloudAccessor::instance()->promptMergeIfNeeded();
}

void MenuController::onButtonPressed(int32_t buttonId)
{
    if (buttonId == kStoreButton && !isTransitionActive())
        StoreHelper::showStore(this, kStoreChild, "menu_button_shop", StoreHelper::Main, StoreHelper::None,
                               StoreHelper::TutorialNone);
}
