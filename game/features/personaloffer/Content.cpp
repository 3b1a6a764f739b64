/*
 * Builds an offer card as a tree of elements sized and placed by the product's art. Setting a
 * product initialises the element and rebuilds the tree, and a press on either button ends in the
 * purchase callback. Without a product the card stays empty; without a callback a press does
 * nothing.
 */
#include "game/features/personaloffer/Content.h"

#include "game/features/personaloffer/Texts.h"
#include "game/online/Product.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/Image.h"

#include <string>

namespace mok2::personaloffer {

namespace {

constexpr int32_t kCaptionString = 546;
constexpr int32_t kBuyButtonId = 1;

/// An image of the quad; an offer without art (-1) gets an empty element of size 0.
BaseElement* imageOf(int64_t quad)
{
    if (quad == -1)
        return BaseElement::create();
    return Image::createWithQuad(ResourceId(quad));
}

Vector sizeOf(int64_t quad)
{
    return quad == -1 ? Vector{0.0f, 0.0f} : Image::getQuadSize(ResourceId(quad));
}

/// A label of the text no bigger than the quad's box, centred on its parent.
BaseElement* label(ZString* text, int64_t box, bool dark)
{
    TextLabelBuilder builder(text);
    builder.setMaxSize(sizeOf(box)).setAlignment(BaseElement::HCENTER);
    if (dark)
        builder.setOption().setColor(96.0f / 255.0f, 0.0f, 0.0f, 1.0f);
    RichText* built = builder.build();
    built->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    return built;
}

ZString* number(int32_t value)
{
    return ZString::createWithStdString(std::to_string(value));
}

} // namespace

Content* Content::setProduct(std::shared_ptr<Product> newProduct)
{
    // Must come before rebuild, which sets the size and adds children on the freshly initialised
    // element.
    init();
    product = std::move(newProduct);
    rebuild();
    return this;
}

void Content::rebuild()
{
    if (!product)
        return;
    // The layout rests on these positions: 10 is the background, 9 the ribbon, 8 and 7 the buy
    // button's two states, and 6 the counts' art. 1 to 5 only bound texts: savings, caption,
    // price, coins and hints.
    const PopupQuads q = product->getPopupQuads();
    const float ribbonOffset =
        q[8] == -1 || q[9] == -1
            ? 0.0f
            : Image::getRelativeQuadOffset(ResourceId(q[8]), ResourceId(q[9])).y;
    // As wide as the background, and as high as the ribbon-to-button offset plus the button: an
    // offset of 300 and a button 80 high give 380.
    setSize(sizeOf(q[10]).x, ribbonOffset + sizeOf(q[8]).y);

    BaseElement* background = imageOf(q[10]);
    background->setAnchors(CENTER, CENTER);
    addChild(background);

    BaseElement* ribbon = imageOf(q[9]);
    ribbon->addChild(label(getSavingsText(*product), q[1], false));
    background->addChild(ribbon);

    BaseElement* counts = imageOf(q[6]);
    counts->addChild(label(number(getOfferCoins(*product)), q[4], true));
    counts->addChild(label(number(getOfferHints(*product)), q[5], true));
    background->addChild(counts);

    TextLabelBuilder caption(ResourceId(STR_MENU, kCaptionString));
    RichText* captionText =
        caption.setOption().setColor(96.0f / 255.0f, 0.0f, 0.0f, 1.0f).setMaxSize(sizeOf(q[2])).build();
    captionText->setAnchors(CENTER, CENTER);
    background->addChild(captionText);

    // the whole card buys, not only its button
    Button* zone = Button::createWithElements(BaseElement::create(), BaseElement::create(), kBuyButtonId);
    // Uses the width and height set by setSize above, so the size must be settled before this
    // point.
    zone->setSize(width, height);
    zone->delegate = this;
    zone->setAnchors(CENTER, CENTER);
    background->addChild(zone);

    // The holder takes the buy button's size, so the price label centred in it lands on the middle
    // of the button.
    BaseElement* holder = BaseElement::create();
    holder->setSize(sizeOf(q[8]).x, sizeOf(q[8]).y);
    holder->setAnchors(BOTTOM | HCENTER, BOTTOM | HCENTER);
    Button* buy = Button::createWithElements(imageOf(q[8]), imageOf(q[7]), kBuyButtonId);
    buy->delegate = this;
    holder->addChild(buy);
    holder->addChild(label(getPriceText(*product), q[3], false));
    background->addChild(holder);
}

void Content::onBuyPressed()
{
    if (purchase)
        purchase();
}

// The id is ignored because both buttons carry the same one and mean the same thing.
void Content::onButtonPressed(int32_t)
{
    onBuyPressed();
}

} // namespace mok2::personaloffer
