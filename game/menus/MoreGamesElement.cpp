/*
 * Builds a scrolling list of banner cards and keeps the sparkles over their pictures moving.
 * `initWith` retains the banner system, fills a box with one button per banner that yields a
 * picture, and puts the box into the scroll container. Each button carries its banner's id, and a
 * tap looks that id up in the system again to find the link. A sparkle is three nested elements
 * whose timelines run together; when a rise ends, `timelineFinished` starts the next one.
 */
#include "game/menus/MoreGamesElement.h"

#include "game/banners/BaseBanner.h"
#include "game/banners/BaseBannerSystem.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MoreGamesScrollableContainer.h"
#include "game/shell/GameRandom.h"
#include "game/widgets/StretchableImage.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ExternalLinks.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/VBox.h"

#include <algorithm>

namespace {

constexpr float kMoreGamesEntryGap = 2.0f;
constexpr float kMoreGamesSpacer = 5.0f;
constexpr float kMoreGamesPressedScale = 1.1f;
constexpr float kMoreGamesTextScale = 0.7f;
constexpr float kMoreGamesChildCancel = 10.0f;
constexpr float kMoreGamesFlickWindow = 0.3f;
/// Without the page's layout: a square picture area and the text beside it.
constexpr float kMoreGamesFallbackIcon = 120.0f;
constexpr float kMoreGamesFacesDrop = 16.0f;
constexpr float kMoreGamesButtonExtraHeight = 12.0f;
constexpr float kMoreGamesPageLift = 1.0f;
// Multiplied by the mover's scale of 0.7 to 1.4, so a bubble is drawn at 0.315 to 0.63 of its
// picture's size.
constexpr float kSparkleScale = 0.45f;
constexpr float kSparkleRiseFrom = 0.7f;
constexpr float kSparkleRiseTo = 1.4f;

// `createIconArea` picks from these by the entry's index modulo 3, so the number of frames and
// that divisor must change together.
const ResourceId kIconFrames[] = {IMG_MENU_MORE_GAMES_game_icon_frame1, IMG_MENU_MORE_GAMES_game_icon_frame2,
                                  IMG_MENU_MORE_GAMES_game_icon_frame3};

// Both sides must be positive for the layout's size to count: 80 by 0 gives the whole fallback,
// not a mix of the two.
Vector layoutSizeOr(ResourceId quad, float fallbackWidth, float fallbackHeight)
{
    const Vector size = Image::getQuadSize(quad);
    return size.x > 0.0f && size.y > 0.0f ? size : Vector{fallbackWidth, fallbackHeight};
}

// The box and the scroll container both take this width, so the cards are laid out for exactly the
// area that shows them.
float listWidth()
{
    return MoreGamesElement::kListWidthShare * ScreenSizeMgr::designWidth;
}

/// A whole number from 0 to n - 1.
int32_t sparkleRandom(int32_t n)
{
    return static_cast<int32_t>(GameRandom::below(static_cast<uint32_t>(n)));
}

/// A share of `whole`: `from` per cent plus up to `spread` - 1 more.
float sparkleShare(float whole, int32_t from, int32_t spread)
{
    // The share is a whole per cent: with `whole` 120, `from` 30 and `spread` 41 the result runs
    // from 36 to 84 in steps of 1.2.
    return whole * static_cast<float>(sparkleRandom(spread) + from) / 100.0f;
}

/// Fades in over the first fifth of the rise, holds, and fades out over the last fifth.
Timeline* sparkleGlow(float rise)
{
    // Each time counts from the frame before, and together they make up the rise: for 1 second the
    // glow is full at 0.2, starts to fade at 0.8 and is gone at 1.0. It therefore ends together
    // with the mover's path.
    Timeline* glow = Timeline::createWithMaxKeyFrames(4);
    glow->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    glow->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.2f * rise));
    glow->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.6f * rise));
    glow->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.2f * rise));
    return glow;
}

