/*
 * Builds the popups for gifts, the power-up tutorial and level challenges. Small helpers make the
 * texts, columns and rows, and the PopupFactory functions combine them and let the finished
 * content decide the popup's height. A "Claim" button reports to its popup, which in turn has the
 * caller's delegate; callers therefore never see the button itself.
 */
#include "game/widgets/screen/UpperPopups.h"

#include "game/scene/LevelChallenge.h"
#include "game/shell/PurchaseHelper.h"
#include "game/store/screen/StoreIcons.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "game/widgets/StretchableImage.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/Text.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/HBox.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/VBox.h"

#include <string>

namespace {

constexpr int32_t kUpperPopupsTopCentre = BaseElement::HCENTER | BaseElement::TOP;
constexpr int32_t kLeftMiddle = BaseElement::LEFT | BaseElement::VCENTER;
constexpr int32_t kSeasonalSetItem = 35;
constexpr int32_t kSeasonalSetText = 98;
constexpr int32_t kPromoRedeemGiftText = 559;
constexpr int32_t kClaimText = 169;

// Never null: an index without a text gives an empty string, which withNumber and the buttons can
// use directly.
ZString* localized(int32_t index)
{
    ZString* text = TextResources::findString(ResourceId(STR_MENU, index));
    return text ? text : ZString::createWithUtf8("");
}

// Replaces the first "%1" only: "Take %1 gifts" with 6 becomes "Take 6 gifts". A text without the
// mark is returned unchanged.
std::string withNumber(int32_t index, int32_t number)
{
    std::string text = localized(index)->getUtf8String();
    const size_t at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}

BaseElement* spacer(float height)
{
    BaseElement* element = BaseElement::create();
    element->setSize(0.0f, height);
    return element;
}

VBox* column(int32_t align, float gap, float width)
{
    VBox* box = VBox::alloc();
    box->initWithAlign(align, gap, width);
    return box;
}

/// A gift's picture 100 high over its text, "Claim" (button 1) and the cross.
Mok2Popup* giftPopup(BaseElement* icon, int32_t textIndex, PopupDelegate* delegate)
{
    const float width = PopupFactory::getTextWidth() - 30.0f;
    VBox* box = column(BaseElement::HCENTER, 0.0f, width);
    if (icon) {
        // Brings any picture to a height of 100: one 250 high is scaled by 0.4. A height of zero
        // is left alone to avoid the division.
        if (icon->height > 0.0f)
            icon->setScale(100.0f / icon->height);
        icon->y -= 50.0f;
        box->addChild(icon);
    }
    // wrapped in the column: a line of the builder's own would run past the popup
    TextLabelBuilder builder(ResourceId(STR_MENU, textIndex));
    box->addChild(builder.setMaxSize(Vector{width, 0.0f}).build());
    // The popup needs the button and the button needs the popup, so the button starts without a
    // delegate and gets it once the popup exists.
    AnimatedButtonEx* button = createCaptionButtonAlt(localized(kClaimText), 1, nullptr);
    Mok2Popup* popup = PopupFactory::createPopupWithContent(box, button, true, true);
    button->delegate = popup;
    popup->delegate = delegate;
    return popup;
}

/// The medal of the header: the left half, its mirror and the ribbon over them.
BaseElement* headerMedal()
{
    Image* medal = Image::createWithQuad(IMG_GAME_RESULT_SCREEN_medal_2);
    Image* mirror = Image::createWithQuad(IMG_GAME_RESULT_SCREEN_medal_2);
    // The mirror's left edge is tied to the medal's centre, which becomes the seam once the width
    // is doubled below. With a half 40 wide the medal is 80, its centre is at 40, and the mirror
    // fills the right half; the shift by -2 lets the halves overlap.
    mirror->setAnchors(kLeftMiddle, BaseElement::CENTER);
    mirror->scaleX = -1.0f;
    mirror->setPosition(-2.0f, 0.0f);
    medal->addChild(mirror);
    // The header row must reserve room for both halves, though the image itself is only the left
    // one.
    medal->width *= 2.0f;
    Image* ribbon = Image::createWithQuad(IMG_GAME_RESULT_SCREEN_medal_1);
    const Vector at = Image::getRelativeQuadOffset(IMG_GAME_RESULT_SCREEN_medal_2, IMG_GAME_RESULT_SCREEN_medal_1);
    ribbon->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    ribbon->setPosition(at.x, at.y);
    medal->addChild(ribbon);
    return medal;
}

// Gives an empty element when the text cannot be made, so the caller can add and move the result
// without a test.
BaseElement* challengeTitle()
{
    constexpr float kScale = 0.7f;
    Text* title = Text::createWithFontStringAndWidth(FNT_BIG_FONT, localized(120), BaseElement::LEFT,
                                                     1.3f * Image::getQuadSize(IMG_POPUP_M_miss_title).x);
    if (!title)
        return BaseElement::create();
    title->setScale(kScale);
    // the labels' colour: the font's own white would not read on the popup's cream
    title->color = TextLabelBuilder().color;
    // the row lays out the scaled width; the text is drawn from its scaled left edge
    title->width *= kScale;
    // Uses the width already scaled above: 400 becomes 280 and the shift is 98. With the two lines
    // swapped it would be 140.
    title->x -= 0.5f * kScale * title->width;
    return title;
}

// One goal as an icon with its text to the right. Either half of the pair may be null: an empty
// element or an empty string takes its place, so the row keeps its height.
BaseElement* goalRow(const GoalItem& goal, float width)
{
    BaseElement* row = BaseElement::create();
    row->setSize(width, Image::getQuadSize(IMG_GAME_RESULT_SCREEN_requirement_autoballoon).y + 30.0f);
    BaseElement* icon = goal.first ? goal.first : BaseElement::create();
    icon->setAnchors(kLeftMiddle, kLeftMiddle);
    icon->setPosition(15.0f, 0.0f);
    row->addChild(icon);
    TextLabelBuilder builder(goal.second ? goal.second : ZString::createWithUtf8(""));
    // Equal ends of the range fix the scale at 0.6, so long and short goals have letters of the
    // same size.
    RichText* text = builder.clearOption()
                         .setAlignment(BaseElement::LEFT)
                         .setMaxSize(Vector{(width - 50.0f) * 1.4f, 0.0f})
                         .setScaleRange(0.6f, 0.6f)
                         .build();
    text->setAnchors(kLeftMiddle, kLeftMiddle);
    // Starts 10 units after the icon, whatever its width: an icon 60 wide at 15 puts the text at
    // 85. The icon must be positioned first.
    text->setPosition(icon->x + icon->width + 10.0f, 0.0f);
    row->addChild(text);
    return row;
}

BaseElement* plusSign(float rowWidth)
{
    Text* plus = Text::createWithFontAndString(FNT_BIG_FONT, ZString::createWithUtf8("+"));
    if (!plus)
        return BaseElement::create();
    plus->setScale(0.8f);
    plus->color = TextLabelBuilder().color;
    // Counted from the middle of the row, this is 50 units in from its left edge: a width of 450
    // gives -175.
    plus->setPosition(-0.5f * rowWidth + 50.0f, -25.0f);
    plus->width = 0.8f * plus->width;
    // A square box of the scaled width replaces the font's line height, so the sign takes less
    // room between two goals.
    plus->height = plus->width;
    return plus;
}

} // namespace

