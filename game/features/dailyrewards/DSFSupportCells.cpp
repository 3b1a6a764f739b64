/*
 * Builds the two kinds of daily gift cell from the tables of rows below, one row per day index.
 * Each create() runs init before build, because build reads the index, the day and the reward that
 * init stores. Build then places the cell, makes its animation, fills the animation's named
 * children and adds decorations and check mark as children. The order of adding matters, since
 * later children are drawn over earlier ones. Both kinds share the helpers here and end by
 * recording the icon's offset.
 */
#include "game/features/dailyrewards/DSFSupport.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"

namespace {

/// The day caption, "%1" the day's number.
constexpr int32_t kDayCaptionText = 484;
/// The customizable cell's pictures are this much of the built-in ones.
constexpr float kCustomizableScale = 0.63f;

// Indexed by the cell's index, 0 to 4, without a range check. The last row is the chest, whose
// empty anchor goes with it having no decorations.
const DSFSupport::RowQuads kDefaultCellRows[] = {
    {IMG_DAILY_SPIN_FTP_M_day_01, IMG_DAILY_SPIN_FTP_monster_01, IMG_DAILY_SPIN_FTP_M_icons_bck_01},
    {IMG_DAILY_SPIN_FTP_M_day_02, IMG_DAILY_SPIN_FTP_monster_02, IMG_DAILY_SPIN_FTP_M_icons_bck_02},
    {IMG_DAILY_SPIN_FTP_M_day_03, IMG_DAILY_SPIN_FTP_monster_03, IMG_DAILY_SPIN_FTP_M_icons_bck_03},
    {IMG_DAILY_SPIN_FTP_M_day_04, IMG_DAILY_SPIN_FTP_monster_04, IMG_DAILY_SPIN_FTP_M_icons_bck_04},
    {IMG_DAILY_SPIN_FTP_M_day_05, IMG_DAILY_SPIN_FTP_monster_05, ResourceId {}},
};
// Same order as the built-in rows. Only the positions and the fifth day's picture differ, so the
// decorations of both kinds share their anchors.
const DSFSupport::RowQuads kCustomizableCellRows[] = {
    {IMG_DAILY_SPIN_CUSTOMIZE_MARKERS_M_marker_day1, IMG_DAILY_SPIN_FTP_monster_01, IMG_DAILY_SPIN_FTP_M_icons_bck_01},
    {IMG_DAILY_SPIN_CUSTOMIZE_MARKERS_M_marker_day2, IMG_DAILY_SPIN_FTP_monster_02, IMG_DAILY_SPIN_FTP_M_icons_bck_02},
    {IMG_DAILY_SPIN_CUSTOMIZE_MARKERS_M_marker_day3, IMG_DAILY_SPIN_FTP_monster_03, IMG_DAILY_SPIN_FTP_M_icons_bck_03},
    {IMG_DAILY_SPIN_CUSTOMIZE_MARKERS_M_marker_day4, IMG_DAILY_SPIN_FTP_monster_04, IMG_DAILY_SPIN_FTP_M_icons_bck_04},
    {IMG_DAILY_SPIN_CUSTOMIZE_MARKERS_M_marker_day5, IMG_DAILY_SPIN_FTP_monster_05_01, ResourceId {}},
};

// Null in, null out: callers may pass an animation that was not built and need only test the
// result.
BaseElement* dsfCellChild(BaseElement* element, const char* name)
{
    return element ? element->getChildWithName(ZString::createWithUtf8(name)) : nullptr;
}

/// The element centred in the named child, or nothing without the child.
void dsfPutInto(BaseElement* animation, const char* name, BaseElement* element, float scale)
{
    BaseElement* slot = dsfCellChild(animation, name);
    if (!slot || !element)
        return;
    element->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    element->setScale(scale);
    slot->addChild(element);
    // The child is switched on only once it has content, so an unfilled one keeps the state it
    // had.
    slot->setEnabled(true);
}

/// The day picture scaled down to the child's size.
void dsfPutDayPicture(BaseElement* animation, const char* name, ResourceId picture, float scale)
{
    BaseElement* slot = dsfCellChild(animation, name);
    if (!slot)
        return;
    const Vector size = Image::getQuadSize(picture);
    // The smaller of the two ratios keeps the proportions and fits both sides. A 200 by 100
    // picture in a 100 by 80 child gives min(0.5, 0.8) = 0.5, and with the customizable scale 0.5
    // * 0.63 = 0.315. A picture without a size skips the division and keeps scale 1.
    const float fit = size.x > 0 && size.y > 0 ? std::min(slot->width / size.x, slot->height / size.y) : 1.0f;
    dsfPutInto(animation, name, Image::createWithQuad(picture), fit * scale);
}

} // namespace

void DSFSupport::addCheckMark(Vector at)
{
    // Only days before the current one get a mark: with current day 3, cells 0 to 2 have one,
    // while for cells 3 and 4 checkMark stays null.
    if (index >= currentDay)
        return;
    Image* mark = Image::createWithQuad(IMG_DAILY_SPIN_FTP_icons_bck_collected);
    // The mark's centre is tied to the cell's top left corner, so the point is measured from that
    // corner.
    mark->setAnchors(CENTER, LEFT | TOP);
    mark->setPosition(at.x, at.y);
    mark->setEnabled(false);
    checkMark = mark;
    addChild(mark);
}

void DSFSupport::addFrameDecorationAndCell()
{
    // The chest has no decoration anchor, so it gets the bare animation and frameDecoration stays
    // null.
    if (index == 4) {
        addChild(cellAnimation.element);
        return;
    }
    frameDecoration = buildDecoration(true);
    // Cells 0 and 3 have the frame behind the animation, cells 1 and 2 in front of it.
    const bool outer = index == 0 || index == 3;
    if (outer)
        addChild(frameDecoration);
    addChild(cellAnimation.element);
    if (!outer)
        addChild(frameDecoration);
}

