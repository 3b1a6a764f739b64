/*
 * Shows a popup with ways to refill energy: for coins, by watching a video if that is offered, and
 * through a bundle button if the store is offered too. Once built, it listens for energy changes:
 * each one rebuilds the countdown until the energy is full, and then the popup hides. Button
 * presses arrive in `onButtonPressed`, which sends them to `refill`, `watchVideo` or the base
 * class. `refilling` holds back the hiding while the popup adds energy itself.
 */
#include "game/menus/OutOfEnergyPopup.h"

#include "game/economy/RoyalBundle.h"
#include "game/menus/EnergyIcon.h"
#include "game/menus/RoyalBundleSale.h"
#include "game/shell/CoinsWallet.h"
#include "game/store/StoreHelper.h"
#include "game/store/screen/StoreF2pCoinsPopup.h"
#include "game/store/screen/StoreFaces.h"
#include "game/store/screen/ThanksPopup.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/PopupFactory.h"
#include "game/widgets/TimerElement.h"
#include "nxad/InterstitialSystem.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/HBox.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/VBox.h"

#include <vector>

namespace {

constexpr int32_t kEnergyTitle = 158;
constexpr int32_t kBodyText = 207;
constexpr int32_t kVideoText = 199;
constexpr int32_t kNoVideoText = 221;
constexpr int32_t kSpendRestoreEnergy = 0;
constexpr int32_t kEnergyReason = 0;
constexpr float kTextMargin = 60.0f;
constexpr float kEnergyTitleHeight = 200.0f;
constexpr float kRowHeight = 200.0f;
constexpr float kRowGap = 20.0f;
constexpr float kBundleWidthShare = 0.87f;

/// One refill option: its button id, the price tag's clip and frame quad, and the energy pictures.
struct EnergyOption {
    int32_t kind = 0;
    int32_t tagClip = 0;
    ResourceId tagFrame;
    ResourceId glow;
    ResourceId icon;
};

// The kind is both the id its button reports and the key by which `createOptionButton` finds the
// option.
const EnergyOption kCoinsOption{OutOfEnergyPopup::Refill, 2, IMG_STORE_F2P_M_price, IMG_STORE_F2P_energy_full_glow,
                                IMG_STORE_F2P_energy_full};
const EnergyOption kVideoOption{OutOfEnergyPopup::WatchVideo, 3, IMG_STORE_F2P_M_price_advert,
                                IMG_STORE_F2P_energy_part_glow, IMG_STORE_F2P_energy_part};

BaseElement* namedChild(BaseElement* parent, const char* name)
{
    return parent->getChildWithName(ZString::createWithUtf8(name));
}

RichText* smallLabel(ZString* text)
{
    return TextLabelBuilder(text).setFont(FNT_SMALL_FONT).setSecondFont(FNT_SMALL_FONT).setSingleLine().build();
}

/// The tag's part of the energy file with its price text, narrowed to the frame and keeping its left edge.
BaseElement* createPriceTag(const EnergyOption& option, ZString* text)
{
    FlashAnimation* tag = createAnimationParts(FL_POPUP_ENERGY, {option.tagClip});
    if (!tag)
        return nullptr;
    tag->playTimeline(option.tagClip);
    // Without a `_price` part the tag is still returned, only without its text.
    if (BaseElement* holder = namedChild(tag, "_price")) {
        RichText* price = smallLabel(text);
        price->color = RGBAColor{0.0f, 0.0f, 0.0f, 1.0f};
        const float frame = Image::getQuadSize(option.tagFrame).x;
        // A label 150 wide in a frame of 100 is scaled by 2/3. Scaling about the middle moves its
        // left edge in by 25, and an x of -25 puts it back. A label that fits keeps its size.
        if (price->width > frame) {
            price->scaleX = price->scaleY = frame / price->width;
            price->x = -(price->width - frame) / 2.0f;
        }
        price->setAnchors(BaseElement::LEFT | BaseElement::VCENTER, BaseElement::LEFT | BaseElement::VCENTER);
        holder->addChild(price);
    }
    return tag;
}

// Takes null on either side, so callers can pass a name lookup straight in: a clip that lacks the
// part simply goes without the element.
void putCentred(BaseElement* holder, BaseElement* element)
{
    if (!holder || !element)
        return;
    element->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    holder->addChild(element);
}

HBox* createRow()
{
    auto* row = new HBox();
    row->autorelease();
    row->initWithAlign(BaseElement::VCENTER, kRowGap, kRowHeight);
    return row;
}

} // namespace

OutOfEnergyPopup* OutOfEnergyPopup::create(EnergyPopupDelegate* delegate, Offers offers)
{
    OutOfEnergyPopup* popup = alloc();
    popup->autorelease();
    // Must come before `init`, which builds the buttons from the offers. The delegate can follow
    // later, as only button presses use it.
    popup->offers = offers;
    if (!popup->init())
        return nullptr;
    popup->energyDelegate = delegate;
    return popup;
}

