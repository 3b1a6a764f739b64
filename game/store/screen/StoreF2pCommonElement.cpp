/*
 * Builds the frame around the store's screens and the titles used inside them.
 * StoreF2pCommonElement stacks background, status bar, back button and counter row, in that order,
 * and translates button ids into calls on its listener. The counters are laid out from a table
 * that ties an item to its pictures and its button id. A small listener element sits beside them
 * in the tree and refreshes a counter when the amount of its item changes.
 */
#include "game/store/screen/StoreF2pCommonElement.h"

#include "game/banners/views/SponsorPicture.h"
#include "game/level/hud/PowerListUtils.h"
#include "game/map/statusbar/StatusBar.h"
#include "game/store/screen/StoreFaces.h"
#include "game/store/screen/StoreLayout.h"
#include "game/widgets/ButtonFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TiledImage.h"

namespace {

constexpr float kDesignWidth = 640.0f;
constexpr float kDesignHeight = 960.0f;

// item is the name the purchase key is made from, hudPart the icon's quad in the HUD art,
// storeQuad the quad that marks the counter's place, and id the button id the delegate receives.
struct Counter {
    const char* item = nullptr;
    int32_t hudPart = 0;
    int32_t storeQuad = 0;
    int32_t id = 0;
};

// The ids come from StoreF2pCommonElement's enum, so the order of the rows is free; each position
// is taken from the row's own quad.
const Counter kCounters[] = {
    {"hints", 36, 6, StoreF2pCommonElement::kHints},
    {"bombs", 37, 5, StoreF2pCommonElement::kBombs},
    {"balloons", 35, 7, StoreF2pCommonElement::kBalloons},
    {"teleports", 38, 4, StoreF2pCommonElement::kTeleports},
};

// Used twice: as the picture behind the counters and as the origin their positions are measured
// from. The two uses must name the same quad or the counters shift against the picture.
constexpr int32_t kCounterBase = 3;

} // namespace

PowerupsAmountListener* PowerupsAmountListener::initWith(const Entries& newEntries)
{
    init();
    entries = newEntries;
    // The vector holds plain pointers, so each counter and key is retained here and released in
    // dealloc. In addPowerupCounters the counters are siblings of this element, not its parents,
    // so the references form no cycle.
    for (auto& [counter, key] : entries) {
        counter->retain();
        key->retain();
    }
    PurchaseHelper::addAmountChangedDelegate(this);
    return this;
}

void PowerupsAmountListener::dealloc()
{
    // Unsubscribes first, so that no change can arrive while the entries are being released.
    PurchaseHelper::removeAmountChangedDelegate(this);
    for (auto& [counter, key] : entries) {
        counter->release();
        key->release();
    }
    entries.clear();
    BaseElement::dealloc();
}

void PowerupsAmountListener::onAmountChanged(ZString* itemId, int32_t)
{
    for (auto& [counter, key] : entries) {
        // A null item matches nothing. The new amount isn't used: the refresh gets just the
        // counter and its key. The loop doesn't stop at a match, so several counters may show the
        // same item.
        if (itemId && key->isEqualToString(itemId))
            PowerListUtils::updateAmountText(counter, key);
    }
}

BaseElement* createStoreBackground(bool sponsored)
{
    BaseElement* background = BaseElement::createWithSize(kDesignWidth, kDesignHeight);
    background->setAnchorAndParentAnchor(BaseElement::CENTER);
    // Falls back to the tiles both when there is no sponsorship and when the sponsor's picture
    // can't be created.
    if (Image* picture = sponsored ? createSponsorPicture("store_bgr.jpg") : nullptr) {
        ScreenSizeMgr::addListener(picture, new AspectFillListener());
        background->addChild(picture);
        return background;
    }
    TiledImage* tiles = TiledImage::createWithQuad(IMG_STORE_F2P_bgr_tile, false);
    tiles->setAnchorAndParentAnchor(BaseElement::CENTER);
    tiles->setSize(kDesignWidth, kDesignHeight);
    ScreenSizeMgr::attachElement(tiles, 8466, 0);
    background->addChild(tiles);
    return background;
}

