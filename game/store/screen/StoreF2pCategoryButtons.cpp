/*
 * Builds the store's category buttons: a flash face is created, its named parts receive an icon
 * and a title, and the whole is wrapped in an animated button whose presses go back to the owner
 * and on to the listener. Both classes share the helpers at the top for the button, the title and
 * the element name. The special offers button also subscribes to the data provider and redraws its
 * badge count at each notice it handles. Its face, title and touch area depend on whether the wide
 * layout was chosen while building, and that choice is not made again later.
 */
#include "game/store/screen/StoreF2pCategoryButtons.h"

#include "game/online/Product.h"
#include "game/store/screen/StoreF2pControllerBase.h"
#include "game/store/screen/StoreFaces.h"
#include "game/store/screen/StoreIcons.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"

#include <string>

namespace {

constexpr int32_t kSpecialOfferTitle = 182;
constexpr uint32_t kBadgeColour = 0x922904;

/// The face in its resting pose inside the animated button, its touch area as large as the size quad.
AnimatedButtonEx* addFaceButton(BaseElement* owner, ButtonDelegate* delegate, FlashAnimation* face, int32_t rest,
                                int32_t pressed, int32_t released, int32_t id, ResourceId sizeQuad)
{
    // Playing the timeline and stopping it at once puts the face in that timeline's pose without
    // letting it run.
    face->playTimeline(rest);
    face->stopTimeline(rest);
    AnimatedButtonEx* button = AnimatedButtonEx::create(face, nullptr, pressed, released, id);
    button->waitForReleaseAnimation = true;
    button->setAnchorAndParentAnchor(BaseElement::CENTER);
    button->delegate = delegate;
    centreFace(face);
    const Vector size = Image::getQuadSize(sizeQuad);
    owner->setSize(size.x, size.y);
    owner->addChild(button);
    // Each side grows by half of what the button lacks to fill the quad. For a quad 300 wide and a
    // button 260 wide that is 20 left and 20 right. A button larger than the quad gives 0, so the
    // touch area is never shrunk.
    const float dx = std::max((size.x - button->width) / 2.0f, 0.0f);
    const float dy = std::max((size.y - button->height) / 2.0f, 0.0f);
    button->setTouchAreaIncrease(dx, dx, dy, dy);
    return button;
}

/// The touch area reaches up over a picture standing out above the tile (the sales count on its corner).
void reachOver(AnimatedButtonEx* button, BaseElement* picture)
{
    // Both draw positions have to be brought up to date before drawY is read below.
    picture->calculateDrawPosition(true);
    button->calculateDrawPosition(true);
    // Distance from the top of the touch area up to the top of the picture. With the button at
    // 100, an increase of 10 and the picture at 70 it is 20; the increase becomes 30 and the area
    // then starts at 70. A picture that does not stand out gives zero or less and changes nothing.
    const float over = button->drawY - button->touchAreaIncreaseTop - picture->drawY;
    if (over > 0.0f)
        button->touchAreaIncreaseTop += over;
}

void addTitle(BaseElement* face, const char* child, ResourceId quad, const std::string& text)
{
    BaseElement* holder = findFacePart(face, child);
    // A face without this part simply goes without a title.
    if (!holder)
        return;
    holder->passTransformationsToChildren = false;
    const Vector size = Image::getQuadSize(quad);
    // the second font, left-aligned, 10 units up
    RichText* label = createStoreLabel("[/h][l][o::-10]" + text, StoreColors::kTitle, size.x, size.y);
    label->setAnchors(BaseElement::LEFT | BaseElement::VCENTER, BaseElement::LEFT | BaseElement::VCENTER);
    label->setPosition(0.0f, 10.0f);
    // Moves the pivot half the label's width to the left, 100 units for a label 200 wide, to suit
    // the left alignment.
    label->rotationCenterX -= label->width / 2.0f;
    holder->addChild(label);
}

void nameButton(BaseElement* button, int32_t type)
{
    button->setName(ZString::createWithUtf8(("CHILD_NAME_CATEGORY_BUTTON_" + std::to_string(type)).c_str()));
}

} // namespace