OutOfEnergyPopup::OutOfEnergyPopup() = default;
OutOfEnergyPopup::~OutOfEnergyPopup() = default;

OutOfEnergyPopup* OutOfEnergyPopup::init()
{
    const float width = Image::getQuadSize(IMG_POPUP_popup_back_middle).x;
    const float margin =
        Image::getQuadOffset(IMG_POPUP_M_blue_text_top).y - Image::getQuadOffset(IMG_POPUP_M_blue_pop_top).y;
    // The content is built before the popup itself because the back's height depends on it: a
    // margin of 40 and content 500 high make 580.
    BaseElement* content = createContent(width);
    if (!Mok2Popup::initWith(IMG_POPUP_popup_back_top, IMG_POPUP_popup_back_middle, IMG_POPUP_popup_back_bottom,
                             2.0f * margin + content->height))
        return nullptr;
    addChild(createPopupCloseButton(kCloseButtonId, this));
    addDimBackground(this);
    content->setAnchors(TOP | LEFT, TOP | LEFT);
    content->setPosition(0.0f, margin);
    addChild(content);
    setName(ZString::createWithUtf8(kName));
    // Registered last, when the countdown holder exists, so an energy change finds something to
    // refresh. `listening` records this, so that `dealloc` after a failed `init` does not remove a
    // delegate that was never added.
    EnergyHelper::addEnergyChangedDelegate(this);
    listening = true;
    return this;
}

void OutOfEnergyPopup::dealloc()
{
    if (listening)
        EnergyHelper::removeEnergyChangedDelegate(this);
    listening = false;
    Mok2Popup::dealloc();
}

BaseElement* OutOfEnergyPopup::createContent(float width)
{
    auto* box = static_cast<VBox*>(VBox::alloc()->initWithAlign(HCENTER, 10.0f, width));
    const float textWidth = width - kTextMargin;
    box->addChild(TextLabelBuilder(storeText(kEnergyTitle))
                      .setMaxSize(Vector{textWidth, kEnergyTitleHeight})
                      .setAlignment(HCENTER)
                      .build());
    RichText* text = TextLabelBuilder(storeText(kBodyText))
                         .setEmbeddedElements({Image::createWithQuad(IMG_MAP_COMMON_energy_icon)})
                         .setMaxSize(Vector{textWidth, 0.0f})
                         .setAlignment(HCENTER)
                         .build();
    box->addChild(text);
    // The holder has a fixed size of its own, so the layout stays put when the timer comes or
    // goes. It must exist before `refreshTimer` runs.
    countdownHolder = BaseElement::createWithSize(textWidth, text->height);
    countdownHolder->setAnchors(CENTER, CENTER);
    box->addChild(countdownHolder);
    refreshTimer();
    box->addChild(createOptions(width));
    return box;
}

BaseElement* OutOfEnergyPopup::createOptions(float width)
{
    auto* block = static_cast<VBox*>(VBox::alloc()->initWithAlign(HCENTER, 0.0f, width));
    std::vector<BaseElement*> buttons;
    buttons.push_back(createOptionButton(kCoinsOption.kind, EnergyHelper::getMaxPool(),
                                         createPriceTag(kCoinsOption, ZString::createWithInt(kRefillCost))));
    if (offers.video)
        buttons.push_back(createOptionButton(kVideoOption.kind, EnergyHelper::getEnergyForVideoAd(),
                                             createPriceTag(kVideoOption, storeText(kVideoText))));
    // Buttons are laid out two to a row: with the video offered both share one row, without it the
    // coins button has a row to itself.
    HBox* row = nullptr;
    for (BaseElement* button : buttons) {
        if (!row)
            row = createRow();
        row->addChild(button);
        optionButtons.push_back(button);
        // A full row is added at once and the next button opens a new one. A last row with a
        // single button is added after the loop.
        if (row->childrenCount() == 2) {
            block->addChild(row);
            row = nullptr;
        }
    }
    if (row)
        block->addChild(row);

    // The bundle shows only if it is available, not yet bought, and the store is offered. The sale
    // object is kept in a member so that it outlives this call along with its button.
    if (isRoyalBundleAvailable() && !isRoyalBundleBought() && offers.store) {
        bundleSale = std::make_unique<RoyalBundleSale>(nullptr);
        bundleButton = bundleSale->createButton(kBundleWidthShare * width);
        block->addChild(bundleButton);
    }
    return block;
}

