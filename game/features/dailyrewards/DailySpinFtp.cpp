/*
 * Shows five day cells one after another, lets the player claim the current day's reward and pays
 * it through a callback. initEx picks a view builder, loads the art and builds the element tree;
 * after that callbacks carry control. update starts the first cell, onCellAppeared chains the
 * rest, and the end of the gift's intro clip enables the claim button. takeGift then leads to
 * startPresentation, and the end of the reward's clip calls grant. A skin bonus sends a second
 * reward through grant before finish closes the screen. The field current holds the reward being
 * paid.
 */
#include "game/features/dailyrewards/DailySpinFtp.h"

#include "game/banners/BannerPlayerFacts.h"
#include "game/banners/BaseBanner.h"
#include "game/banners/DailyBannerSystem.h"
#include "game/banners/SponsorshipEvents.h"
#include "game/features/dailyrewards/DSFSupport.h"
#include "game/features/dailyrewards/DailyGiftBonus.h"
#include "game/features/dailyrewards/DailyGiftIcons.h"
#include "game/features/dailyrewards/PromoViewBuilder.h"
#include "game/level/hud/PowerList.h"
#include "game/map/statusbar/AnimatedMoney.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/TapSound.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/HBox.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>

namespace {

/// The claim button's caption.
constexpr int32_t kClaimCaptionText = 482;
/// Events::Sponsorship's place of the gift's reward.
constexpr int32_t kSponsoredRewardPlace = 1;
/// The coin counter's room for the digits a count-up adds.
constexpr float kCounterReserve = 60.0f;
constexpr float kRewardCountRgb[] = {4.0f / 255.0f, 69.0f / 255.0f, 120.0f / 255.0f};

/// The gift's own art and what its counters draw with; what is not loaded yet is loaded at once.
std::vector<int64_t> dailyGiftArt()
{
    std::vector<int64_t> art = GROUP_daily_spin;
    art.insert(art.end(), {IMG_STORE_F2P, IMG_HUD, FL_HUD, FL_NUMBERS_F2P});
    return art;
}

// Gives an empty animation in place of null, so callers can place and parent the result unchecked.
// Its clips may then be absent, which is why clips are looked up with getTimeline before anything
// depends on them ending.
FlashAnimation* giftParts(int64_t resource, std::initializer_list<int32_t> clips)
{
    FlashAnimation* animation = createAnimationParts(resource, clips);
    return animation ? animation : FlashAnimation::create();
}

BaseElement* giftChild(BaseElement* element, const char* name)
{
    return element->getChildWithName(ZString::createWithUtf8(name));
}

/// Played and stopped at once, so the clip's first frame shows.
void posePart(BaseElement* element, int32_t clip)
{
    if (!element->getTimeline(clip))
        return;
    element->playTimeline(clip);
    element->stopTimeline(clip);
}

/// The picture centred in the named child, scaled; nothing without either.
void putPicture(BaseElement* element, const char* name, ResourceId quad, float scale)
{
    BaseElement* slot = giftChild(element, name);
    // A quad value of -1 stands for a reward without a picture; the slot then stays empty.
    if (!slot || quad.value == -1)
        return;
    Image* picture = Image::createWithQuad(quad);
    picture->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    picture->setScale(scale);
    slot->addChild(picture);
}

// The result -1 marks a reward with no button in the power list, gold among them; flightTarget
// tests for it before asking the list for a button.
int32_t boosterButtonOf(int32_t type)
{
    switch (type) {
    case Rewards::Balloons:
        return PowerListUtils::ID_BALLOONS;
    case Rewards::Teleport:
        return PowerListUtils::ID_TELEPORTS;
    case Rewards::Bomb:
        return PowerListUtils::ID_BOMBS;
    case Rewards::Hint:
        return PowerListUtils::ID_HINT;
    default:
        return -1;
    }
}

/// The art the gift loaded itself, which it unloads when it goes.
std::vector<int64_t>& artLoadedByGift()
{
    // Holds just what loadDailyGiftArt had to load, so dealloc leaves alone the art that was
    // already in memory when the gift opened. The list is static, not part of an instance, and
    // dealloc empties it after unloading.
    static std::vector<int64_t> loaded;
    return loaded;
}

void loadDailyGiftArt()
{
    ResourceMgr* manager = currentResourceMgr();
    if (!manager)
        return;
    for (int64_t resource : dailyGiftArt()) {
        if (manager->isResourceLoaded(resource))
            continue;
        // A resource that fails to load is not remembered, so dealloc does not try to unload it.
        if (manager->loadResource(resource, true))
            artLoadedByGift().push_back(resource);
    }
}

} // namespace

