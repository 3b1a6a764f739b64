/*
 * Builds the winter set popup: a column of title, framed description and closing line inside a
 * stretched store frame, with a corner button and an OK button that share one id. The description
 * is made first, since its height feeds the column and the column's height feeds the popup frame.
 * When the store's cargo animation is loaded it carries the preview picture and is handed to the
 * inherited giftAnimation; otherwise the texts stand alone.
 */
#include "game/menus/WinterSetGiftPopup.h"

#include "game/store/screen/StoreFaces.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/PopupFactory.h"
#include "game/widgets/StretchableImage.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/VBox.h"

#include <algorithm>

namespace {

constexpr float kWinterTextInset = 40.0f;
constexpr float kWinterDescriptionX = 65.0f;
constexpr float kWinterLabelInset = 20.0f;
constexpr float kWinterLabelTop = 15.0f;
constexpr float kWinterFrameRoom = 30.0f;
constexpr float kWinterPreviewShift = 10.0f;
constexpr float kWinterCargoX = 45.0f;
constexpr float kWinterCargoY = 15.0f;
// the frame's room above and below the column
constexpr float kWinterFrameMargins = 200.0f;

RichText* winterText(int32_t id, float width)
{
    return TextLabelBuilder(storeText(id)).setAlignment(BaseElement::HCENTER).setMaxSize(Vector{width, 0.0f}).build();
}

} // namespace

WinterSetGiftPopup* WinterSetGiftPopup::init()
{
    // Replaces the inherited clip numbers with the two cargo clips, the same pair that
    // createDescription loads.
    openTimeline = kCargoIn;
    closeTimeline = kCargoOut;
    // without the store art the popup keeps the width of the common frame
    const float boxWidth = std::max(Image::getQuadSize(IMG_STORE_ASSETS_customize_back_middle).x,
                                    Image::getQuadSize(IMG_POPUP_popup_back_middle).x);
    auto* box = static_cast<VBox*>(VBox::alloc()->initWithAlign(HCENTER, 0.0f, boxWidth));
    box->setAnchors(HCENTER | TOP, HCENTER | TOP);
    // The column starts where the title marker lies below the top of the frame art: with the
    // marker at y 180 and the art at y 100, y becomes 80.
    box->y = Image::getQuadOffset(IMG_STORE_ASSETS_M_congratulation_title).y -
             Image::getQuadOffset(IMG_STORE_ASSETS_top_popup_back).y;
    box->addChild(winterText(kTitleText, boxWidth - kWinterTextInset));
    description = createDescription(boxWidth);
    box->addChild(description);
    box->addChild(winterText(kBottomText, boxWidth - kWinterTextInset));

    // The frame is as high as the column plus 200, so a column of 500 gives 700. This has to
    // follow the last addChild on the column, whose height is read here.
    if (!Mok2Popup::initWith(IMG_STORE_ASSETS_top_popup_back, IMG_STORE_ASSETS_customize_back_middle,
                             IMG_STORE_ASSETS_customize_back_bottom, box->height + kWinterFrameMargins))
        return nullptr;
    // Width is raised to the column's when the frame art gives less, so the centred column and
    // buttons keep a real area to sit in; height stays as the frame set it.
    setSize(std::max(width, boxWidth), height);
    addChild(box);
    addChild(createPopupCloseButton(kCloseButtonId, this));
    AnimatedButtonEx* ok = createCaptionButtonAlt(storeText(kOkText), kCloseButtonId, this);
    // The button's centre is pinned to the middle of the popup's bottom edge, then moved by the
    // common popup button offset.
    ok->setAnchors(CENTER, HCENTER | BOTTOM);
    ok->setPosition(0.0f, PopupFactory::getButtonOffset());
    addChild(ok);
    addDimBackground(this);
    return this;
}

// Returns the frame in both cases, with or without the cargo, so init can add the result
// unchecked.
BaseElement* WinterSetGiftPopup::createDescription(float boxWidth)
{
    VerticallyStretchableImage* frame = VerticallyStretchableImage::createWithResource(
        IMG_STORE_ASSETS_cust_discript_top, IMG_STORE_ASSETS_cust_discript_middle, IMG_STORE_ASSETS_cust_discript_foot);
    frame->setAnchors(LEFT | TOP, LEFT | TOP);
    frame->x = kWinterDescriptionX;
    // At least the width of the art, and otherwise the box less 65 on both sides: a box of 600
    // gives 470. This keeps the label's width usable when the art has no size.
    const float frameWidth = std::max(Image::getQuadSize(IMG_STORE_ASSETS_cust_discript_middle).x,
                                      boxWidth - 2.0f * kWinterDescriptionX);
    const float previewHeight = Image::getQuadSize(IMG_STORE_ASSETS_custset_3_prewiev).y;
    // The label's height limit is the preview's height less 20, for example 200 gives 180. Without
    // the art the preview height is 0, and the clamp keeps the limit from becoming -20.
    RichText* label = TextLabelBuilder(storeText(kDescriptionText))
                          .setAlignment(HCENTER)
                          .setMaxSize(Vector{frameWidth - kWinterLabelInset,
                                             std::max(previewHeight - kWinterLabelInset, 0.0f)})
                          .build();
    label->setAnchors(LEFT | TOP, LEFT | TOP);
    label->setPosition(kWinterLabelInset, kWinterLabelTop);
    frame->addChild(label);
    // The frame follows the built label, so a longer translation gets a taller frame: a label of
    // 150 gives 180.
    frame->setSize(frameWidth, label->height + kWinterFrameRoom);

    FlashAnimation* cargo = FlashAnimation::createFromResource(FL_STORE_ANIMATIONS, true, {kCargoOut, kCargoIn});
    // Leaving here keeps giftAnimation unset by this popup, so there is no cargo for the closing
    // clip to run on.
    if (!cargo) {
        NX3::log(NX3::LogLevel::Info, "GiftPopup", "The store's cargo is not loaded: the winter set shows its texts");
        return frame;
    }
    Image* preview = Image::createWithQuad(IMG_STORE_ASSETS_custset_3_prewiev);
    const Vector at = Image::getQuadOffset(IMG_STORE_ASSETS_custset_3_prewiev);
    const Vector marker = Image::getQuadOffset(IMG_STORE_ASSETS_M_prewiev_custom);
    // The preview is placed relative to the marker quad, as a child of the holder, with 10 more to
    // the left. For x values of 130 and 100 that is 130 - 100 - 10 = 20.
    preview->setPosition(at.x - marker.x - kWinterPreviewShift, at.y - marker.y);
    // The cargo's right edge is pinned to the frame's left edge and then shifted 45 right, so it
    // overlaps the frame by that much.
    cargo->setAnchors(RIGHT | VCENTER, LEFT | VCENTER);
    cargo->setPosition(kWinterCargoX, kWinterCargoY);
    BaseElement* holder = cargo->getChildWithName(ZString::createWithUtf8("_prewiev_custom"));
    if (holder) {
        holder->addChild(preview);
        // the cargo's clip fades the set in
        holder->color = RGBAColor{1.0f, 1.0f, 1.0f, 0.0f};
    }
    cargo->showTimelineStart(kCargoIn);
    cargo->setTimelinesDelegate(this);
    frame->addChild(cargo);
    giftAnimation = cargo;
    return frame;
}