void addPowerupCounters(BaseElement* row, ButtonDelegate* delegate)
{
    PowerupsAmountListener::Entries entries;
    for (const Counter& counter : kCounters) {
        PowerListUtils::ButtonMap buttons;
        BaseElement* icon = PowerListUtils::createIcon(ResourceId(IMG_HUD, counter.hudPart));
        const ResourceId slot(IMG_STORE_F2P, counter.storeQuad);
        AnimatedButtonEx* button =
            PowerListUtils::createPowerUpButton(delegate, nullptr, icon, slot, counter.id, buttons, false);
        // Taken off the screen-size manager because the counter is placed relative to the row's
        // picture, which is attached itself and carries the counter along.
        ScreenSizeMgr::detachElement(button);
        const Vector from = Image::getQuadCenter(ResourceId(IMG_STORE_F2P, kCounterBase));
        const Vector to = Image::getQuadCenter(slot);
        // The button is anchored centre to centre, so its position is the difference of the two
        // quad centres: a slot at (300, 900) and a base at (320, 890) give (-20, 10).
        const Vector at{to.x - from.x, to.y - from.y};
        button->setAnchorAndParentAnchor(BaseElement::CENTER);
        button->setPosition(at.x, at.y);
        row->addChild(button);
        ZString* key = PurchaseHelper::makeItemId(counter.item);
        // Fills in the amount at once; the listener reacts to later changes and would leave the
        // text unset until then.
        PowerListUtils::updateAmountText(button, key);
        entries.emplace_back(button, key);
    }
    auto* listener = new PowerupsAmountListener();
    listener->autorelease();
    // Added to the same row, so the listener lives and goes with the counters it serves.
    row->addChild(listener->initWith(entries));
}

StoreF2pCommonElement* StoreF2pCommonElement::initWith(StoreF2pCommonElementListener* newListener,
                                                       std::shared_ptr<StoreF2pDataProvider> newDataProvider)
{
    init();
    listener = newListener;
    dataProvider = std::move(newDataProvider);
    setSize(kDesignWidth, kDesignHeight);
    // The provider may be null, which counts as no sponsorship.
    addChild(createStoreBackground(dataProvider && dataProvider->isSponsorshipActive()));

    StatusBar* bar = StatusBar::alloc();
    bar->initWithMode(StatusBar::STORE, nullptr);
    bar->autorelease();
    addChild(bar);

    backButton = createCornerButton(kBackButton, this, IMG_MENU_BUTTON_ROUND_back, true);
    addChild(backButton);

    // The row takes what is left to the right of the back button: with x 10 and width 90 it starts
    // at 100 and is 540 wide. The width is held at zero should the button ever reach past the
    // design width.
    const float rowX = backButton->x + backButton->width;
    counterRow = BaseElement::createWithSize(std::max(kDesignWidth - rowX, 0.0f), backButton->height);
    counterRow->setAnchors(LEFT | VCENTER, LEFT | BOTTOM);
    // The row is anchored by its vertical centre, so it is raised by half the button's height to
    // lie level with it: y 0 and height 80 give -40.
    counterRow->setPosition(rowX, backButton->y - backButton->height / 2.0f);
    Image* base = Image::createWithQuad(ResourceId(IMG_STORE_F2P, kCounterBase));
    base->setAnchorAndParentAnchor(CENTER);
    base->y -= ScreenSizeMgr::offsetY;
    ScreenSizeMgr::attachElement(base, BOTTOM, 0);
    addPowerupCounters(base, this);
    counterRow->addChild(base);
    addChild(counterRow);
    return this;
}

void StoreF2pCommonElement::onButtonPressed(int32_t buttonId)
{
    if (!listener)
        return;
    if (buttonId == kBackButton)
        listener->onBackPressed(this);
    else if (buttonId >= kHints && buttonId <= kTeleports)
        listener->onPowerupCounterPressed(this, buttonId);
}