StoreF2pCommonCategoryButton* StoreF2pCommonCategoryButton::initWith(
    std::shared_ptr<StoreF2pCategory> newCategory, std::shared_ptr<StoreF2pCategoryButtonDelegate> newDelegate,
    StoreF2pCategoryButtonListener* newListener)
{
    init();
    category = std::move(newCategory);
    delegate = std::move(newDelegate);
    listener = newListener;
    // The same three timelines create the face and drive the button below, so both must come from
    // the same delegate. The delegate and the category are used unchecked and must not be null.
    const int32_t parts = delegate->getPartsTimeline();
    const int32_t pressed = delegate->getPressedTimeline();
    const int32_t released = delegate->getReleasedTimeline();
    FlashAnimation* face = createStoreFace({parts, pressed, released});
    BaseElement* iconHolder = findFacePart(face, "_cat_icon");
    // An icon number of zero or less means that the category has no picture.
    if (iconHolder && category->icon > 0) {
        if (BaseElement* icon = StoreHelper::createProductIcon(category->icon, nullptr)) {
            icon->setAnchorAndParentAnchor(CENTER);
            // Placement is tuned per icon: 1, 4 and 54 are shifted and scaled, 7 and 60 keep their
            // natural size, and the others are centred at 0.8. Icon 5, for example, gets no shift
            // and a scale of 0.8.
            if (category->icon == 1)
                icon->setPosition(-3.0f, -6.0f), icon->setScale(0.8f);
            else if (category->icon == 4)
                icon->setPosition(-5.0f, 5.0f), icon->setScale(0.9f);
            else if (category->icon == 54)
                icon->setPosition(4.0f, 0.0f), icon->setScale(0.8f);
            else if (category->icon != 7 && category->icon != 60)
                icon->setScale(0.8f);
            iconHolder->addChild(icon);
        }
    }
    addTitle(face, "_category_title", IMG_STORE_F2P_M_category_title, category->getName());
    // The pressed timeline also supplies the resting pose, held where it was stopped. The id of -1
    // has no effect on the press, because onButtonPressed ignores it.
    addFaceButton(this, this, face, pressed, pressed, released, -1, IMG_STORE_F2P_M_category);
    nameButton(this, category->type);
    return this;
}

void StoreF2pCommonCategoryButton::onButtonPressed(int32_t)
{
    // Without a listener a press still animates but leads nowhere.
    if (listener)
        listener->onCategoryButtonPressed(this, category);
}