BaseElement* OutOfEnergyPopup::createOptionButton(int32_t kind, int32_t amount, BaseElement* priceTag)
{
    // A kind other than the coins one counts as the video option.
    const EnergyOption& option = kind == kCoinsOption.kind ? kCoinsOption : kVideoOption;
    FlashAnimation* face = createAnimationParts(FL_POPUP_ENERGY, {0, 1});
    // Without the animation file an empty one stands in. The name lookups below then find nothing,
    // so the button has no tag, icon or number, but it still reports its kind.
    if (!face) {
        NX3::log(NX3::LogLevel::Warning, "OutOfEnergyPopup", "The energy options are not loaded: plain buttons");
        face = FlashAnimation::create();
    }
    face->playTimeline(0);
    // the tag comes from the same file: at the face's origin its layers stand where the file puts them, on "_pay"
    if (priceTag && namedChild(face, "_pay")) {
        priceTag->setAnchors(TOP | LEFT, TOP | LEFT);
        face->addChild(priceTag);
    }
    putCentred(namedChild(face, "_powerup_icon"), createEnergyIcon(option.glow, 2.0f, option.icon, 1.0f));
    putCentred(namedChild(face, "_x_number"), smallLabel(ZString::createWithInt(amount)));
    AnimatedButtonEx* button = AnimatedButtonEx::create(face, nullptr, 1, 0, kind);
    button->delegate = this;
    return button;
}

void OutOfEnergyPopup::refreshTimer()
{
    // The old timer goes first, so the early return below leaves an empty holder instead of an
    // outdated countdown.
    countdownHolder->removeAllChildren();
    const int32_t seconds = EnergyHelper::getSecondsToNextEnergy();
    if (seconds < 1 || EnergyHelper::isFull())
        return;
    TimerElement* timer = TimerElement::alloc();
    timer->autorelease();
    // the label is fitted to the size the timer has when it starts
    timer->setSize(countdownHolder->width, countdownHolder->height);
    timer->initWithDuration(nullptr, FNT_SMALL_FONT, seconds);
    timer->setAnchors(CENTER, CENTER);
    timer->color = RGBAColor{101.0f / 255.0f, 41.0f / 255.0f, 18.0f / 255.0f, 1.0f};
    countdownHolder->addChild(timer);
}

void OutOfEnergyPopup::onButtonPressed(int32_t buttonId)
{
    // Presses are dropped, not queued, while touches are locked or the show animation is still
    // playing.
    if (touchLock || isTimelinePlaying(showTimelineIndex))
        return;
    if (buttonId == Refill)
        refill();
    else if (buttonId == WatchVideo)
        watchVideo();
    else
        Mok2Popup::onButtonPressed(buttonId);
}

void OutOfEnergyPopup::refill()
{
    // Energy is added only after `spendCoins` reports success.
    if (spendCoins(kRefillCost, kSpendRestoreEnergy)) {
        // If `addEnergy` reports the change back while it runs, a full pool would make
        // `energyChanged` hide the popup before the thanks are shown. The flag must be cleared
        // right after, or a later refill from elsewhere would no longer close the popup.
        refilling = true;
        EnergyHelper::addEnergy(EnergyHelper::getMaxPool(), kEnergyReason);
        refilling = false;
        ThanksPopup::sayThanks(this);
        return;
    }
    // When the coins could not be spent, this method leaves the popup open and turns to a way of
    // getting more: the delegate's store if it is offered, else a coins popup of its own.
    if (offers.store) {
        if (energyDelegate)
            energyDelegate->onStoreRequest(StoreHelper::Coins, kStoreSource);
        return;
    }
    StoreF2pCoinsPopup* coins = StoreF2pCoinsPopup::alloc();
    coins->autorelease();
    if (coins->initWith(nullptr, nullptr, nullptr))
        coins->show();
}

void OutOfEnergyPopup::watchVideo()
{
    // `videoSystem` may be unset; that counts as having no video.
    nxad::InterstitialSystem* videos = videoSystem ? videoSystem() : nullptr;
    if (videos && videos->isReady()) {
        // The request goes out first and the popup hides after it. With no delegate the popup
        // stays open.
        if (energyDelegate) {
            energyDelegate->onVideoAdRequest();
            hide();
        }
        return;
    }
    // Loading starts now so that a later press may find a video ready; this press still gets the
    // message.
    if (videos)
        videos->preload();
    PopupFactory::createMessagePopupRT(storeText(kNoVideoText), true, false, {})->show();
}

void OutOfEnergyPopup::energyChanged(int32_t)
{
    // The argument is ignored and the helper is asked instead. While energy is still missing, each
    // change restarts the countdown with the current wait.
    if (!EnergyHelper::isFull()) {
        refreshTimer();
        return;
    }
    // During the popup's own refill the closing is left to `popupDismissed`.
    if (!refilling)
        hide();
}

// `refill` hands this popup to the thanks popup. Whichever popup reports its dismissal here, this
// one closes too.
void OutOfEnergyPopup::popupDismissed(Popup*)
{
    hide();
}