DailySpinFtp* DailySpinFtp::create()
{
    auto* gift = new DailySpinFtp();
    gift->autorelease();
    return gift;
}

void DailySpinFtp::dealloc()
{
    if (boosterList)
        boosterList->release();
    boosterList = nullptr;
    builder.reset();
    if (ResourceMgr* manager = currentResourceMgr())
        unloadResourceGroup(manager, artLoadedByGift());
    artLoadedByGift().clear();
    BaseElement::dealloc();
}

DailySpinFtp* DailySpinFtp::initEx(int32_t newDay, const std::vector<Rewards::Result>& newRewards,
                                   RewardCallback rewardCallback, std::function<void()> closeCallback)
{
    if (!init())
        return nullptr;
    setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);
    setFlag(FLAG_TOUCHABLE, true);
    setKeyHandler(0, [this] {
        playTapSound();
        // The key takes the gift just as the button does, but passes false, so no sponsorship
        // press is posted. The key counts as handled even while there is nothing to claim.
        if (isClaimable())
            takeGift(false);
        return true;
    });
    chooseBuilder();
    // day indexes rewards and cells everywhere below, so it is forced into 0 to 4: a newDay of 7
    // becomes 4, and -1 becomes 0.
    day = std::clamp(newDay, 0, 4);
    rewards = newRewards;
    // Pads a short list with default results and cuts a long one, so that indexing by day stays in
    // range.
    rewards.resize(5);
    onReward = std::move(rewardCallback);
    onClose = std::move(closeCallback);
    pulseTimer = kPulseSeconds;
    // Must come before assembleView, which measures quads and builds animations from this art.
    loadDailyGiftArt();
    assembleView();
    if (builder->isPromo)
        NX3::getEventBus()->post(Events::Sponsorship::Shown {0, campaignId});
    return this;
}

void DailySpinFtp::chooseBuilder()
{
    // With ads disabled the banner system is not even asked for, which leads to the default
    // builder. The promo view also needs its pack to be downloaded already.
    DailyBannerSystem* banners = BannerPlayerFacts::adsDisabled() ? nullptr : DailyBannerSystem::instance();
    if (banners && banners->isPackDownloaded()) {
        banners->markCurrentActivated();
        BaseBanner* banner = banners->currentBanner;
        campaignId = banner->id;
        builder = std::make_unique<PromoViewBuilder>(banner->id, banner->packId,
                                                     banner->url ? banner->url->getUtf8String() : std::string());
    } else {
        builder = std::make_unique<DefaultViewBuilder>();
    }
    // assembleView turns quads into screen points with this size, so it has to be set for either
    // builder before the view is built.
    builder->screen = Vector {width, height};
}

// The order of calls matters here. The cells must exist before createRewardElement reads the
// current day's cell, and children added later to a layer come after the earlier ones. The top
// layer, added after root, takes the head, the coin counter and the power list.
void DailySpinFtp::assembleView()
{
    root = BaseElement::createWithSize(width, height);
    root->setAnchors(CENTER, CENTER);
    root->setFlag(FLAG_TOUCHABLE, true);
    addChild(root);
    top = BaseElement::createWithSize(width, height);
    top->setAnchors(CENTER, CENTER);
    top->setFlag(FLAG_TOUCHABLE, true);
    addChild(top);

    builder->addBackground(root);
    cells.assign(5, nullptr);
    for (int32_t index = 0; index < 5; ++index) {
        // The current day's cell is left out here and added after the gift object and the claim
        // button, so it follows them in root.
        if (index != day)
            createCell(index);
    }
    // The three entries are clip numbers for the day: the gift's intro, its idle loop, and the
    // clip of the separate gift object.
    const std::array<int32_t, 3> entries = builder->dayEntries(day);
    const int64_t giftResource = builder->giftResource();
    giftObject = giftParts(giftResource, {entries[2]});
    giftObject->setAnchors(CENTER, CENTER);
    giftObject->setTimelinesDelegate(this);
    giftObject->setEnabled(false);
    root->addChild(giftObject);
    builder->addHead(top);
    createClaimButton();
    createCell(day);
    builder->applyBanner(root);
    createGiftAnimation();
    // the gift and its object stand where the days file's first picture does
    const Vector giftAt = DSFSupport::screenPoint(IMG_DAILY_SPIN_FTP_monster_01, builder->screen);
    for (BaseElement* part : {static_cast<BaseElement*>(giftObject), static_cast<BaseElement*>(giftAnimation)})
        part->setPosition(giftAt.x - width / 2, giftAt.y - height / 2);
    // the animation moves with the screen's centre, as the background does, from that place
    ScreenSizeMgr::attachElement(giftAnimation, CENTER, ScreenSizeMgr::ANCHOR_SCREEN);
    createCounters();
    bonusMessage.build(root, width, height, this, [this] { grant(); });
    createRewardElement();
}

