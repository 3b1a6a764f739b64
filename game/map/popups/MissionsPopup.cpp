/*
 * Lists the missions in a popup whose column can be thrown away and rebuilt while it is open. A
 * null `content` is the signal: a change in the missions or a near deadline drops the column, and
 * the next update builds a new one, or hides the popup when no mission is active. The gauges stand
 * still until the show timeline ends, or start at once in a rebuilt column. The popup listens to
 * the mission manager from init until dealloc.
 */
#include "game/map/popups/MissionsPopup.h"

#include "game/effects/ScissorElementEx.h"
#include "game/map/TimerElementExt.h"
#include "game/map/popups/MissionPopupParts.h"
#include "game/map/statusbar/MissionProgressAnimatedIndicator.h"
#include "game/progression/missions/MissionManager.h"
#include "game/progression/missions/MissionSponsor.h"
#include "game/progression/missions/MissionTypes.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/VBox.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int32_t kListTitleText = 342;
constexpr float kListTitleHeight = 110.0f;
constexpr float kGaugeSeconds = 0.55f;
constexpr int32_t kCloseButton = 0;

/// The clock's text colour: green with three hours or more left, orange below.
constexpr RGBAColor kCalmClock{18.0f / 255.0f, 140.0f / 255.0f, 90.0f / 255.0f, 1.0f};
constexpr RGBAColor kUrgentClock{212.0f / 255.0f, 54.0f / 255.0f, 0.0f, 1.0f};

// Places a quad where it was drawn on the row's background, so the atlas decides the row's layout.
Image* rowImage(ResourceId quad)
{
    Image* image = Image::createWithQuad(quad);
    image->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    Image::setElementPositionWithRelativeQuadOffset(image, IMG_MAP_ASSETS_challenge_bg, quad);
    return image;
}

} // namespace

MissionsPopup* MissionsPopup::create()
{
    // Checked before anything is allocated; init relies on it for a column and a height.
    if (!MissionManager::instance()->hasActiveMissions())
        return nullptr;
    auto* popup = new MissionsPopup();
    popup->autorelease();
    return popup->init();
}

MissionsPopup* MissionsPopup::init()
{
    float height = 0.0f;
    // The column comes first because it yields the height the frame is made with.
    VBox* column = createMissionPopupContent(height);
    Mok2Popup::initWith(IMG_POPUP_popup_back_top, IMG_POPUP_popup_back_middle, IMG_POPUP_popup_back_bottom, height);
    if (MissionSponsor* sponsor = MissionPopupParts::readySponsor()) {
        zReleaseAndSet(sponsorLink, ZString::createWithStdString(sponsor->url)->copy());
        sponsorCampaign = sponsor->id;
        if (Texture2D* picture = sponsor->loadTexture(sponsor->missionPopup)) {
            Image* art = Image::createWithTexture(picture);
            art->setAnchors(CENTER, CENTER);
            addChild(art);
        }
        MissionPopupParts::postSponsorShown(MissionPopupParts::MissionPopup, sponsor->id);
    }
    addChild(createPopupCloseButton(kCloseButton, this));
    content = column;
    if (content)
        addChild(content);
    addDimBackground(this);
    // Must be paired with the removal in dealloc, or the manager would keep calling a destroyed
    // popup.
    MissionManager::instance()->addListener(this);
    return this;
}

void MissionsPopup::dealloc()
{
    MissionManager::instance()->removeListener(this);
    zReleaseAndSet(sponsorLink, static_cast<ZString*>(nullptr));
    Mok2Popup::dealloc();
}

VBox* MissionsPopup::createMissionPopupContent(float& height)
{
    MissionManager* manager = MissionManager::instance();
    // Completed missions alone do not count: without an active one the result is null, `height`
    // stays untouched and update hides the popup.
    if (!manager->hasActiveMissions())
        return nullptr;
    // The old pointers belong to the previous column, and addRow fills the list anew.
    gauges.clear();
    MissionSponsor* sponsor = MissionPopupParts::readySponsor();
    const float w = MissionPopupParts::contentWidth();
    VBox* column = MissionPopupParts::createContent();

    BaseElement* titleBox = BaseElement::createWithSize(w - 20.0f, kListTitleHeight);
    titleBox->setAnchors(HCENTER | TOP, HCENTER | TOP);
    RichText* title = TextLabelBuilder(sponsor ? sponsor->getChallengesTitle() : MissionPopupParts::localized(kListTitleText))
                          .setFont(FNT_BIG_FONT)
                          .setMaxSize(Vector{w - 20.0f, kListTitleHeight})
                          .build();
    title->setAnchors(CENTER, CENTER);
    titleBox->addChild(title);
    column->addChild(titleBox);

    for (const auto& mission : manager->getMissions()) {
        if (mission->isActive() || mission->isCompletedInWindow())
            addRow(column, *mission);
    }
    if (sponsor) {
        if (BaseElement* banner = MissionPopupParts::createSponsorBanner(sponsor, sponsor->bannerBig.c_str(), this))
            column->addChild(banner);
    }
    const float top = MissionPopupParts::contentTop();
    column->y = top;
    height = top + 30.0f + column->height + 30.0f;
    return column;
}

