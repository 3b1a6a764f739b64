#include "game/banners/IronfrayBannerSystem.h"

#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"

IronfrayCrossPromo* IronfrayCrossPromo::create()
{
    auto* promo = new IronfrayCrossPromo();
    promo->init();
    promo->setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);
    RectangleElement* shade = RectangleElement::create();
    shade->filled = 1;
    shade->rectColor = {0.05f, 0.05f, 0.1f, 0.9f};
    shade->setSize(promo->width, promo->height);
    shade->setAnchorAndParentAnchor(CENTER);
    promo->addChild(shade);
    promo->setFlag(FLAG_TOUCHABLE | FLAG_TOUCH_HANDLERS, true);
    promo->addTouchHandler(TOUCH_DOWN, [promo](const NX::Touch&) {
        std::function<void()> done = std::move(promo->finished);
        promo->setEnabled(false);
        if (done)
            done();
        return true;
    });
    promo->autorelease();
    return promo;
}

void IronfrayCrossPromo::show(std::function<void()> onFinished)
{
    alreadyShown = true;
    finished = std::move(onFinished);
    setEnabled(true);
}

void IronfrayCrossPromo::setPlacement(int32_t first, int32_t second)
{
    placement[0] = first;
    placement[1] = second;
}