void DailySpinFtp::createCell(int32_t index)
{
    // Day characters exist in the promo view alone. The current day's one is kept in character,
    // because it is played when the claim button appears and stopped when the gift is taken; in
    // the default view it stays null.
    BaseElement* dayCharacter = builder->isPromo ? builder->createDayCharacter(index) : nullptr;
    if (index == day)
        character = dayCharacter;
    // The first callback drives the chain of reveals. The second starts the reward's presentation,
    // and on the last day it is the one takeGift relies on.
    DSFSupport* cell = builder->createDayCell(
        index, day, rewards[static_cast<size_t>(index)], [this](bool appeared) { onCellAppeared(appeared); },
        [this] { startPresentation(); }, dayCharacter);
    root->addChild(cell);
    cells[static_cast<size_t>(index)] = cell;
}

void DailySpinFtp::createClaimButton()
{
    claimButtonArt = giftParts(FL_DAILY_SPIN_CANDY_GIFT, {ClaimPose, ClaimAppear, ClaimPulse});
    for (int32_t clip : {ClaimAppear, ClaimPulse}) {
        // The delegate goes on the appear and pulse clips, not on the pose, so timelineFinished
        // can return the art to its pose without being told about that clip.
        if (Timeline* timeline = claimButtonArt->getTimeline(clip))
            timeline->delegate = this;
    }
    const Vector size = Image::getQuadSize(IMG_DAILY_SPIN_FTP_M_collect_btn);
    RichText* caption = TextLabelBuilder(ResourceId(STR_MENU, kClaimCaptionText)).setMaxSize(size).build();
    caption->setAnchors(CENTER, CENTER);
    claimButton = AnimatedButtonEx::create(claimButtonArt, caption, -1, -1, kClaimButtonId);
    claimButtonArt->setAnchors(CENTER, CENTER);
    claimButton->delegate = this;
    claimButton->setSize(size.x, size.y);
    claimButton->setAnchors(CENTER, LEFT | TOP);
    const Vector at = DSFSupport::screenPoint(builder->claimButtonQuad(), builder->screen);
    claimButton->setPosition(at.x, at.y);
    posePart(claimButtonArt, ClaimPose);
    // The button stays disabled until onGiftIntroFinished, so the gift cannot be claimed while the
    // cells are still appearing.
    claimButton->setEnabled(false);
    root->addChild(claimButton);
}

void DailySpinFtp::createGiftAnimation()
{
    const std::array<int32_t, 3> entries = builder->dayEntries(day);
    giftAnimation = giftParts(builder->giftResource(), {entries[0], entries[1]});
    giftAnimation->setAnchors(CENTER, CENTER);
    giftAnimation->setTimelinesDelegate(this);
    for (int32_t index = 0; index < 5; ++index) {
        const int32_t idle = builder->dayEntries(index)[1];
        // The animation was built with the current day's clips, so idle clips of other days may be
        // missing from it and are passed over.
        if (giftAnimation->getTimeline(idle))
            giftAnimation->setTimelineLoopTypeForClip(idle, Timeline::TIMELINE_REPLAY);
    }
    giftAnimation->setEnabled(false);
    root->addChild(giftAnimation);
}

// Chooses what the reward can fly to. Gold gets the coin counter and a booster gets the power
// list. The last day's reward does not fly, so it needs neither. A skin bonus brings in the power
// list in all cases.
void DailySpinFtp::createCounters()
{
    if (day == 4) {
        if (dailyGiftBonusForSelectedSkin())
            createBoosterList();
        return;
    }
    if (rewards[static_cast<size_t>(day)].type != Rewards::Gold) {
        createBoosterList();
        return;
    }
    createCoinsCounter();
    if (dailyGiftBonusForSelectedSkin())
        createBoosterList();
}

