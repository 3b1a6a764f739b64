/*
 * Runs one day's cell of the daily rewards: its placement, its animation, two decorations, the
 * reward picture and the count. The cell's clips drive the flow: appear reveals the parts,
 * highlight marks the day, taken opens it and reset hides the parts again. Ends of clips come back
 * through timelineFinished, which moves the decorations on and fires the callbacks. Call init and
 * placeAt before building decorations, since these read the day indexes and the cell's size, and
 * add the reward picture once the decorations are in place.
 */
#include "game/features/dailyrewards/DSFSupport.h"

#include "game/features/dailyrewards/DailyGiftIcons.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Timeline.h"

namespace {

/// Decoration clips: appear on a future day, past look, highlight, idle loop, taken.
struct DecorationClips {
    int32_t future = 0;
    int32_t past = 0;
    int32_t highlight = 0;
    int32_t idle = 0;
    int32_t taken = 0;
};
// Values go in by field position: future, past, highlight, idle, taken. Each reward clip is its
// frame clip plus one, so the two sets have to be changed together.
constexpr DecorationClips kFrameDecorationClips {13, 5, 7, 9, 11};
constexpr DecorationClips kRewardDecorationClips {14, 6, 8, 10, 12};

/// The count's colours: the current day's dark blue, the other days' dark brown, both dark enough to read at 4.5:1
/// on the pale plate every day shares.
constexpr float kCurrentCountColor[] = {3.0f / 255.0f, 52.0f / 255.0f, 96.0f / 255.0f};
constexpr float kOtherCountColor[] = {52.0f / 255.0f, 46.0f / 255.0f, 36.0f / 255.0f};

/// The icon's shift of a reward type 1 to 4; none for the others.
ResourceId dsfIconShiftQuad(int32_t type)
{
    switch (type) {
    case Rewards::Gold:
        return IMG_DAILY_SPIN_FTP_M_icon_coins;
    case Rewards::Balloons:
        return IMG_DAILY_SPIN_FTP_M_balloon;
    case Rewards::Teleport:
        return IMG_DAILY_SPIN_FTP_M_teleport;
    case Rewards::Bomb:
        return IMG_DAILY_SPIN_FTP_M_bomb;
    default:
        return ResourceId {};
    }
}

void dsfPlayIfAny(BaseElement* element, int32_t clip)
{
    // Decorations are built with differing sets of clips, so a missing clip is normal and leaves
    // the element as it is.
    if (element && element->getTimeline(clip))
        element->playTimeline(clip);
}

/// Played and stopped at once, so that the clip's first frame shows.
void dsfPose(BaseElement* element, int32_t clip)
{
    if (!element || !element->getTimeline(clip))
        return;
    element->playTimeline(clip);
    element->stopTimeline(clip);
}

BaseElement* dsfNamedChild(BaseElement* element, const char* name)
{
    return element ? element->getChildWithName(ZString::createWithUtf8(name)) : nullptr;
}

void dsfDecorationFinished(FlashAnimation* decoration, const DecorationClips& clips, int32_t clip)
{
    // Highlight runs on into the idle loop, and taken settles on the still past look. Other clips
    // simply end.
    if (clip == clips.highlight)
        dsfPlayIfAny(decoration, clips.idle);
    else if (clip == clips.taken)
        dsfPose(decoration, clips.past);
}

} // namespace

Vector DSFSupport::screenPoint(ResourceId quad, Vector screen)
{
    const Vector picture = Image::getTextureSize(quad.getResource());
    const Vector centre = Image::getQuadCenter(quad);
    // A picture without a size would mean dividing by zero; the screen's centre stands in.
    if (picture.x <= 0 || picture.y <= 0)
        return Vector {screen.x / 2, screen.y / 2};
    // Scales the quad's distance from the picture's centre on each axis separately. For a 1000x500
    // picture, a quad centred at (750, 100) and a 500x1000 screen, x is 250 + 250 * 500 / 1000 =
    // 375 and y is 500 - 150 * 1000 / 500 = 200.
    return Vector {screen.x / 2 + (centre.x - picture.x / 2) * screen.x / picture.x,
                   screen.y / 2 + (centre.y - picture.y / 2) * screen.y / picture.y};
}

Vector DSFSupport::screenSize(ResourceId quad, Vector screen)
{
    const Vector picture = Image::getTextureSize(quad.getResource());
    const Vector size = Image::getQuadSize(quad);
    if (picture.x <= 0 || picture.y <= 0)
        return size;
    return Vector {size.x * screen.x / picture.x, size.y * screen.y / picture.y};
}