// An active mission gets the gift with its gauge and a clock, a finished one the collected badge,
// and both the description. The reward size is clamped to 0–2: size 0 shows the quad two after the
// base one, while 5 is treated as 2 and shows the base quad.
void MissionsPopup::addRow(VBox* column, MissionInstance& mission)
{
    BaseElement* row = Image::createMirroredPair(IMG_MAP_ASSETS_challenge_bg);
    row->setAnchors(HCENTER | TOP, HCENTER | TOP);
    const MissionEntry& entry = mission.getData();
    const bool active = mission.isActive();
    if (active) {
        Image* giftBack = rowImage(IMG_MAP_ASSETS_gift_bg);
        row->addChild(giftBack);
        const Vector size = Image::getQuadSize(IMG_MAP_ASSETS_gift_bg);
        ScissorElementEx* clip = ScissorElementEx::createWithSize(size.x, size.y);
        giftBack->addChild(clip);
        MissionProgressAnimatedIndicator* gauge = MissionProgressAnimatedIndicator::alloc()->initWithQuads(
            ResourceId(-1), IMG_MAP_ASSETS_progress_empty, IMG_MAP_ASSETS_progress_full, kGaugeSeconds);
        gauge->autorelease();
        gauge->setName(ZString::createWithUtf8(kGaugeName));
        // Whole percents, cut and not rounded: a progress of 0.456 becomes 45.
        gauge->setPercent(static_cast<float>(static_cast<int32_t>(mission.getProgress() * 100.0f)));
        // Held still until the popup has appeared; timelineFinished or update switches it on.
        gauge->updateable = false;
        clip->addChild(gauge);
        gauges.push_back(gauge);
        // gift3, gift2, gift for small, medium and large rewards
        Image* gift = Image::createWithQuad(ResourceId(IMG_MAP_ASSETS_gift.value + 2 - std::clamp(entry.rewardSize, 0, 2)));
        gift->setAnchors(CENTER, CENTER);
        giftBack->addChild(gift);
    } else {
        row->addChild(rowImage(IMG_MAP_ASSETS_collected_reward));
    }

    row->addChild(MissionPopupParts::createDescription(missionDescriptionText(entry)));

    if (active) {
        const int64_t seconds = mission.getRemainingTime();
        // The limit is 2:59:59, so 10800 seconds still count as calm and 10799 as urgent. Icon and
        // colour are fixed here, which is why update rebuilds the rows at the limit.
        const bool urgent = seconds <= kUrgentSeconds;
        Image* clock = rowImage(urgent ? IMG_MAP_ASSETS_icon_clock : IMG_MAP_ASSETS_icon_clock_green);
        row->addChild(clock);
        // The timer takes 32 bits, so an overdue mission is held at 0 and a very long one at
        // INT32_MAX.
        TimerElementExt* timer = TimerElementExt::alloc()->initWith(
            nullptr, FNT_SMALL_FONT, static_cast<int32_t>(std::clamp<int64_t>(seconds, 0, INT32_MAX)), false);
        timer->autorelease();
        const Vector size = Image::getQuadSize(IMG_MAP_ASSETS_M_marker_clock);
        timer->setSize(size.x, size.y);
        timer->setAnchors(LEFT | TOP, LEFT | TOP);
        Image::setElementPositionWithRelativeQuadOffset(timer, IMG_MAP_ASSETS_challenge_bg,
                                                        IMG_MAP_ASSETS_M_marker_clock);
        timer->color = urgent ? kUrgentClock : kCalmClock;
        // the label shows from the start, before the first frame's tick
        timer->tick(0.0f);
        row->addChild(timer);
    }
    column->addChild(row);
}

void MissionsPopup::dropContent()
{
    if (!content)
        return;
    // The column holds the gauges, so the list is emptied before the column goes.
    gauges.clear();
    removeChild(content);
    content = nullptr;
}

void MissionsPopup::update(float delta)
{
    Mok2Popup::update(delta);
    // The flag makes this happen once: while the time left stays under the limit, the column would
    // otherwise be dropped and rebuilt in each frame.
    if (!rebuiltForDeadline && MissionManager::instance()->getNearestTimeout() <= kUrgentSeconds) {
        dropContent();
        rebuiltForDeadline = true;
    }
    if (content)
        return;
    float height = 0.0f;
    // the frame keeps the height it was made with
    content = createMissionPopupContent(height);
    if (content) {
        addChild(content);
        // The show timeline's end frees only the gauges that exist at that moment, so a rebuilt
        // column starts its own here.
        for (MissionProgressAnimatedIndicator* gauge : gauges)
            gauge->updateable = true;
    } else if (!isTimelinePlaying(hideTimelineIndex)) {
        // Content stays null, so this branch is tested again in later frames; the condition keeps
        // a running hide from being restarted.
        hide();
    }
}

void MissionsPopup::timelineFinished(Timeline* timeline)
{
    if (timeline == getTimeline(showTimelineIndex)) {
        for (MissionProgressAnimatedIndicator* gauge : gauges)
            gauge->updateable = true;
    }
    Mok2Popup::timelineFinished(timeline);
}

void MissionsPopup::onButtonPressed(int32_t buttonId)
{
    if (buttonId == MissionPopupParts::kSponsorBannerButton) {
        MissionPopupParts::openSponsorLink(sponsorLink, MissionPopupParts::MissionPopup, sponsorCampaign);
        return;
    }
    Mok2Popup::onButtonPressed(buttonId);
}

void MissionsPopup::onMissionsChanged()
{
    // Dropping without rebuilding means that several changes between two updates cost a single
    // rebuild.
    dropContent();
}