void DailySpinFtp::createBoosterList()
{
    // the list cannot build its buttons without its art; the reward is then granted where it stands
    if (!FlashAnimation::createFromResource(FL_HUD, true, {})) {
        NX3::log(NX3::LogLevel::Warning, "DailyGift", "The power list's art is not loaded; the gift shows no list");
        return;
    }
    boosterList = PowerList::alloc()->initForDisplay(top, this);
}

void DailySpinFtp::createCoinsCounter()
{
    coinsHolder = giftParts(FL_DAILY_SPIN_FTP, {30, 31});
    putPicture(coinsHolder, "_coins_icon", IMG_STORE_F2P_icon_coins, 1.0f);
    // Shows the balance from before the reward; grant sets the new one after the payment callback
    // has run.
    coinsText = AnimatedMoney::createWithFontAndString(FNT_BIG_FONT, ZString::createWithInt(getCoinsBalance()));
    auto* box = new HBox();
    box->autorelease();
    box->initWithAlign(VCENTER, 0.0f, coinsHolder->height);
    box->addChild(coinsHolder);
    box->addChild(coinsText);
    box->setAnchors(RIGHT | BOTTOM, RIGHT | BOTTOM);
    // the box does not grow with the count: room is kept at the right for the longer total
    box->setPosition(-kCounterReserve, 0.0f);
    ScreenSizeMgr::attachElement(box, RIGHT | BOTTOM, ScreenSizeMgr::ANCHOR_SCREEN);
    coinsCounter = box;
    top->addChild(box);
    coinsHolder->playTimeline(30);
}

void DailySpinFtp::createRewardElement()
{
    const Rewards::Result& reward = rewards[static_cast<size_t>(day)];
    if (day == 4) {
        rewardElement = giftParts(FL_DAILY_SPIN_CANDY_GIFT, {ChestRewardClip});
        putPicture(rewardElement, "_big_gift_icon", DailyGiftIcons::rewardBigIcon(reward), 1.0f);
        if (BaseElement* slot = giftChild(rewardElement, "number_side_r")) {
            const Vector box = Image::getQuadSize(IMG_DAILY_SPIN_FTP_M_coins_total);
            RichText* count = TextLabelBuilder(ZString::createWithInt(reward.count))
                                  .setColor(kRewardCountRgb[0], kRewardCountRgb[1], kRewardCountRgb[2], 1.0f)
                                  .setMaxSize(Vector {box.x, box.y * 2})
                                  .build();
            count->setAnchors(CENTER, CENTER);
            slot->addChild(count);
        }
        rewardElement->setAnchors(CENTER, CENTER);
    } else {
        rewardElement = giftParts(FL_DAILY_SPIN_FTP, {FallingRewardClip});
        putPicture(rewardElement, "_icon_fall", DailyGiftIcons::rewardIcon(reward),
                   DailyGiftIcons::rewardIconScale(reward.type));
        // On days 0 to 3 the falling icon starts where the cell draws its own. Half the cell's
        // size is taken off its position to reach its top left corner, and the icon shift is added
        // to that.
        const DSFSupport* cell = cells[static_cast<size_t>(day)];
        const Vector shift = cell->getIconShift();
        rewardElement->setAnchors(CENTER, LEFT | TOP);
        rewardElement->setPosition(cell->x - cell->width / 2 + shift.x, cell->y - cell->height / 2 + shift.y);
    }
    // updateFlight moves the element, so the starting point is kept apart; each frame is computed
    // from it and not from the last position.
    rewardStart = Vector {rewardElement->x, rewardElement->y};
    rewardElement->setEnabled(false);
    rewardElement->setTimelinesDelegate(this);
    root->addChild(rewardElement);
}

// The one test shared by the button, the key and the pulse. takeGift clears the touchable flag, so
// the test fails from then on and the gift cannot be taken twice.
bool DailySpinFtp::isClaimable() const
{
    return claimButton && claimButton->visible && claimButton->hasFlag(FLAG_TOUCHABLE);
}

