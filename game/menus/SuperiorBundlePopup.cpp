/*
 * Assembles the royal bundle popup: a scaled title and the sale's button stacked in a column, then
 * a frame sized to fit that column. The purchase itself is left to RoyalBundleSale, which the
 * popup owns and which calls back to hide it. create is the entry point and gives null when the
 * frame cannot be initialised.
 */
#include "game/menus/SuperiorBundlePopup.h"

#include "game/menus/RoyalBundleSale.h"
#include "game/store/screen/StoreFaces.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/VBox.h"

namespace {

constexpr float kTitleScale = 0.8f;
constexpr float kTitleHeight = 500.0f;
constexpr float kButtonWidthShare = 0.87f;

} // namespace

SuperiorBundlePopup* SuperiorBundlePopup::create()
{
    auto* popup = new SuperiorBundlePopup();
    popup->autorelease();
    return popup->init();
}

// Both are defined here because the header only forward-declares RoyalBundleSale, and destroying
// the unique_ptr needs the complete type.
SuperiorBundlePopup::SuperiorBundlePopup() = default;
SuperiorBundlePopup::~SuperiorBundlePopup() = default;

// the frame's initialisation is the element's one init: a second would orphan the first's arrays
SuperiorBundlePopup* SuperiorBundlePopup::init()
{
    // The width runs from the top text marker to the foot marker plus 30. With markers at x 50 and
    // 420 it is 420 + 30 - 50 = 400.
    const float textWidth = Image::getQuadOffset(IMG_POPUP_M_blue_text_foot).x + 30.0f -
                            Image::getQuadOffset(IMG_POPUP_M_blue_text_top).x;
    const float margin =
        Image::getQuadOffset(IMG_POPUP_M_blue_text_top).y - Image::getQuadOffset(IMG_POPUP_M_blue_pop_top).y;
    auto* box = static_cast<VBox*>(VBox::alloc()->initWithAlign(HCENTER, 20.0f, textWidth));
    // The text is wrapped at a width enlarged by the inverse of the scale, so that after scaling
    // it fits the column: for 400 the limit is 400 / 0.8 = 500, and 500 * 0.8 is 400 again.
    RichText* title = TextLabelBuilder(storeText(kTitleText))
                          .clearOption()
                          .setMaxSize(Vector{textWidth / kTitleScale, kTitleHeight})
                          .setAlignment(HCENTER)
                          .build();
    title->scaleX = title->scaleY = kTitleScale;

    // The callback keeps a raw pointer to the popup, which is the sale's owner.
    sale = std::make_unique<RoyalBundleSale>([this] { hide(); });
    bundleButton = sale->createButton(kButtonWidthShare * Image::getQuadSize(IMG_POPUP_popup_back_middle).x);
    box->addChild(title);
    box->addChild(BaseElement::createWithSize(0.0f, 20.0f));
    box->addChild(bundleButton);
    box->setAnchors(CENTER, CENTER);
    box->addChild(BaseElement::createWithSize(0.0f, 30.0f));

    // The column is filled first because its height decides the frame's. With a margin of 60 and a
    // column of 600, the frame gets 2 * (60 - 25) + 600 = 670.
    if (!Mok2Popup::initWith(IMG_POPUP_popup_back_top, IMG_POPUP_popup_back_middle, IMG_POPUP_popup_back_bottom,
                             2.0f * (margin - 25.0f) + box->height))
        return nullptr;
    addChild(box);
    addChild(createPopupCloseButton(kCloseButtonId, this));
    addDimBackground(this);
    setName(ZString::createWithUtf8("SuperiorBundlePopup"));
    return this;
}
