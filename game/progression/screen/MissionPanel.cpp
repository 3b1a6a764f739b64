/*
 * Builds the whole strip in one pass of init from the nearest mission, whose data, remaining time
 * and progress are read once at the start. The sponsor check then picks one of two looks for the
 * edge, the strip and the left image, and everything after it is shared. Edge and strip hang on
 * the safe area's bottom corners, while the content row sits above them as a separate child. The
 * text goes last in the width calculation, because it gets what the left image and the timer frame
 * leave over.
 */
#include "game/progression/screen/MissionPanel.h"

#include "game/banners/SponsorshipEvents.h"
#include "game/effects/ScissorElementEx.h"
#include "game/map/TimerElementExt.h"
#include "game/map/statusbar/EnergyIndicator.h"
#include "game/progression/missions/MissionBannerSystem.h"
#include "game/progression/missions/MissionManager.h"
#include "game/progression/missions/MissionTypes.h"
#include "game/shell/BuildSwitches.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Shared.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/HorizontallyTiledImage.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int8_t kTopLeft = BaseElement::TOP | BaseElement::LEFT;
constexpr int32_t kSafeArea = ScreenSizeMgr::ANCHOR_SAFE_AREA;
constexpr int32_t kLeftBottom = 33;
constexpr int32_t kRightBottom = 36;
constexpr int32_t kBottom = 32;

ResourceId quad(int32_t index)
{
    return ResourceId(IMG_MISSION_PANEL, index);
}

// Stands in 640 while the design width is zero or negative, so the strip and the row still have a
// width to be computed from.
float designWidth()
{
    return ScreenSizeMgr::designWidth > 0.0f ? ScreenSizeMgr::designWidth : 640.0f;
}

// Without an event bus the event is dropped silently.
template <typename E>
void post(const E& event)
{
    if (auto bus = NX3::getEventBus())
        bus->post(event);
}

/// The sponsor whose art the panel wears, or null for the default look.
MissionSponsor* readySponsor()
{
    // Null when there is no banner system, ads are disabled, no sponsor is set or its pack is not
    // ready; init then takes the default look.
    MissionBannerSystem* system = MissionBannerSystem::find();
    MissionSponsor* sponsor = system && areAdsEnabled() ? system->getSponsor() : nullptr;
    return sponsor && sponsor->isPackReady() ? sponsor : nullptr;
}

// The absolute value matters for mirrored elements: a width of 80 at scaleX -1 still takes up 80.
float scaledWidth(const BaseElement* element)
{
    return element->width * std::fabs(element->scaleX);
}

} // namespace

// The result is never null: without a mission the caller gets a panel whose content and timer are
// null, so both need a check before use.
MissionPanel* MissionPanel::create()
{
    auto* panel = new MissionPanel();
    panel->init();
    panel->autorelease();
    return panel;
}