void DailySpinFtp::onCellAppeared(bool appeared)
{
    if (!appeared)
        return;
    // Each cell reports back once it has appeared, and that report starts the next one. When the
    // count reaches 5 no cell is left and the gift itself comes in.
    ++revealIndex;
    if (revealIndex < 5) {
        cells[static_cast<size_t>(revealIndex)]->appear();
        return;
    }
    const std::array<int32_t, 3> entries = builder->dayEntries(day);
    giftAnimation->setEnabled(true);
    giftObject->setEnabled(true);
    giftObject->playTimeline(entries[2]);
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_DAILY_SPIN_REWARD);
    // Without an intro clip no end would be reported and the claim button would never be enabled,
    // so the next step is called directly.
    if (giftAnimation->getTimeline(entries[0]))
        giftAnimation->playTimeline(entries[0]);
    else
        onGiftIntroFinished();
}

void DailySpinFtp::onGiftIntroFinished()
{
    // The idle clip loops and needs no report, so the delegate is dropped before it starts.
    giftAnimation->setTimelinesDelegate(nullptr);
    giftAnimation->playTimeline(builder->dayEntries(day)[1]);
    cells[static_cast<size_t>(day)]->highlight();
    if (character)
        character->playTimeline(0);
    claimButton->setEnabled(true);
    claimButtonArt->playTimeline(ClaimAppear);
}

void DailySpinFtp::onButtonPressed(int32_t id)
{
    if (id == kClaimButtonId) {
        if (isClaimable())
            takeGift(true);
    } else if (id == PowerListUtils::ID_EXPAND && boosterList && !presentationStarted) {
        boosterList->toggle();
    }
}

void DailySpinFtp::takeGift(bool withButton)
{
    // Cleared before anything else, so that a second press or key finds nothing to claim.
    claimButton->setFlag(FLAG_TOUCHABLE, false);
    cells[static_cast<size_t>(day)]->markTaken();
    if (character)
        character->stopActiveTimelines();
    current = rewards[static_cast<size_t>(day)];
    // On the last day the presentation waits for the callback handed to the cell in createCell.
    if (day != 4)
        startPresentation();
    if (withButton && builder->isPromo)
        NX3::getEventBus()->post(Events::Sponsorship::Pressed {kSponsoredRewardPlace, campaignId});
}

// For a booster on days 0 to 3 this can run twice. If the list is not open, the first call expands
// it, sets waitingForList and returns; update calls again when the list settles, and that call
// plays the clip. A list that settled collapsed is expanded again and waited for once more.
void DailySpinFtp::startPresentation()
{
    int32_t clip = ChestRewardClip;
    if (day != 4) {
        if (current.type != Rewards::Gold && boosterList && boosterList->getState() != PowerList::STATE_EXPANDED) {
            boosterList->expand();
            waitingForList = true;
            presentationStarted = true;
            return;
        }
        clip = FallingRewardClip;
    }
    presentationStarted = true;
    rewardElapsed = 0.0f;
    Timeline* timeline = rewardElement->getTimeline(clip);
    // grant normally follows the end of the clip; with no clip it is called here so that the
    // reward is still paid.
    if (!timeline) {
        grant();
        return;
    }
    rewardElement->setEnabled(true);
    rewardElement->playTimeline(clip);
    rewardLength = timeline->getLength();
}

void DailySpinFtp::update(float delta)
{
    BaseElement::update(delta);
    // The flag is cleared as it is used, so the chain of reveals starts once, on an update and not
    // during initEx.
    if (revealPending) {
        revealPending = false;
        cells[0]->appear();
    }
    if (isClaimable()) {
        pulseTimer -= delta;
        if (pulseTimer < 0) {
            claimButtonArt->playTimeline(ClaimPulse);
            pulseTimer = kPulseSeconds;
        }
    }
    if (waitingForList && boosterList &&
        (boosterList->getState() == PowerList::STATE_EXPANDED ||
         boosterList->getState() == PowerList::STATE_COLLAPSED)) {
        waitingForList = false;
        startPresentation();
    }
    updateFlight(delta);
    bonusMessage.update(delta);
}

bool DailySpinFtp::onTouchDown(const NX::Touch& touch)
{
    // The bonus message gets the touch first, and the buttons see it just when the message does
    // not take it. The touch is reported as taken either way, so nothing below the gift receives
    // it.
    if (!bonusMessage.touched())
        BaseElement::onTouchDown(touch);
    return true;
}

