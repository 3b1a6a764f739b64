/*
 * Assembles the bar from separate indicators and hands them to the screen layout, which positions
 * them against the screen's edges. The mode decides whether the indicators get button ids and
 * whether medals exist at all. Taps come back through onButtonPressed and go on to the delegate,
 * while update keeps the medals centred between the other two.
 */
#include "game/map/statusbar/StatusBar.h"

#include "game/map/statusbar/AnimatedMoney.h"
#include "game/map/statusbar/CoinsIndicator.h"
#include "game/map/statusbar/EnergyIndicator.h"
#include "game/map/statusbar/MedalsIndicator.h"
#include "game/map/statusbar/StatusBarDelegate.h"
#include "game/shell/BuildSwitches.h"
#include "nxkit/ui/ScreenSizeMgr.h"

namespace {

constexpr int32_t kCoinsButton = 0;
constexpr int32_t kEnergyButton = 1;
constexpr int32_t kLayoutArea = 1;
// the figures without the map's dark plates stand on the screens' pale sky: a deep navy reads there
constexpr RGBAColor kPlainFigures{0.12f, 0.23f, 0.35f, 1.0f};

} // namespace

StatusBar* StatusBar::alloc()
{
    return new StatusBar();
}

StatusBar* StatusBar::initWithMode(int32_t newMode, StatusBarDelegate* newDelegate)
{
    init();
    mode = newMode;
    delegate = newDelegate;
    width = ScreenSizeMgr::designWidth;
    const bool onMap = mode == MAP;

    // Coins need both the map and an enabled store to take taps, while energy needs just the map.
    // Otherwise the indicator gets id -1 and no delegate.
    const bool coinsButton = onMap && isStoreEnabled();
    coinsIndicator = CoinsIndicator::alloc()->initWithBidDelegate(coinsButton ? kCoinsButton : -1,
                                                                  coinsButton ? this : nullptr);
    coinsIndicator->autorelease();
    coinsIndicator->setAnchors(LEFT | TOP, LEFT | TOP);
    ScreenSizeMgr::attachElement(coinsIndicator, LEFT | TOP, kLayoutArea);
    addChild(coinsIndicator);

    energyIndicator = EnergyIndicator::alloc()->initWithBidDelegate(onMap ? kEnergyButton : -1, onMap ? this : nullptr);
    energyIndicator->autorelease();
    energyIndicator->setAnchors(RIGHT | TOP, RIGHT | TOP);
    ScreenSizeMgr::attachElement(energyIndicator, RIGHT | TOP, kLayoutArea);
    addChild(energyIndicator);

    if (!onMap) {
        coinsIndicator->money->color = kPlainFigures;
        energyIndicator->text->color = kPlainFigures;
    }
    if (onMap) {
        medalsIndicator = MedalsIndicator::create();
        medalsIndicator->setAnchors(LEFT | TOP, LEFT | TOP);
        ScreenSizeMgr::attachElement(medalsIndicator, TOP, kLayoutArea);
        addChild(medalsIndicator);
        // Needs all three indicators in place, since it reads the positions and widths of the
        // outer two.
        placeMedals();
    }
    return this;
}

void StatusBar::placeMedals()
{
    // between the two indicators where the screen layout has put them, which is past the column on a wide screen
    const float left = coinsIndicator->x + coinsIndicator->width;
    // Energy is anchored to the right, so its x counts from the bar's right edge. With a bar of
    // 320, energy at -10 and 80 wide, the gap ends at 230; coins at 10 and 80 wide start it at 90,
    // and medals 40 wide land at 140.
    const float right = width + energyIndicator->x - energyIndicator->width;
    medalsIndicator->x = (left + right - medalsIndicator->width) * 0.5f;
}

void StatusBar::update(float delta)
{
    BaseElement::update(delta);
    // Repeated every frame because the outer indicators can move with the layout or change width;
    // off the map there are no medals to place.
    if (medalsIndicator)
        placeMedals();
}

void StatusBar::onButtonPressed(int32_t id)
{
    if (!delegate)
        return;
    if (id == kCoinsButton)
        delegate->onCoinsIndicatorPressed(this, coinsIndicator);
    else if (id == kEnergyButton)
        delegate->onEnergyIndicatorPressed(this, energyIndicator);
}
