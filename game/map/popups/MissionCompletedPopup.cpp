/*
 * Builds the popup for a finished mission as one centred column: title, subtitle, the mission's
 * row, a sponsor banner when there is one, the chest with the reward, and the OK button. The
 * reward is stored first, because the chest step reads it from the member, and the whole column is
 * filled before the frame is made, since the frame's height comes from the column's. The chest
 * step also picks the opening and closing timelines that the inherited gift popup code works with.
 */
#include "game/map/popups/MissionCompletedPopup.h"

#include "game/economy/InAppHelper.h"
#include "game/economy/InAppProducts.h"
#include "game/map/popups/MissionPopupParts.h"
#include "game/progression/missions/MissionSponsor.h"
#include "game/shell/PurchaseHelper.h"
#include "game/store/screen/StoreIcons.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/Text.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/VBox.h"

#include <algorithm>

namespace {

constexpr int32_t kCompletedTitleText = 343;
constexpr int32_t kSubtitleText = 344;
constexpr int32_t kOkText = 206;
constexpr float kCompletedTitleHeight = 130.75f;
constexpr float kHolderExtraHeight = 50.75f;
constexpr float kNumberScaleCap = 0.7f;
/// The line naming a store item prize under its picture, by the item's store tab: a hat, a candy skin, a trace.
constexpr int32_t kHatPrizeText = 613;
constexpr int32_t kCandySkinPrizeText = 615;
constexpr int32_t kTracePrizeText = 616;
constexpr float kItemNameHeight = 50.0f;
constexpr RGBAColor kItemNameColour{2.0f / 255.0f, 85.0f / 255.0f, 163.0f / 255.0f, 1.0f};

ZString* prizeItemId(const Rewards::Result& reward)
{
    return PurchaseHelper::makeItemId(reward.name.c_str());
}

/// What the gift holds: a store item's own picture (a hat's is drawn from its art), else the reward's icon.
BaseElement* rewardPicture(const Rewards::Result& reward)
{
    if (reward.type == Rewards::InApp) {
        ZString* item = prizeItemId(reward);
        return StoreHelper::createIconImage(InAppHelper::getCustomizationIcon(item), item);
    }
    // A type without a quad comes back as −1, which must not reach createWithQuad; the null
    // returned instead leaves the gift's slot empty.
    const ResourceId icon = MissionCompletedPopup::rewardIcon(reward);
    return icon.value != -1 ? Image::createWithQuad(icon) : nullptr;
}

/// The line that names a store item prize; null for any other reward or an item of no known tab.
RichText* itemNameLabel(const Rewards::Result& reward, float width)
{
    if (reward.type != Rewards::InApp)
        return nullptr;
    int32_t text = -1;
    switch (InAppProducts::getProductTab(prizeItemId(reward))) {
    case InAppProducts::kHatsTab: text = kHatPrizeText; break;
    case InAppProducts::kCandySkinsTab: text = kCandySkinPrizeText; break;
    case InAppProducts::kFingerTracesTab: text = kTracePrizeText; break;
    default: return nullptr;
    }
    RichText* name = TextLabelBuilder(MissionPopupParts::localized(text))
                         .setMaxSize(Vector{width, kItemNameHeight})
                         .setColor(kItemNameColour.r, kItemNameColour.g, kItemNameColour.b, kItemNameColour.a)
                         .build();
    name->setAnchors(BaseElement::HCENTER | BaseElement::TOP, BaseElement::HCENTER | BaseElement::TOP);
    return name;
}

} // namespace

MissionCompletedPopup* MissionCompletedPopup::alloc()
{
    return new MissionCompletedPopup();
}

void MissionCompletedPopup::dealloc()
{
    zReleaseAndSet(sponsorLink, static_cast<ZString*>(nullptr));
    GiftPopup::dealloc();
}

ResourceId MissionCompletedPopup::rewardIcon(const Rewards::Result& reward)
{
    switch (reward.type) {
    case Rewards::Gold:
        return IMG_STORE_F2P_candy_coins;
    case Rewards::Balloons:
        return IMG_STORE_F2P_balloon;
    case Rewards::Teleport:
        return IMG_STORE_F2P_teleport;
    case Rewards::Bomb:
        return IMG_STORE_F2P_bomb;
    case Rewards::Hint:
        return IMG_STORE_F2P_hints;
    case Rewards::InApp:
        // Items have no fixed quad: the name becomes an item id, the id gives a customization
        // icon, and the icon gives the quad.
        return StoreHelper::getIconQuad(InAppHelper::getCustomizationIcon(PurchaseHelper::makeItemId(reward.name.c_str())));
    default:
        return ResourceId(-1);
    }
}