namespace PopupFactory {

Mok2Popup* createPowerupsTutorialPopup(PopupDelegate* delegate)
{
    struct Badge {
        int32_t kind = 0;
        ResourceId icon;
        float x = 0.0f, dx = 0.0f, dy = 0.0f;
    };
    // Each entry has the power-up's kind, its icon, the badge's place in the row and a small shift
    // that createPowerupCounter gets for that icon.
    const Badge badges[] = {{PurchaseHelper::KindTeleport, IMG_HUD_teleport, -135.0f, -3.0f, 1.0f},
                            {PurchaseHelper::KindBomb, IMG_HUD_bomb, 0.0f, 0.0f, -5.0f},
                            {PurchaseHelper::KindBalloon, IMG_HUD_balloon, 135.0f, -1.0f, 3.0f}};
    int32_t total = 0;
    BaseElement* row = BaseElement::create();
    row->setSize(200.0f, 160.0f);
    row->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    for (const Badge& b : badges) {
        const int32_t amount = PurchaseHelper::getTutorialGiftAmount(b.kind);
        total += amount;
        BaseElement* badge = createPowerupCounter(amount, b.icon, b.dx, b.dy);
        badge->setPosition(b.x, 0.0f);
        row->addChild(badge);
    }
    // The total in the sentence is the sum of the badges: gifts of 1, 2 and 3 give 6. The row of
    // badges is embedded in the text, so it must be complete before the build.
    TextLabelBuilder builder(withNumber(303, total));
    RichText* text = builder.setEmbeddedElements({row}).setMaxSize(Vector{500.0f, 0.0f}).build();
    // The text is built first because its height sets the popup's. Of the extra 165 units, 60 are
    // above the text and 105 below it, where the button sits.
    Mok2Popup* popup = createPopup(false, text->height + 165.0f);
    text->setAnchors(kUpperPopupsTopCentre, kUpperPopupsTopCentre);
    text->y += 60.0f;
    popup->addChild(text);
    popup->delegate = delegate;
    AnimatedButtonEx* button = createCaptionButtonAlt(localized(kClaimText), 1, popup);
    button->setAnchors(BaseElement::CENTER, BaseElement::HCENTER | BaseElement::BOTTOM);
    button->y = -10.0f;
    popup->addChild(button);
    return popup;
}

// The store's own product icon is used; if it is null, giftPopup shows the text alone.
Mok2Popup* createWinterSetGiftPopup(PopupDelegate* delegate)
{
    return giftPopup(StoreHelper::createProductIcon(kSeasonalSetItem, nullptr), kSeasonalSetText, delegate);
}

// There is no delegate, so a press on "Claim" goes no further than the popup.
Mok2Popup* createPromoRedeemGiftPopup()
{
    return giftPopup(Image::createWithQuad(IMG_POPUP_pic_gift), kPromoRedeemGiftText, nullptr);
}

Mok2Popup* createLevelChallengePopup(const LevelChallenge& challenge)
{
    const float width = Image::getQuadSize(IMG_POPUP_popup_back_middle).x;
    VBox* box = column(BaseElement::HCENTER, 0.0f, width);
    auto* header = new HBox();
    header->autorelease();
    header->initWithAlign(BaseElement::VCENTER, 10.0f, Image::getQuadSize(IMG_GAME_RESULT_SCREEN_medal_true).y);
    header->addChild(headerMedal());
    BaseElement* title = challengeTitle();
    header->addChild(title);
    // Shifted only after the row has taken the title, on top of the shift made in challengeTitle.
    title->x -= 20.0f;
    box->addChild(header);
    box->addChild(spacer(30.0f));

    // The negative gap moves neighbouring rows 10 units into each other; the spacers at both ends
    // keep the goals off the panel's edges.
    VBox* goals = column(BaseElement::HCENTER, -10.0f, width);
    goals->addChild(spacer(25.0f));
    const std::vector<GoalItem> items = challenge.createCompactGoalItems();
    for (size_t i = 0; i < items.size(); ++i) {
        // A plus goes before every goal but the first, so three goals get two signs and a single
        // goal gets none.
        if (i > 0)
            goals->addChild(plusSign(width));
        goals->addChild(goalRow(items[i], width));
    }
    goals->addChild(spacer(25.0f));
    VerticallyStretchableImage* panel = VerticallyStretchableImage::createWithResource(
        IMG_POPUP_popup_back_top, IMG_POPUP_popup_back_middle, IMG_POPUP_popup_back_bottom);
    // Only the height is stretched, to fit the goals. They must all be in the column by now, or
    // the panel comes out too short.
    panel->setSize(panel->width, goals->height);
    goals->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    panel->addChild(goals);
    box->addChild(panel);
    // No button is passed: this popup only informs, so there is nothing to claim and no delegate
    // to set.
    return createPopupWithContent(box, nullptr, true, false, 40.0f, 50.0f);
}

} // namespace PopupFactory