void DailySpinFtp::updateFlight(float delta)
{
    if (day == 4 || !rewardElement->visible || rewardLength <= 0)
        return;
    rewardElapsed += delta;
    // The icon stays in place for the first half of the clip and travels in a straight line during
    // the second. With a length of 2 seconds, 1 second gives t = 0 and no move, 1.5 seconds gives
    // 0.5, the midpoint, and 2 seconds gives 1, the target.
    const float t = (rewardElapsed / rewardLength - 0.5f) * 2.0f;
    if (t <= 0 || t > 1)
        return;
    const Vector target = flightTarget();
    if (target.x < 0)
        return;
    rewardElement->setPosition(rewardStart.x * (1 - t) + target.x * t, rewardStart.y * (1 - t) + target.y * t);
}

// the counter's icon or the booster's button as laid out now, in the root's frame; (−1, −1) stays put
Vector DailySpinFtp::flightTarget()
{
    BaseElement* target = nullptr;
    if (current.type == Rewards::Gold && coinsHolder)
        target = giftChild(coinsHolder, "_coins_icon");
    else if (boosterList && boosterButtonOf(current.type) != -1)
        target = boosterList->getButton(boosterButtonOf(current.type));
    if (!target)
        return Vector {-1, -1};
    // The target and root lie in different branches of the tree, so both draw positions are
    // refreshed before being subtracted. The point is the target's right edge at mid height.
    target->calculateDrawPosition(true);
    root->calculateDrawPosition(true);
    return Vector {target->drawX + target->width - root->drawX, target->drawY + target->height / 2 - root->drawY};
}

void DailySpinFtp::timelineFinished(Timeline* timeline)
{
    BaseElement* element = timeline->element;
    const int32_t clip = element ? element->getTimelineIndex(timeline) : -1;
    if (element == giftAnimation && clip == builder->dayEntries(day)[0]) {
        onGiftIntroFinished();
    } else if (element == claimButtonArt && (clip == ClaimAppear || clip == ClaimPulse)) {
        posePart(claimButtonArt, ClaimPose);
        // Counting restarts when the clip ends, so the pause between pulses is measured from the
        // end of one to the start of the next.
        pulseTimer = kPulseSeconds;
    } else if (element == rewardElement && (clip == ChestRewardClip || clip == FallingRewardClip)) {
        grant();
    } else if (element == bonusMessage.getPanel()) {
        if (clip == DailyGiftBonusMessage::ClipShow)
            bonusMessage.shown();
        else if (clip == DailyGiftBonusMessage::ClipHide)
            grant();
    }
}

// Pays current and runs once, or twice with a skin bonus. The first call pays the day's reward,
// puts the bonus in current and raises grantsExpected to 2, so grantsDone = 1 does not finish. The
// second call, after the message has hidden, pays the bonus and brings grantsDone to 2, which
// does.
void DailySpinFtp::grant()
{
    rewardElement->setEnabled(false);
    // The callback must run before the counter is updated below, since the balance is read again
    // there.
    if (onReward)
        onReward(current);
    if (grantsDone == 0) {
        if (current.type == Rewards::Gold && coinsCounter) {
            coinsHolder->playTimeline(31);
            coinsText->setString(ZString::createWithInt(getCoinsBalance()), -1.0f);
        }
        if (const std::optional<Rewards::Result> bonus = dailyGiftBonusForSelectedSkin()) {
            current = *bonus;
            bonusMessage.show(current);
            resetCellsOnFinish = false;
            grantsExpected = 2;
        }
    }
    ++grantsDone;
    if (grantsDone == grantsExpected)
        finish();
}

void DailySpinFtp::finish()
{
    const auto resetCells = [this] {
        for (DSFSupport* cell : cells)
            cell->reset();
    };
    // a count-up that has nothing to count ends at once
    if (current.type == Rewards::Gold && coinsText && coinsText->getTarget()) {
        coinsText->onFinished = [this, resetCells] {
            coinsText->onFinished = nullptr;
            close();
            if (resetCellsOnFinish)
                resetCells();
        };
        return;
    }
    close();
    resetCells();
}

void DailySpinFtp::close()
{
    // Keeps onClose to a single call, however often close is reached.
    if (finished)
        return;
    finished = true;
    if (onClose)
        onClose();
}