void DSFSupport::init(int32_t newIndex, int32_t newCurrentDay, const Rewards::Result& newReward,
                      AppearedCallback appeared, std::function<void()> takenCallback)
{
    // The base is set up first; the fields stored after it decide which clips and colours the
    // build methods choose.
    BaseElement::init();
    index = newIndex;
    currentDay = newCurrentDay;
    reward = newReward;
    onAppeared = std::move(appeared);
    onTaken = std::move(takenCallback);
}

void DSFSupport::placeAt(ResourceId position, Vector screen)
{
    const Vector size = screenSize(position, screen);
    const Vector centre = screenPoint(position, screen);
    // Sets the width and height that iconOffset scales by, so a decoration built earlier would be
    // misplaced.
    setSize(size.x, size.y);
    setAnchors(CENTER, LEFT | TOP);
    setPosition(centre.x, centre.y);
}

void DSFSupport::buildCellAnimation(int64_t resource, std::initializer_list<int32_t> clips)
{
    FlashAnimation* animation = createAnimationParts(resource, clips);
    // An empty animation replaces a failed one, because the other methods use this element without
    // a null check.
    cellAnimation.element = animation ? animation : FlashAnimation::create();
    cellAnimation.element->setAnchors(CENTER, CENTER);
    cellAnimation.element->setTimelinesDelegate(this);
    // Stays hidden until appear or reset enables it.
    cellAnimation.element->setEnabled(false);
}

FlashAnimation* DSFSupport::buildDecoration(bool frame)
{
    const DecorationClips& clips = frame ? kFrameDecorationClips : kRewardDecorationClips;
    const bool current = index == currentDay;
    FlashAnimation* decoration = nullptr;
    // Only the current day goes through the whole sequence, so it asks for all five clips. Other
    // days ask for the one they show: with currentDay 4, index 2 uses past and index 5 uses
    // future.
    if (current)
        decoration = createAnimationParts(FL_DAILY_SPIN_FTP, {clips.future, clips.highlight, clips.idle, clips.taken,
                                                              clips.past});
    else
        decoration = createAnimationParts(FL_DAILY_SPIN_FTP, {index < currentDay ? clips.past : clips.future});
    if (!decoration)
        decoration = FlashAnimation::create();
    if (current) {
        // Idle has to repeat by itself, as nothing restarts it when it ends.
        decoration->setTimelineLoopTypeForClip(clips.idle, Timeline::TIMELINE_REPLAY);
        dsfPlayIfAny(decoration, clips.future);
    } else {
        dsfPlayIfAny(decoration, index < currentDay ? clips.past : clips.future);
    }
    const Vector offset = iconOffset();
    decoration->setAnchors(CENTER, LEFT | TOP);
    decoration->setPosition(offset.x, offset.y);
    decoration->setTimelinesDelegate(this);
    decoration->setEnabled(false);
    return decoration;
}

void DSFSupport::addRewardPicture(float iconScale)
{
    const ResourceId quad = DailyGiftIcons::rewardIcon(reward);
    // A reward without an icon gets no count either, since this returns before both.
    if (quad.value == -1)
        return;
    Image* picture = Image::createWithQuad(quad);
    picture->setAnchors(CENTER, CENTER);
    picture->setScale(DailyGiftIcons::rewardIconScale(reward.type) * iconScale);
    const ResourceId shift = dsfIconShiftQuad(reward.type);
    if (shift.value != -1) {
        const Vector offset = Image::getQuadOffset(shift);
        picture->setPosition(offset.x, offset.y);
    }
    icon = picture;
    // The picture goes into the artwork's named slot so that it moves with the decoration; without
    // the slot it hangs on the decoration itself.
    if (BaseElement* slot = dsfNamedChild(rewardDecoration, "_gift_icons_position"))
        slot->addChild(picture);
    else if (rewardDecoration)
        rewardDecoration->addChild(picture);

    const float* rgb = index == currentDay ? kCurrentCountColor : kOtherCountColor;
    RichText* count = TextLabelBuilder(ZString::createWithInt(reward.count))
                          .setColor(rgb[0], rgb[1], rgb[2], 1.0f)
                          .setMaxSize(Image::getQuadSize(IMG_DAILY_SPIN_FTP_M_gift_number))
                          .build();
    count->setAnchors(CENTER, CENTER);
    // Hidden on its own, so setPartsVisible has to enable it as well as the frame it sits in.
    count->setEnabled(false);
    countLabel = count;
    if (BaseElement* slot = dsfNamedChild(frameDecoration, "_gift_number"))
        slot->addChild(count);
    else if (frameDecoration)
        frameDecoration->addChild(count);
}