DSFSupportDefault* DSFSupportDefault::create(int32_t index, int32_t currentDay, const Rewards::Result& reward,
                                             AppearedCallback onAppeared, std::function<void()> onTaken, Vector screen)
{
    auto* cell = new DSFSupportDefault();
    cell->autorelease();
    cell->init(index, currentDay, reward, std::move(onAppeared), std::move(onTaken));
    cell->build(screen);
    return cell;
}

void DSFSupportDefault::build(Vector screen)
{
    rowQuads = kDefaultCellRows[index];
    // Gives the cell its size, which the check mark's position below depends on.
    placeAt(rowQuads.position, screen);
    // The chest plays its own clips, so the clip numbers are replaced along with the animation.
    // The other cells use clips 1 to 4, which are already the defaults of CellAnimation.
    if (index == 4) {
        buildCellAnimation(FL_DAILY_SPIN_FTP, {22, 24, 21, 25});
        cellAnimation.highlight = 22;
        cellAnimation.taken = 24;
        cellAnimation.appear = 21;
        cellAnimation.reset = 25;
    } else {
        buildCellAnimation(FL_DAILY_SPIN_FTP, {1, 2, 3, 4});
        dsfPutDayPicture(cellAnimation.element, "collected", rowQuads.dayPicture, 1.0f);
    }
    if (BaseElement* slot = dsfCellChild(cellAnimation.element, "_day")) {
        ZString* caption = TextResources::findString(ResourceId(STR_MENU, kDayCaptionText));
        // The index counts from 0 and the caption from 1, so cell 0 reads as day 1. Without the
        // string the bare number is shown.
        RichText* title = TextLabelBuilder(ZString::format(caption ? caption->getUtf8String() : "%1", index + 1))
                              .setColor(66.0f / 255.0f, 35.0f / 255.0f, 31.0f / 255.0f, 1.0f)
                              .setMaxSize(Image::getQuadSize(IMG_DAILY_SPIN_FTP_M_day_num))
                              .build();
        title->setAnchors(CENTER, CENTER);
        title->setName(ZString::createWithUtf8("day"));
        slot->addChild(title);
    }
    addFrameDecorationAndCell();
    if (index != 4) {
        rewardDecoration = buildDecoration(false);
        addChild(rewardDecoration);
        // Needs both decorations in place: the icon goes into the reward decoration and the count
        // into the frame decoration.
        addRewardPicture(1.0f);
    }
    // over the reward's plate, which would hide the mark's left half
    addCheckMark(Vector {width * 0.8f, height * 0.2f});
    iconShift = iconOffset();
}

DSFSupportCustomizable* DSFSupportCustomizable::create(int32_t index, int32_t currentDay, const Rewards::Result& reward,
                                                       AppearedCallback onAppeared, std::function<void()> onTaken,
                                                       Image* dayImage, Image* highlightImage, BaseElement* character,
                                                       Vector screen)
{
    auto* cell = new DSFSupportCustomizable();
    cell->autorelease();
    cell->init(index, currentDay, reward, std::move(onAppeared), std::move(onTaken));
    cell->build(dayImage, highlightImage, character, screen);
    return cell;
}

// With a character the cell shows neither decorations nor the reward's icon and count. In that
// case dayImage must not be null, because its size places the check mark; without a character both
// images may be null and are then left out.
void DSFSupportCustomizable::build(Image* dayImage, Image* highlightImage, BaseElement* character, Vector screen)
{
    rowQuads = kCustomizableCellRows[index];
    placeAt(rowQuads.position, screen);
    buildCellAnimation(FL_DAILY_SPIN_CUSTOMIZABLE, {1, 2, 3, 4});
    if (character) {
        BaseElement* slot = dsfCellChild(cellAnimation.element, "_collected");
        if (slot) {
            // Bottom edge to bottom edge, so characters of different heights stand on the same
            // line.
            character->setAnchors(BOTTOM | HCENTER, BOTTOM | HCENTER);
            slot->addChild(character);
            slot->setEnabled(true);
        }
    } else {
        dsfPutDayPicture(cellAnimation.element, "_collected", rowQuads.dayPicture, kCustomizableScale);
    }
    dsfPutInto(cellAnimation.element, "_day_1", dayImage, 1.0f);
    dsfPutInto(cellAnimation.element, "_day_1_selected", highlightImage, 1.0f);
    if (character) {
        addChild(cellAnimation.element);
        // the mark sits on the day picture's lower right corner
        addCheckMark(Vector {width / 2 + dayImage->width / 2 - 5, height / 2 + dayImage->height / 2 - 5});
    } else {
        addFrameDecorationAndCell();
        addCheckMark(Vector {width / 2, height / 2});
    }
    // The chest is left out here as well, since it has no frame decoration to hold a count.
    if (!character && index != 4) {
        rewardDecoration = buildDecoration(false);
        addChild(rewardDecoration);
        addRewardPicture(kCustomizableScale);
    }
    // Null for the chest and for a cell with a character.
    if (frameDecoration)
        frameDecoration->setScale(kCustomizableScale);
    iconShift = iconOffset();
}

// The decorations are placed through this override too, so they follow the smaller pictures. A
// base offset of (100, 50) becomes (100 * 0.63 + 2, 50 * 0.63 - 16) = (65, 15.5).
Vector DSFSupportCustomizable::iconOffset() const
{
    if (index == 4)
        return Vector {0, 0};
    const Vector offset = DSFSupport::iconOffset();
    return Vector {offset.x * kCustomizableScale + 2, offset.y * kCustomizableScale - 16};
}
