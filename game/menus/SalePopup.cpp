/*
 * Lays out the shared sale popup and routes its buttons. The title, picture and text are stacked
 * first, because the frame's height is computed from them and the base popup needs that height to
 * initialise; the children are added after that. Presses then go to buyProduct, to the sale
 * delegate or to the base popup.
 */
#include "game/menus/SalePopup.h"

#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"

namespace {

constexpr float kLabelMargin = 60.0f;
constexpr float kIconGap = 55.0f;
constexpr float kTextGap = 20.0f;
constexpr float kPlaceholderSize = 128.0f;

float quadTop(ResourceId quad)
{
    return Image::getQuadOffset(quad).y;
}

} // namespace

SalePopup* SalePopup::initWithIconQuad(SalePopupDelegate* delegate, ZString* title, ZString* text, ZString* caption,
                                       ResourceId quad)
{
    // An empty quad passes null on, which makes initWith put in its coloured square.
    return initWith(delegate, title, text, caption, quad == ResourceId() ? nullptr : Image::createWithQuad(quad));
}

SalePopup* SalePopup::initWith(SalePopupDelegate* delegate, ZString* title, ZString* text, ZString* caption,
                               BaseElement* newIcon)
{
    saleDelegate = delegate;
    const float frameWidth = Image::getQuadSize(IMG_POPUP_popup_back_middle).x;
    const Vector labelSize{frameWidth - kLabelMargin, ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN).y};
    AnimatedButtonEx* close = createPopupCloseButton(Close, this);
    RichText* titleLabel = TextLabelBuilder(title).setMaxSize(labelSize).setAlignment(HCENTER).build();
    RichText* textLabel = TextLabelBuilder(text).setMaxSize(labelSize).setAlignment(HCENTER).build();
    if (!newIcon) {
        RectangleElement* square = RectangleElement::create();
        square->setSize(kPlaceholderSize, kPlaceholderSize);
        square->color = RGBAColor{0.816f, 0.906f, 0.969f, 1.0f};
        newIcon = square;
    }
    icon = newIcon;

    BaseElement* content = BaseElement::createWithSize(frameWidth, 0.0f);
    // The cast gives the list one element type, which the loop needs to deduce it.
    for (BaseElement* part : {static_cast<BaseElement*>(titleLabel), newIcon, static_cast<BaseElement*>(textLabel)}) {
        part->setAnchors(HCENTER | TOP, HCENTER | TOP);
        content->addChild(part);
    }
    // Stacks from the top by unscaled heights. With a title of 80, an icon of 128 and a text of
    // 100, the icon starts at 135, the text at 283, and the content is 383 high.
    newIcon->y = titleLabel->height + kIconGap;
    textLabel->y = newIcon->y + newIcon->height + kTextGap;
    content->height = textLabel->y + textLabel->height;
    content->setAnchors(HCENTER | TOP, HCENTER | TOP);
    content->y = quadTop(IMG_POPUP_M_blue_text_top) - quadTop(IMG_POPUP_M_blue_pop_top) - 10.0f;

    AnimatedButtonEx* button = createCaptionButtonAlt(caption, Caption, this);
    button->setAnchors(CENTER, HCENTER | BOTTOM);
    // The button's centre hangs on the popup's bottom edge, moved by the distance between the
    // button and foot markers in the art.
    button->y = quadTop(IMG_POPUP_M_blue_btn) - quadTop(IMG_POPUP_M_blue_popup_foot);

    // The content's bottom edge plus the art's distance from text foot to popup foot, and 15 units
    // more.
    const float frameHeight = content->y + content->height + quadTop(IMG_POPUP_M_blue_popup_foot) -
                              quadTop(IMG_POPUP_M_blue_text_foot) + 15.0f;
    if (!Mok2Popup::initWith(IMG_POPUP_popup_back_top, IMG_POPUP_popup_back_middle, IMG_POPUP_popup_back_bottom,
                             frameHeight))
        return nullptr;
    addChild(close);
    addChild(content);
    addChild(button);
    addDimBackground(this);
    // className is virtual, so each subclass gets its own name here.
    setName(ZString::createWithUtf8(className()));
    return this;
}

void SalePopup::onButtonPressed(int32_t buttonId)
{
    // A product press ends here even when the touch lock swallows it; it does not reach the base
    // popup.
    if (buttonId == Product) {
        if (!touchLock)
            buyProduct();
        return;
    }
    if (buttonId == Caption && saleDelegate) {
        if (touchLock)
            return;
        // The delegate is asked before hide, so it gets the popup while it is still up. It is not
        // retained and must still be alive at this point.
        saleDelegate->onSaleStoreRequest(this, storeCategory, storeSubcategory);
        hide();
        return;
    }
    Mok2Popup::onButtonPressed(buttonId);
}