Vector DSFSupport::iconOffset() const
{
    // Rows without an anchor quad put their decorations at the cell's top left corner.
    if (rowQuads.decorationAnchor.value == -1)
        return Vector {0, 0};
    const Vector size = Image::getQuadSize(rowQuads.position);
    const Vector anchor = Image::getQuadCenter(rowQuads.decorationAnchor);
    const Vector corner = Image::getQuadOffset(rowQuads.position);
    if (size.x <= 0 || size.y <= 0)
        return Vector {0, 0};
    // Converts the anchor from picture to cell units. With a 200x100 quad at (200, 100), an anchor
    // centred at (300, 150) and a 100x50 cell, the offset is (100 * 100 / 200, 50 * 50 / 100) =
    // (50, 25).
    return Vector {(anchor.x - corner.x) * width / size.x, (anchor.y - corner.y) * height / size.y};
}

void DSFSupport::appear()
{
    cellAnimation.element->setEnabled(true);
    // without its clip the cell has appeared at once, so the reveal goes on
    if (cellAnimation.element->getTimeline(cellAnimation.appear))
        cellAnimation.element->playTimeline(cellAnimation.appear);
    else
        cellTimelineFinished(cellAnimation.appear);
}

void DSFSupport::highlight()
{
    // A late highlight must not replace the opened look.
    if (taken)
        return;
    dsfPlayIfAny(cellAnimation.element, cellAnimation.highlight);
    dsfPlayIfAny(frameDecoration, kFrameDecorationClips.highlight);
    dsfPlayIfAny(rewardDecoration, kRewardDecorationClips.highlight);
}

void DSFSupport::markTaken()
{
    if (taken)
        return;
    cellAnimation.element->stopActiveTimelines();
    // Set before the clip is played, because the fallback below can call onTaken at once, and a
    // repeated markTaken from there must return early.
    taken = true;
    // a chest without its opening clip opens at once
    if (cellAnimation.element->getTimeline(cellAnimation.taken))
        cellAnimation.element->playTimeline(cellAnimation.taken);
    else
        cellTimelineFinished(cellAnimation.taken);
    // The idle loop would otherwise go on beside the taken clip.
    for (FlashAnimation* decoration : {frameDecoration, rewardDecoration}) {
        if (decoration)
            decoration->stopActiveTimelines();
    }
    dsfPlayIfAny(frameDecoration, kFrameDecorationClips.taken);
    dsfPlayIfAny(rewardDecoration, kRewardDecorationClips.taken);
}

void DSFSupport::reset()
{
    // Hides the parts at once rather than at the end of the reset clip; onAppeared(false) follows
    // only when that clip finishes.
    setPartsVisible(false);
    cellAnimation.element->setEnabled(true);
    dsfPlayIfAny(cellAnimation.element, cellAnimation.reset);
}

void DSFSupport::setPartsVisible(bool partsVisible)
{
    // The list may hold nulls, as not every cell has each part. The reward picture is left out
    // because it is a child of the reward decoration.
    for (BaseElement* part : {static_cast<BaseElement*>(frameDecoration), static_cast<BaseElement*>(rewardDecoration),
                              countLabel, checkMark}) {
        if (part)
            part->setEnabled(partsVisible);
    }
}

void DSFSupport::timelineFinished(Timeline* timeline)
{
    BaseElement* element = timeline->element;
    const int32_t clip = element ? element->getTimelineIndex(timeline) : -1;
    // One delegate serves three elements, so the sender decides which clip numbers apply. The
    // downcast holds because the element has just been matched to one of the two FlashAnimation
    // members.
    if (element == cellAnimation.element)
        cellTimelineFinished(clip);
    else if (element == frameDecoration || element == rewardDecoration)
        dsfDecorationFinished(static_cast<FlashAnimation*>(element),
                              element == frameDecoration ? kFrameDecorationClips : kRewardDecorationClips, clip);
}

// the chest opens with its taken clip, and only the chest reports it
void DSFSupport::cellTimelineFinished(int32_t clip)
{
    if (clip == cellAnimation.appear) {
        setPartsVisible(true);
        if (onAppeared)
            onAppeared(true);
    } else if (clip == cellAnimation.reset) {
        setPartsVisible(false);
        if (onAppeared)
            onAppeared(false);
    } else if (clip == cellAnimation.taken && index == 4 && onTaken) {
        onTaken();
    }
}