// Works in a fixed order: reward, column, rows, frame, then the frame's children. Returns null
// when the frame cannot be made, so callers must go by the returned pointer.
MissionCompletedPopup* MissionCompletedPopup::initWith(const Rewards::Result& newReward, ZString* description,
                                                       int32_t id)
{
    reward = newReward;
    missionId = id;
    rewardType = newReward.type;
    itemName = newReward.name;
    content = MissionPopupParts::createContent();
    // Asked for once, so title, banner and art come from the same sponsor; null means the
    // localized title and no banner or art.
    MissionSponsor* sponsor = MissionPopupParts::readySponsor();
    const float w = MissionPopupParts::contentWidth();

    // The box has a fixed height, so the rows below start at the same place whether the title
    // fills one line or several.
    BaseElement* titleBox = BaseElement::createWithSize(w - 20.0f, kCompletedTitleHeight);
    titleBox->setAnchors(HCENTER | TOP, HCENTER | TOP);
    RichText* title = TextLabelBuilder(sponsor ? sponsor->getCongratulationsText() : MissionPopupParts::localized(kCompletedTitleText))
                          .setMaxSize(Vector{w - 20.0f, kCompletedTitleHeight})
                          .build();
    title->setAnchors(CENTER, CENTER);
    titleBox->addChild(title);
    content->addChild(titleBox);

    RichText* subtitle = TextLabelBuilder(MissionPopupParts::localized(kSubtitleText))
                             .setMaxSize(Vector{w - 20.0f, 60.0f})
                             .setColor(2.0f / 255.0f, 85.0f / 255.0f, 163.0f / 255.0f, 1.0f)
                             .build();
    subtitle->setAnchors(HCENTER | TOP, HCENTER | TOP);
    content->addChild(subtitle);
    addMissionRow(description);

    if (sponsor) {
        if (BaseElement* banner = MissionPopupParts::createSponsorBanner(sponsor, sponsor->bannerSmall.c_str(), this)) {
            // The banner exists only if its picture loaded; without it no link is stored and no
            // shown event is sent. The string is this popup's own copy, released in dealloc.
            zReleaseAndSet(sponsorLink, ZString::createWithStdString(sponsor->url)->copy());
            sponsorCampaign = sponsor->id;
            content->addChild(banner);
            MissionPopupParts::postSponsorShown(MissionPopupParts::MissionComplete, sponsor->id);
        }
    }
    addGift();

    AnimatedButtonEx* ok = createCaptionButtonAlt(MissionPopupParts::localized(kOkText), kCloseButtonId, this);
    ok->setAnchors(HCENTER | TOP, HCENTER | TOP);
    // Shifts the button by the vertical distance between two markers in the popup's art: with the
    // button marker at 500 and the foot marker at 520, y changes by −20.
    ok->y += Image::getQuadOffset(IMG_POPUP_M_blue_btn).y - Image::getQuadOffset(IMG_POPUP_M_blue_popup_foot).y;
    content->addChild(ok);

    // The frame needs room for this offset, the column and 50 of margin: a top of 80 and a column
    // of 600 give 730. Rows added after this point would not be counted.
    const float top = MissionPopupParts::contentTop();
    content->y = top;
    if (!Mok2Popup::initWith(IMG_POPUP_popup_back_top, IMG_POPUP_popup_back_middle, IMG_POPUP_popup_back_bottom,
                             top + 30.0f + content->height + 20.0f))
        return nullptr;
    if (sponsor) {
        // The art joins the popup before the column so that the column lies over it. A picture
        // that fails to load is left out.
        if (Texture2D* picture = sponsor->loadTexture(sponsor->missionPopup)) {
            Image* art = Image::createWithTexture(picture);
            art->setAnchors(CENTER, CENTER);
            addChild(art);
        }
    }
    addChild(content);
    addDimBackground(this);
    return this;
}