StoreF2pSpecialOffersCategoryButton* StoreF2pSpecialOffersCategoryButton::initWith(
    std::shared_ptr<StoreF2pDataProvider> newDataProvider, StoreF2pCategoryButtonListener* newListener)
{
    init();
    listener = newListener;
    dataProvider = std::move(newDataProvider);
    // The category may be missing. The title is then empty unless a personal offer supplies one,
    // and the element name falls back to type 1.
    category = dataProvider->getCategory(1);
    dataProvider->addListener(this);
    const auto offer = mok2::personaloffer::currentProduct();
    const bool personalOffer = offer && mok2::personaloffer::isOfferAvailable(*offer);
    // Either a personal offer or an active sponsorship widens the tile. From here on this flag
    // must pick matching timelines, part names and quads together, or parts would be looked up on
    // the wrong face.
    const bool wide = personalOffer || dataProvider->isSponsorshipActive();
    FlashAnimation* face = wide ? createStoreFace({30, 31, 32}) : createStoreFace({38, 40, 41});
    if (BaseElement* holder = findFacePart(face, "_cat_icon")) {
        BaseElement* icon = nullptr;
        if (personalOffer) {
            icon = Image::createWithQuad(IMG_STORE_F2P_icon_special_offer);
            icon->setScale(1.1f);
            icon->setPosition(6.0f, 6.0f);
        } else if (category && category->icon > 0) {
            icon = StoreHelper::createProductIcon(7, nullptr);
        }
        if (icon) {
            icon->setAnchorAndParentAnchor(CENTER);
            holder->addChild(icon);
        }
    }
    const std::string title = personalOffer ? storeText(kSpecialOfferTitle)->getUtf8String()
                                            : (category ? category->getName() : std::string());
    addTitle(face, wide ? "_category_title_wide" : "_category_title",
             wide ? IMG_STORE_F2P_M_category_title_wide : IMG_STORE_F2P_M_category_title, title);
    if (BaseElement* holder = findFacePart(face, wide ? "title_tile_middle_wide" : "title_tile_middle")) {
        Image* picture = Image::createWithQuad(IMG_STORE_F2P_sales_count);
        picture->setAnchors(RIGHT | TOP, LEFT | TOP);
        // Cancels the holder's scale so that the picture keeps its natural size: a holder scaled
        // by 2 gives 0.5. A scale of zero is treated as 1 to avoid dividing by it.
        const float sx = holder->scaleX != 0.0f ? 1.0f / holder->scaleX : 1.0f;
        const float sy = holder->scaleY != 0.0f ? 1.0f / holder->scaleY : 1.0f;
        picture->setScale(sx, sy);
        const Vector at = Image::getRelativeQuadOffsetAligned(IMG_STORE_F2P_M_tile_side, LEFT | TOP,
                                                              IMG_STORE_F2P_sales_count, RIGHT | TOP);
        // The offset is converted into the holder's own units, while its width already is in them.
        // With a scale of 2, a width of 100 and an offset of -20 the result is 90, which draws at
        // 180, or 20 short of the right edge at 200.
        picture->setPosition(at.x * sx + holder->width, at.y * sy);
        holder->addChild(picture);
        badge = picture;
        // The button keeps its own reference because later notices change the badge; dealloc gives
        // it back.
        badge->retain();
        refreshBadge();
    }
    AnimatedButtonEx* button = addFaceButton(this, this, face, 27, wide ? 31 : 40, wide ? 32 : 41, 0,
                                             wide ? IMG_STORE_F2P_M_category_wide : IMG_STORE_F2P_M_category);
    // Has to follow addFaceButton, which sets the touch area that reachOver then extends.
    if (badge)
        reachOver(button, badge);
    nameButton(this, category ? category->type : 1);
    return this;
}

void StoreF2pSpecialOffersCategoryButton::dealloc()
{
    // Unsubscribing comes first, since a sale notice would go through refreshBadge to the badge
    // that is released next.
    dataProvider->removeListener(this);
    if (badge)
        badge->release();
    badge = nullptr;
    BaseElement::dealloc();
}

void StoreF2pSpecialOffersCategoryButton::onButtonPressed(int32_t)
{
    if (listener)
        listener->onCategoryButtonPressed(this, category);
}

void StoreF2pSpecialOffersCategoryButton::updateBadge(int32_t count)
{
    // There is no badge when the face lacks the tile that carries it.
    if (!badge)
        return;
    // The count is replaced by a new label rather than edited. A count of 0 is drawn as "0"; the
    // badge is not hidden.
    badge->removeAllChildrenLater();
    RichText* label = createStoreLabel(std::to_string(count), kBadgeColour, 0.0f, 0.0f);
    label->setAnchors(CENTER, LEFT | TOP);
    label->setName(ZString::createWithUtf8("CHILD_NAME_SALE_BADGE"));
    // Finds the middle of the count's quad measured from the picture's top left corner, which is
    // the parent anchor set on the label above.
    const Vector at = Image::getRelativeQuadOffsetAligned(IMG_STORE_F2P_sales_count, LEFT | TOP,
                                                          IMG_STORE_F2P_M_sales_count, CENTER);
    label->setPosition(at.x, at.y);
    badge->addChild(label);
}