MissionPanel* MissionPanel::init()
{
    BaseElement::init();
    MissionInstance* mission = MissionManager::instance()->getNearestMission();
    if (!mission)
        return this;
    const MissionEntry& entry = mission->getData();
    const int64_t remaining = mission->getRemainingTime();
    const float progress = mission->getProgress();
    setResourceId(quad(0));
    setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);

    MissionSponsor* sponsor = readySponsor();
    Image* edge = nullptr;
    HorizontallyTiledImage* strip = nullptr;
    Texture2D* edgeTexture = sponsor ? sponsor->loadTexture(sponsor->bottomBannerEdge) : nullptr;
    Texture2D* tileTexture = sponsor ? sponsor->loadTexture(sponsor->bottomBannerTile) : nullptr;
    Texture2D* character = sponsor ? sponsor->loadTexture(sponsor->bottomBannerChar) : nullptr;
    // All three textures are required. If one fails to load, the panel falls back to the default
    // look as a whole and never mixes the two.
    sponsored = edgeTexture && tileTexture && character;
    if (sponsored) {
        edge = Image::createWithTexture(edgeTexture);
        strip = HorizontallyTiledImage::createWithTextures(tileTexture, tileTexture, edgeTexture, false);
        strip->autorelease();
        // The callback captures the id by value, so it does not depend on the sponsor object when
        // it runs.
        const int32_t id = sponsor->id;
        scheduleCallback([id] { post(Events::Sponsorship::Shown {kSponsorPlace, id}); }, 0.0f, false);
    } else {
        edge = Image::createWithQuad(quad(9));
        strip = HorizontallyTiledImage::createWithQuad(quad(10), quad(10), quad(9), true);
    }

    edge->setAnchors(kTopLeft, kTopLeft);
    edge->setResourceId(quad(10));
    edge->scaleX = -1.0f;
    addChildAlignedByQuads(edge);
    // Drops the horizontal offset of the aligned add but keeps the vertical one, so the piece sits
    // flush with its side.
    edge->x = 0.0f;
    ScreenSizeMgr::attachElement(edge, kLeftBottom, kSafeArea);
    // The strip fills what the edge leaves: 540 for a design width of 640 and an edge of 100.
    strip->setSize(designWidth() - edge->width, strip->height);
    strip->setAnchors(TOP | RIGHT, TOP | RIGHT);
    strip->setResourceId(quad(10));
    strip->leftOffset *= 2.0f;
    strip->middleOffset *= 2.0f;
    addChildAlignedByQuads(strip);
    strip->x = 0.0f;
    ScreenSizeMgr::attachElement(strip, kRightBottom, kSafeArea);

    Text* text = Text::createWithFontAndString(FNT_SMALL_FONT, missionDescriptionText(entry));
    text->setAlign(LEFT);

    content = BaseElement::createWithSize(designWidth(), strip->height - 8.0f);
    content->setAnchors(BOTTOM | HCENTER, BOTTOM | HCENTER);
    addChild(content);

    Image* timerFrame = Image::createWithQuad(quad(8));
    timerFrame->setAnchors(RIGHT | VCENTER, RIGHT | VCENTER);
    Image* plate = Image::createWithQuad(quad(1));
    plate->setAnchors(CENTER, CENTER);
    timerFrame->addChild(plate);

    Image* left = nullptr;
    if (sponsored) {
        left = Image::createWithTexture(character);
        left->setAnchors(LEFT | BOTTOM, LEFT | BOTTOM);
        left->setFlag(FLAG_TOUCHABLE | FLAG_TOUCH_HANDLERS, true);
        // The handler holds this handle by value, so it lasts as long as the handler and not just
        // until init returns.
        utility::shared<MissionSponsor> held(sponsor);
        left->addTouchHandler(TOUCH_DOWN, [held](const NX::Touch&) {
            held->openLink();
            post(Events::Sponsorship::Pressed {kSponsorPlace, held->id});
            return true;
        });
    } else {
        left = Image::createWithQuad(quad(7));
        left->setAnchors(LEFT | BOTTOM, LEFT | BOTTOM);
        // the gauge shows only inside its frame
        const Vector frame = Image::getQuadSize(quad(7));
        ScissorElementEx* clip = ScissorElementEx::createWithSize(frame.x, frame.y);
        EnergyIndicator::Indicator* gauge = EnergyIndicator::Indicator::alloc()->initWithQuads(ResourceId(), quad(6), quad(5));
        // Rounded down, so a progress of 0.999 gives 99 and the gauge is full only once progress
        // reaches 1.
        gaugePercent = static_cast<int32_t>(std::floor(progress * 100.0f));
        gauge->setPercent(static_cast<float>(gaugePercent));
        clip->addChild(gauge);
        gauge->release();
        left->addChild(clip);
        // Larger rewards have lower quads: size 0 takes quad 4 and size 2 takes quad 2. Quad 1 is
        // already the timer's plate.
        rewardQuad = 4 - entry.rewardSize;
        Image* icon = Image::createWithQuad(quad(rewardQuad));
        icon->setAnchors(CENTER, CENTER);
        left->addChild(icon);
    }
    content->addChild(left);
    // With a row of 640, a left image of 120 and a timer frame of 140, the text gets 365. The 15
    // is a gap of 7.5 on either side of it.
    const float textWidth = content->width - scaledWidth(left) - scaledWidth(timerFrame) - 15.0f;
    text->setString(missionDescriptionText(entry), textWidth);
    // A scaled text shrinks around its centre, so half the lost width is taken off x. A text 300
    // wide at scale 0.8 shows 240 and would otherwise start 30 too far right.
    text->x = scaledWidth(left) + 7.5f - (text->width - scaledWidth(text)) / 2.0f;
    text->setAnchors(LEFT | VCENTER, LEFT | VCENTER);

    // the strip is not rebuilt: its countdown stays with the mission it shows, whichever ends first later
    timer = TimerElementExt::alloc()->initWith(nullptr, FNT_SMALL_FONT, static_cast<int32_t>(remaining), false);
    timer->setAnchors(kTopLeft, kTopLeft);
    const Vector size = Image::getQuadSize(quad(11));
    timer->setSize(size.x, size.y);
    Image::setElementPositionWithRelativeQuadOffsetAligned(timer, quad(1), kTopLeft, quad(11), kTopLeft);
    timer->color = RGBAColor {12.0f / 255.0f, 118.0f / 255.0f, 139.0f / 255.0f, 1.0f};
    plate->addChild(timer);
    // Released only after addChild, once the plate holds the timer.
    timer->release();

    content->addChild(text);
    content->addChild(timerFrame);
    ScreenSizeMgr::attachElement(content, kBottom, kSafeArea);
    return this;
}