// Adds the row to `content`, which must already exist. A null description falls back to menu
// string 0.
void MissionCompletedPopup::addMissionRow(ZString* description)
{
    BaseElement* row = Image::createMirroredPair(IMG_MAP_ASSETS_challenge_bg);
    row->setAnchors(HCENTER | TOP, HCENTER | TOP);
    // the same size as on the missions list: the half-size text of the doubled font would be unreadable here
    row->addChild(MissionPopupParts::createDescription(description ? description : MissionPopupParts::localized(0)));
    Image* collected = Image::createWithQuad(IMG_MAP_ASSETS_collected_reward);
    collected->setAnchors(LEFT | TOP, LEFT | TOP);
    Image::setElementPositionWithRelativeQuadOffset(collected, IMG_MAP_ASSETS_challenge_bg,
                                                    IMG_MAP_ASSETS_collected_reward);
    row->addChild(collected);
    content->addChild(row);
}

void MissionCompletedPopup::addGift()
{
    // When the resource gives no animation an empty one takes its place, so the code below always
    // has an object to work on.
    FlashAnimation* gift = FlashAnimation::createFromResource(FL_MAP_CHEST_UNLOCK_POPUP, true, {0});
    if (!gift)
        gift = FlashAnimation::create();
    gift->showTimelineStart(0);
    gift->setTimelinesDelegate(this);
    gift->setAnchors(CENTER, CENTER);
    // Slots are found by layer name. A missing slot or a reward without a picture skips this part,
    // and the chest still shows.
    if (BaseElement* slot = gift->getChildWithName(ZString::createWithUtf8("_icon"))) {
        if (BaseElement* picture = rewardPicture(reward)) {
            picture->setAnchors(CENTER, CENTER);
            // an item's store picture is drawn for a small card: here it fills the gift's round
            if (reward.type == Rewards::InApp && picture->width > 0.0f && picture->height > 0.0f)
                picture->setScale(std::min(slot->width / picture->width, slot->height / picture->height));
            slot->addChild(picture);
        }
    }
    // A range test on the enum's values, so a type placed between Gold and Hint would be treated
    // as one with a number.
    const bool counted = reward.type >= Rewards::Gold && reward.type <= Rewards::Hint;
    if (counted) {
        if (BaseElement* slot = gift->getChildWithName(ZString::createWithUtf8("_number"))) {
            Text* number = Text::createWithFontAndString(FNT_SMALL_FONT, ZString::createWithInt(reward.count));
            number->color = RGBAColor{249.0f / 255.0f, 207.0f / 255.0f, 1.0f / 255.0f, 1.0f};
            number->setAnchors(CENTER, CENTER);
            // Fits the number to its marker without passing the cap. With room for 70, a width of
            // 50 gives min(0.7, 1.4) = 0.7 and a width of 140 gives 0.5. The width test avoids a
            // division by zero.
            const float room = Image::getQuadSize(IMG_MAP_CHEST_UNLOCK_POPUP_M_number).x;
            if (number->width > 0.0f)
                number->setScale(std::min(kNumberScaleCap, room / number->width));
            slot->addChild(number);
        }
    }
    // Timelines 0 and 1 open and close the chest with a count, 2 and 3 the chest without one, so
    // both must be switched together.
    openTimeline = counted ? 0 : 2;
    closeTimeline = counted ? 1 : 3;
    giftAnimation = gift;
    const Vector frame = Image::getQuadSize(IMG_STORE_F2P_frame_preview_idle);
    // never shorter than the chest it holds, whose count stands at its foot above the OK button
    BaseElement* holder = BaseElement::createWithSize(frame.x, std::max(frame.y + kHolderExtraHeight, gift->height));
    holder->setAnchors(HCENTER | TOP, HCENTER | TOP);
    holder->addChild(gift);
    content->addChild(holder);
    // Added right after the chest, and before initWith adds the OK button, so the name stands
    // between them.
    if (RichText* name = itemNameLabel(reward, MissionPopupParts::contentWidth() - 20.0f))
        content->addChild(name);
}

void MissionCompletedPopup::onButtonPressed(int32_t buttonId)
{
    // A banner press must not reach the gift popup's handler: it opens the link and leaves the
    // popup as it is.
    if (buttonId == MissionPopupParts::kSponsorBannerButton) {
        MissionPopupParts::openSponsorLink(sponsorLink, MissionPopupParts::MissionComplete, sponsorCampaign);
        return;
    }
    GiftPopup::onButtonPressed(buttonId);
}
