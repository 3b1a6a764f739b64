/*
 * Shows the coin balance and keeps the plate as wide as the number. A counter change animates the
 * count to the balance; holdBackCoins lowers the display at once and remembers the amount, and
 * releaseHeldCoins lets it climb back. Each of these that changes the number ends in
 * fitBackground, which runs again when the animation finishes.
 */
#include "game/map/statusbar/CoinsIndicator.h"

#include "game/map/statusbar/AnimatedMoney.h"
#include "game/map/statusbar/StatusBarSkin.h"
#include "game/shell/CoinsWallet.h"
#include "game/widgets/StretchableImage.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/BlendingMode.h"
#include "nxkit/ui/Image.h"

#include <algorithm>

namespace {

constexpr float kWidth = 200.0f;
constexpr float kMoneyScale = 0.85f;

float plateWidth(const AnimatedMoney* money)
{
    // The count starts at its quad offset and is followed by half a side cap: offset 60, text 100
    // wide at scale 0.85 and a cap of 30 make 60 + 85 + 15 = 160.
    return Image::getQuadOffset(IMG_MAP_COMMON_M_coins_total).x + money->width * money->scaleX +
           Image::getQuadSize(IMG_STORE_F2P_RIBBONS_coins_bck_side).x * 0.5f;
}

} // namespace

CoinsIndicator* CoinsIndicator::alloc()
{
    return new CoinsIndicator();
}

CoinsIndicator* CoinsIndicator::initWithBidDelegate(int32_t buttonId, ButtonDelegate* delegate)
{
    init();
    PurchaseHelper::addAmountChangedDelegate(this);
    const float height = StatusBarSkin::height();
    setSize(kWidth, height);
    BaseElement* content = BaseElement::createWithSize(kWidth, height);
    content->setAnchors(LEFT | TOP, LEFT | TOP);

    icon = Image::createWithQuad(IMG_MAP_COMMON_coins_icon);
    icon->setAnchors(LEFT | TOP, LEFT | TOP);
    Image::setElementPositionWithQuadOffset(icon, IMG_MAP_COMMON_coins_icon);

    money = AnimatedMoney::createWithFontAndString(FNT_BIG_FONT, ZString::createWithInt(getCoinsBalance()));
    money->setScale(kMoneyScale);
    money->setAnchors(LEFT | VCENTER, LEFT | TOP);
    Image::setElementPositionWithQuadOffset(money, IMG_MAP_COMMON_M_coins_total);
    // the scaled text keeps its left edge
    money->x -= (1.0f - money->scaleX) * money->width * 0.5f;
    // A text in mid-change can differ in width from the final number, so the plate is fitted again
    // at the end.
    money->onFinished = [this] { fitBackground(); };

    Image* plus = nullptr;
    if (buttonId != -1 && delegate) {
        plate = StatusBarSkin::createPlate();
        plate->setAnchors(LEFT | TOP, LEFT | TOP);
        plate->setPosition(0.0f, 9.0f);
        plate->setSize(plateWidth(money), plate->height);
        plus = Image::createWithQuad(IMG_MAP_COMMON_add_coins);
        // on the plate's side: without a parent anchor it would stay in the column when the indicator moves
        plus->setAnchors(LEFT | TOP, LEFT | TOP);
        Image::setElementPositionWithQuadOffset(plus, IMG_MAP_COMMON_add_coins);
        plus->blendingMode = BLENDING_NORMAL;
    }
    for (BaseElement* part : {static_cast<BaseElement*>(plate), static_cast<BaseElement*>(icon),
                              static_cast<BaseElement*>(money), static_cast<BaseElement*>(plus)}) {
        if (part)
            content->addChild(part);
    }
    if (plate) {
        // the "+" reaches past the figure's box: the button answers over all of it
        const float buttonWidth = std::max(kWidth, plus->x + plus->width);
        addChild(StatusBarSkin::createButton(content, buttonId, delegate, buttonWidth, height, LEFT | TOP, false));
    }
    else
        addChild(content);
    setName(ZString::createWithUtf8("coinsIndicator"));
    return this;
}

void CoinsIndicator::dealloc()
{
    // Undoes the registration made in the initialiser, so that the helper does not call an
    // indicator already torn down.
    PurchaseHelper::removeAmountChangedDelegate(this);
    BaseElement::dealloc();
}

void CoinsIndicator::fitBackground()
{
    // Without a plate the indicator keeps its fixed width.
    if (!plate)
        return;
    const float fitted = plateWidth(money);
    plate->setSize(fitted, plate->height);
    width = fitted;
}

void CoinsIndicator::onAmountChanged(ZString*, int32_t)
{
    // The count now heads for the full balance; keeping the amount would make releaseHeldCoins add
    // it on top.
    heldBack = 0;
    money->setString(ZString::createWithInt(getCoinsBalance()));
    fitBackground();
}

int32_t CoinsIndicator::shownCoins()
{
    ZString* shown = money->getTarget() ? money->getTarget() : money->getString();
    return shown ? shown->intValue() : 0;
}

void CoinsIndicator::holdBackCoins(int32_t amount)
{
    heldBack = amount;
    if (amount == 0)
        return;
    // From 500, holding back 50 shows 450, and the release then animates to 500. A running change
    // is counted from its target, not from the step on display.
    money->setStringImmediately(ZString::createWithInt(shownCoins() - amount), -1.0f);
    fitBackground();
}

void CoinsIndicator::releaseHeldCoins()
{
    if (heldBack != 0)
        money->setString(ZString::createWithInt(shownCoins() + heldBack));
    heldBack = 0;
    fitBackground();
}