/// A side to side loop about `centre`, `reach` each way, a quarter swing every `beat` seconds.
Timeline* sparkleSway(Vector centre, float reach, float beat)
{
    // Easing out towards each end and in towards the centre slows the bubble at the turns. The
    // last frame equals the first, so the replay shows no jump.
    Timeline* sway = Timeline::createWithMaxKeyFrames(5);
    sway->addKeyFrame(KeyFrame::makePosition(centre.x, centre.y, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    sway->addKeyFrame(KeyFrame::makePosition(centre.x + reach, centre.y, KeyFrame::FRAME_TRANSITION_EASE_OUT, beat));
    sway->addKeyFrame(KeyFrame::makePosition(centre.x, centre.y, KeyFrame::FRAME_TRANSITION_EASE_IN, beat));
    sway->addKeyFrame(KeyFrame::makePosition(centre.x - reach, centre.y, KeyFrame::FRAME_TRANSITION_EASE_OUT, beat));
    sway->addKeyFrame(KeyFrame::makePosition(centre.x, centre.y, KeyFrame::FRAME_TRANSITION_EASE_IN, beat));
    sway->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    return sway;
}

} // namespace

MoreGamesElement* MoreGamesElement::create()
{
    auto* element = new MoreGamesElement();
    element->autorelease();
    return element;
}

bool MoreGamesElement::hasEntries(BaseBannerSystem* bannerSystem)
{
    if (!bannerSystem || !bannerSystem->banners)
        return false;
    // Stops at the first banner that yields a picture. The element made here is only a probe and
    // is not kept.
    for (int32_t i = 0; i < bannerSystem->banners->count(); ++i)
        if (bannerSystem->banners->objectAtIndex(i)->createImageElement(false))
            return true;
    return false;
}

// The order matters: `entries` is set before `buildEntries` adds to it, the box is filled before
// its height is compared with the list's, and the shades go in after the list so that they lie
// over it. `newSystem` must not be null and must have its banner array, which `hasEntries` checks.
MoreGamesElement* MoreGamesElement::initWith(BaseBannerSystem* newSystem, float listHeight,
                                             BaseElement* horizontalTarget)
{
    init();
    setName(ZString::createWithUtf8("MoreGamesBanner"));
    system = newSystem;
    system->retain();

    auto* box = VBox::alloc();
    box->initWithAlign(HCENTER, kMoreGamesEntryGap, listWidth());
    // With the box's gap, a spacer keeps the first card 7 units from the top; its twin after the
    // entries does the same at the bottom.
    box->addChild(BaseElement::createWithSize(1.0f, kMoreGamesSpacer));
    entries = box;
    buildEntries();
    box->addChild(BaseElement::createWithSize(1.0f, kMoreGamesSpacer));

    list = MoreGamesScrollableContainer::alloc();
    list->initWithViewSize(box, listWidth(), listHeight);
    list->horizontalTarget = horizontalTarget;
    list->bounceX = false;
    list->yieldDownToChildren = list->yieldMoveToChildren = list->yieldUpToChildren = true;
    list->cancelChildTouchesOnDrag = true;
    // The slop is the whole design width sideways but 10 units up and down, so sideways drift is
    // left to the container's own test of direction.
    list->tapSlop = Vector{ScreenSizeMgr::designWidth, kMoreGamesChildCancel};
    list->flickWindow = kMoreGamesFlickWindow;
    list->setAnchors(TOP | HCENTER, TOP | HCENTER);
    addChild(list);
    // `alloc` gave the list a count of one. From here on its place among the children keeps it
    // alive, and the `list` field is a plain pointer.
    list->release();
    // Of a design width of 1000 the list takes 970 and the page 960.3.
    setSize(listWidth() * 0.99f, listHeight);
    setPosition(0.0f, -kMoreGamesPageLift);
    if (box->height > listHeight)
        addEdgeShades();
    return this;
}

void MoreGamesElement::addEdgeShades()
{
    // the top pair is the bottom pair turned upside down
    addEdgeShade(IMG_MENU_MORE_GAMES_list_edge_back, TOP | HCENTER, -1.0f, -1.0f);
    // At each end the front picture has the opposite flip from the back one. The top pair moves 1
    // unit up, the bottom pair 1 unit down.
    addEdgeShade(IMG_MENU_MORE_GAMES_list_edge_front, TOP | HCENTER, 1.0f, -1.0f);
    addEdgeShade(IMG_MENU_MORE_GAMES_list_edge_back, BOTTOM | HCENTER, 1.0f, 1.0f);
    addEdgeShade(IMG_MENU_MORE_GAMES_list_edge_front, BOTTOM | HCENTER, -1.0f, 1.0f);
}

void MoreGamesElement::addEdgeShade(ResourceId picture, int8_t edge, float flip, float shift)
{
    Image* shade = Image::createWithQuad(picture);
    shade->setAnchors(edge, edge);
    shade->setScale(1.0f, flip);
    shade->setPosition(0.0f, shift);
    addChild(shade);
}

void MoreGamesElement::dealloc()
{
    // Null when the element was created but `initWith` never ran.
    if (system)
        system->release();
    system = nullptr;
    BaseElement::dealloc();
}

void MoreGamesElement::buildEntries()
{
    // The index counts skipped banners too, so it is the place in the system rather than in the
    // visible list. The cards use it only to pick a picture frame.
    for (int32_t i = 0; i < system->banners->count(); ++i) {
        BaseBanner* banner = system->banners->objectAtIndex(i);
        // The button takes two separate element trees, so the card is built twice, each time with
        // a picture of its own.
        BaseElement* normal = createEntry(i, banner->createImageElement(true), banner->localizedText());
        BaseElement* pressed = createEntry(i, banner->createImageElement(true), banner->localizedText());
        // a banner whose picture cannot be made gives no entry
        if (!normal || !pressed)
            continue;
        pressed->setScale(kMoreGamesPressedScale);
        normal->setPosition(0.0f, kMoreGamesFacesDrop);
        pressed->setPosition(0.0f, kMoreGamesFacesDrop);
        // The id is the only link back to the banner: `onButtonPressed` gets nothing else to go
        // by.
        Button* button = Button::createWithElements(normal, pressed, banner->id);
        // the button pins its faces to its corner; they stay centred, so the pressed face grows about its middle
        normal->parentAnchor = pressed->parentAnchor = CENTER;
        // The face's height already includes any growth for a long caption, so the button grows
        // with its card.
        button->setSize(normal->width, normal->height + kMoreGamesButtonExtraHeight);
        button->delegate = this;
        entries->addChild(button);
    }
}

BaseElement* MoreGamesElement::createEntry(int32_t index, BaseElement* picture, ZString* caption)
{
    if (!picture)
        return nullptr;
    VerticallyStretchableImage* frame = VerticallyStretchableImage::createWithResource(
        IMG_MENU_MORE_GAMES_game_top, IMG_MENU_MORE_GAMES_game_middle, IMG_MENU_MORE_GAMES_game_bottom);
    frame->setAnchors(CENTER, CENTER);
    // From the top of the upper piece to the foot of the lower one: if the lower piece starts 150
    // down and is 40 high, the frame is 190 high. The height must be set before `addCaption`,
    // which adds to it.
    const float height = Image::getRelativeQuadOffset(IMG_MENU_MORE_GAMES_game_top, IMG_MENU_MORE_GAMES_game_bottom).y +
                         Image::getQuadSize(IMG_MENU_MORE_GAMES_game_bottom).y;
    frame->setSize(frame->width, height);
    Image* spot = Image::createWithQuad(IMG_MENU_MORE_GAMES_game_spot);
    spot->setAnchors(CENTER, CENTER);
    frame->addChild(spot);
    if (caption)
        addCaption(frame, caption);
    frame->addChild(createIconArea(index, picture));
    return frame;
}

void MoreGamesElement::addCaption(BaseElement* frame, ZString* caption)
{
    const Vector area = Image::getQuadSize(IMG_MENU_MORE_GAMES_M_main_text_area);
    const Vector at = Image::getRelativeQuadOffset(IMG_MENU_MORE_GAMES_game_top, IMG_MENU_MORE_GAMES_M_main_text_area);
    Text* text = Text::createWithFontStringAndWidth(FNT_BIG_FONT, caption, LEFT, area.x);
    text->setAnchors(TOP | LEFT, TOP | LEFT);
    // scaled about its top left corner, so it starts where the text area does
    text->setRotationCenterAligned(TOP | LEFT);
    text->setScale(kMoreGamesTextScale);
    text->setPosition(at.x, at.y);
    frame->addChild(text);
    // a long text makes the card taller rather than running over its bottom band
    const float overflow = text->height * kMoreGamesTextScale - area.y;
    // A text 200 high is drawn 140 high at the scale of 0.7; in an area 110 high it overflows by
    // 30, and the frame grows by that much. A text that fits leaves the frame alone.
    if (overflow > 0.0f)
        frame->setSize(frame->width, frame->height + overflow);
}

BaseElement* MoreGamesElement::createIconArea(int32_t index, BaseElement* picture)
{
    const Vector icon = layoutSizeOr(IMG_MENU_MORE_GAMES_M_icon_area, kMoreGamesFallbackIcon, kMoreGamesFallbackIcon);
    BaseElement* area = BaseElement::createWithSize(icon.x, icon.y);
    area->setAnchors(VCENTER | LEFT, VCENTER | LEFT);
    picture->setAnchors(CENTER, CENTER);
    // Width and height scale separately: a 240 by 120 picture in a 120 by 120 area gets 0.5 by 1.
    // The test also keeps a picture without a size from causing a division by zero.
    if (picture->width > 0.0f && picture->height > 0.0f)
        picture->setScale(icon.x / picture->width, icon.y / picture->height);
    // Later children lie over earlier ones, so the bubbles added next pass in front of the picture
    // but behind its border, which comes last.
    area->addChild(picture);
    for (int32_t i = 0; i < kSparkles; ++i)
        area->addChild(createSparkle(icon.x, icon.y));
    // The frames repeat: index 3 gets the first one again.
    const ResourceId frameQuad = kIconFrames[index % 3];
    Image* iconFrame = Image::createWithQuad(frameQuad);
    iconFrame->setAnchors(TOP | LEFT, TOP | LEFT);
    // Measured from the icon area's corner, because the frame is a child of that area.
    const Vector frameAt = Image::getRelativeQuadOffset(IMG_MENU_MORE_GAMES_M_icon_area, frameQuad);
    iconFrame->setPosition(frameAt.x, frameAt.y);
    area->addChild(iconFrame);
    return area;
}

// The motion is split over three nested elements so that each can run its own timeline: the holder
// sways without end, the mover rises and grows, the picture fades. Mover and picture hold one
// timeline per variant under the same index, and `timelineFinished` relies on that match.
BaseElement* MoreGamesElement::createSparkle(float width, float height)
{
    // paths are relative to the bottom centre of the picture, upward negative
    const float rise = static_cast<float>(sparkleRandom(71) + 30) * 1.3f / 100.0f;
    BaseElement* sway = BaseElement::create();
    sway->setAnchors(CENTER, BOTTOM | HCENTER);
    BaseElement* mover = BaseElement::create();
    mover->setAnchors(CENTER, CENTER);
    Image* picture = Image::createWithQuad(IMG_MENU_MORE_GAMES_bubble);
    picture->setAnchors(CENTER, CENTER);
    picture->setScale(kSparkleScale);
    Vector start{};
    // The variants of one sparkle share its rise time, 0.39 to 1.3 seconds, and differ in where
    // they start and end.
    for (int32_t variant = 0; variant < kSparkleVariants; ++variant) {
        // In a 120 by 120 area x falls between -24 and 24, and y between -30 and -6.
        start = Vector{-0.5f * width + sparkleShare(width, 30, 41), -sparkleShare(height, 5, 21)};
        // Between -90 and -60 for a height of 120, so even the shortest path climbs 30 units.
        const float top = -height + sparkleShare(height, 25, 26);
        Timeline* path = Timeline::createWithMaxKeyFrames(2);
        path->addKeyFrame(KeyFrame::makePosition(start.x, start.y, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
        path->addKeyFrame(
            KeyFrame::makeScale(kSparkleRiseFrom, kSparkleRiseFrom, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
        path->addKeyFrame(KeyFrame::makePosition(start.x, top, KeyFrame::FRAME_TRANSITION_LINEAR, rise));
        path->addKeyFrame(KeyFrame::makeScale(kSparkleRiseTo, kSparkleRiseTo, KeyFrame::FRAME_TRANSITION_LINEAR, rise));
        // Only the mover's path reports its end. The glow lasts just as long, and the sway never
        // finishes.
        path->delegate = this;
        mover->addTimeline(path);
        picture->addTimeline(sparkleGlow(rise));
    }
    // A beat lasts 0.48 to 0.8 seconds, so a full sway of four beats takes 1.92 to 3.2.
    const float beat = static_cast<float>(sparkleRandom(41) + 60) * 0.8f / 100.0f;
    // `start` now holds the last variant's point, and the sway keeps that centre whichever path is
    // played. For a width of 120 the reach is 5.4 to 12.6.
    sway->addTimeline(sparkleSway(start, sparkleShare(0.15f * width, 30, 41), beat));
    mover->addChild(picture);
    sway->addChild(mover);
    // The first rise uses variant 0; the random choice begins with the second.
    sway->playTimeline(0);
    mover->playTimeline(0);
    picture->playTimeline(0);
    return sway;
}

void MoreGamesElement::timelineFinished(Timeline* timeline)
{
    // This is the mover, as `createSparkle` sets the delegate on the mover's paths alone. Its
    // child 0 is the picture.
    BaseElement* mover = timeline->element;
    if (!mover || mover->childrenCount() == 0)
        return;
    // One number picks both path and glow, so the two stay matched. It may repeat the variant that
    // has just ended.
    const int32_t variant = sparkleRandom(kSparkleVariants);
    mover->playTimeline(variant);
    BaseElement* picture = mover->getChild(0);
    // Stops them all, since the variant that ran last is not remembered; otherwise an old glow
    // could still drive the colour beside the new one.
    for (int32_t other = 0; other < kSparkleVariants; ++other)
        picture->stopTimeline(other);
    picture->playTimeline(variant);
}

void MoreGamesElement::onButtonPressed(int32_t buttonId)
{
    MenuScreens::playTapSound();
    // a banner removed from the system meanwhile opens nothing
    for (int32_t i = 0; i < system->banners->count(); ++i) {
        BaseBanner* banner = system->banners->objectAtIndex(i);
        // A banner with this id but no link is passed over, and the search goes on.
        if (banner->id == buttonId && banner->url) {
            ZNative::openExternalLink(banner->url);
            return;
        }
    }
}