// Expects a non-null text. The label is made first because its width sets the length of the strip,
// and the ends are then hung on the strip's two sides.
BaseElement* createCategoryTitle(ZString* text)
{
    const Vector titleSize = Image::getQuadSize(IMG_STORE_F2P_M_category_title);
    RichText* label = createStoreLabel(text->getUtf8String(), StoreColors::kTitle, titleSize.x, titleSize.y);
    // The reciprocal of the ribbon's scaleY: 0.9 * 1.1111112 is about 1. Change one and the other
    // must follow.
    label->setScale(1.0f, 1.1111112f);
    label->setPosition(0.0f, -8.0f);
    BaseElement* ribbon = BaseElement::create();
    ribbon->scaleY = 0.9f;
    TiledImage* strip = TiledImage::createWithQuad(IMG_STORE_F2P_RIBBONS_title_tile_middle, false);
    strip->setSize(label->width, strip->height);
    strip->setAnchors(BaseElement::CENTER, BaseElement::LEFT | BaseElement::TOP);
    strip->passTransformationsToChildren = false;
    ScreenSizeMgr::attachElement(strip, BaseElement::TOP, 1);
    ribbon->addChild(strip);
    const float shadowX = Image::getRelativeQuadOffset(IMG_STORE_F2P_M_tile_side, IMG_STORE_F2P_category_shadow).x;
    const struct {
        ResourceId quad;
        bool left = false;
        float x = 0.0f;
    } ends[] = {{IMG_STORE_F2P_category_shadow, false, shadowX},
                {IMG_STORE_F2P_category_shadow, true, -shadowX},
                {IMG_STORE_F2P_RIBBONS_title_tile_side, false, 0.0f},
                {IMG_STORE_F2P_RIBBONS_title_tile_side, true, 0.0f}};
    // The array's order matters: the last left end sets this width, and that is the ribbon's side
    // piece, not the category shadow listed before it.
    float leftEndWidth = 0.0f;
    for (const auto& end : ends) {
        Image* picture = Image::createWithQuad(end.quad);
        if (end.left) {
            picture->setAnchors(BaseElement::RIGHT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
            // The art exists for the right side alone; the left end is the same picture mirrored,
            // and its x offset has the opposite sign.
            picture->scaleX = -1.0f;
            leftEndWidth = picture->width;
        } else {
            picture->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::RIGHT | BaseElement::TOP);
        }
        picture->x = end.x;
        strip->addChild(picture);
    }
    Image* shadow = Image::createWithQuad(IMG_STORE_F2P_shadow_title);
    shadow->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    // Starts at the outer edge of the left end and moves 12 inwards: an end 40 wide gives an x of
    // -28.
    shadow->x += 12.0f - leftEndWidth;
    shadow->y += 10.0f;
    strip->addChild(shadow);
    label->setAnchorAndParentAnchor(BaseElement::CENTER);
    strip->addChild(label);
    return ribbon;
}

// Returns a holder with the size of the title's quad and the animated face inside, so the face's
// own shift doesn't change the space the title takes in a list.
BaseElement* createSubcategoryTitle(const StoreF2pSubcategory& subcategory)
{
    FlashAnimation* face = createStoreFace({35});
    face->setAnchorAndParentAnchor(BaseElement::CENTER);
    face->y += 24.0f;
    face->playTimeline(35);
    if (BaseElement* holder = findFacePart(face, "_Item_discription")) {
        const Vector size = Image::getQuadSize(IMG_STORE_F2P_M_item_discription);
        // The holder gets the quad's size before the label is centred in it, since centring relies
        // on the holder's bounds.
        holder->setSize(size.x, size.y);
        addCentered(holder, createStoreLabel(subcategory.getName(), StoreColors::kBrown, size.x, size.y));
    }
    BaseElement* title = BaseElement::createWithQuadSize(ResourceId(IMG_STORE_F2P, 141));
    title->addChild(face);
    return title;
}
