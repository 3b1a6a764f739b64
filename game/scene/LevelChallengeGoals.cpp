/*
 * Turns the conditions set on a LevelChallenge into pairs of an icon and a line of text for the
 * screens to show. The two public methods each hold a static table of picture parts and hand it to
 * createGoals, which goes through the conditions in a fixed order and appends a pair for each one
 * that is set. Both lists thus share order and wording, and differ in their pictures, in how
 * numbers are scaled and in the fruit goal. The challenge itself is only read, so a list can be
 * built again at any time.
 */
#include "game/scene/LevelChallenge.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/Image.h"

namespace {

// STR_MENU entries of the goals
const int32_t kStarsText = 123;
const int32_t kScoreText = 121;
const int32_t kFruitsText = 247;
const int32_t kRopesText = 122;
const int32_t kTimerText = 242;
// by bit of the forbidden kinds, in elementNames order
const int32_t kForbiddenTexts[LevelChallenge::ELEMENT_KINDS] = {124, 127, 126, 128, 129, 130, 131, 132, 125, 133, 496};

// A missing entry becomes an empty string, so callers can format it or pair it with an icon
// without testing for null.
ZString* menuText(int32_t index)
{
    ZString* text = TextResources::findString(ResourceId(STR_MENU, index));
    return text ? text : ZString::createWithCString("");
}

} // namespace

/// Which parts of which picture a list draws.
struct LevelChallenge::GoalArt {
    // Indexed by desiredStars itself, so a goal of 0 stars has its own picture.
    ResourceId stars[4];
    ResourceId points;
    ResourceId scoreMarker;
    ResourceId cuts;
    ResourceId cutsMarker;
    // Indexed by bit number, not by mask: MAGNET is 64, bit 6, and takes entry 6. The order must
    // match the enum and kForbiddenTexts.
    ResourceId forbidden[ELEMENT_KINDS];
    bool compact = false;
};

namespace {

// The number centred on the marker rectangle inside the icon.
void addNumber(BaseElement* icon, ResourceId iconPart, ResourceId marker, ZString* number, bool compact)
{
    Text* text = Text::createWithFontAndString(FNT_SMALL_FONT, number);
    if (!text)
        return;
    text->setAnchors(BaseElement::CENTER, BaseElement::LEFT | BaseElement::TOP);
    const Vector offset = Image::getRelativeQuadOffset(iconPart, marker);
    const Vector size = Image::getQuadSize(marker);
    // The marker's centre, measured from the icon's top left corner: a marker at x 10 that is 40
    // wide puts the number's centre at x 30.
    text->setPosition(offset.x + size.x * 0.5f, offset.y + size.y * 0.5f);
    // The full list scales by a fixed 0.7. The compact one shrinks only a number wider than its
    // marker: 50 on a marker of 40 gets 0.8, while 30 keeps its size.
    if (!compact)
        text->setScale(0.7f, 0.7f);
    else if (text->width > size.x && text->width > 0.0f)
        text->setScale(size.x / text->width, size.x / text->width);
    icon->addChild(text);
}

BaseElement* icon(ResourceId part)
{
    Image* image = Image::createWithQuad(part);
    image->setAnchorAndParentAnchor(BaseElement::CENTER);
    return image;
}

} // namespace

std::vector<GoalItem> LevelChallenge::createGoals(const GoalArt& art) const
{
    std::vector<GoalItem> items;
    // The range test leaves out the unset -1 and also keeps the index inside the four pictures.
    if (desiredStars >= 0 && desiredStars <= 3)
        items.emplace_back(icon(art.stars[desiredStars]), ZString::format(menuText(kStarsText), desiredStars));
    // The clover goal has no entry in GoalArt; a text element takes the icon's place in the pair.
    if (cloverRequired) {
        Text* clover = Text::createWithFontAndString(FNT_SMALL_FONT, ZString::createWithCString("CLVR"));
        items.emplace_back(clover, ZString::createWithCString("collect clever"));
    }
    auto numbered = [&](ResourceId part, ResourceId marker, ZString* number, ZString* line) {
        BaseElement* element = icon(part);
        addNumber(element, part, marker, number, art.compact);
        items.emplace_back(element, line);
    };
    // Only -1 means unset here, so a minimum of 0 still gets an item.
    if (minScore != -1)
        numbered(art.points, art.scoreMarker, ZString::createWithInt(minScore),
                 ZString::format(menuText(kScoreText), minScore));
    if (minFruits != -1 && !art.compact)
        numbered(art.points, art.scoreMarker, ZString::createWithInt(minFruits),
                 ZString::format(menuText(kFruitsText), minFruits));
    if (maxRopes != -1)
        numbered(art.cuts, art.cutsMarker, ZString::createWithInt(maxRopes),
                 ZString::format(menuText(kRopesText), maxRopes));
    if (timer != -1) {
        // Minutes and two-digit seconds: 125 gives 125 / 60 = 2 and 125 % 60 = 5, shown as "2:05".
        ZString* clock = ZString::createWithFormat(ZString::createWithCString("%d:%02d"), timer / 60, timer % 60);
        numbered(art.points, art.scoreMarker, clock, menuText(kTimerText));
    }
    // A mask of 5 has bits 0 and 2 set and adds the balloon and the pump items. Bits from 11 up
    // have no picture or text and are passed over.
    for (int32_t bit = 0; bit < ELEMENT_KINDS; ++bit) {
        if (forbiddenElements & (1u << bit))
            items.emplace_back(icon(art.forbidden[bit]), menuText(kForbiddenTexts[bit]));
    }
    return items;
}

std::vector<GoalItem> LevelChallenge::createGoalItems() const
{
    // Filled by position, so the entries must follow the field order of GoalArt.
    static const GoalArt art = {
        {IMG_MISSION_INFO_requirement_stars_0, IMG_MISSION_INFO_requirement_stars_1,
         IMG_MISSION_INFO_requirement_stars_2, IMG_MISSION_INFO_requirement_stars_3},
        IMG_MISSION_INFO_requirement_points,
        IMG_MISSION_INFO_M_text_scores,
        IMG_MISSION_INFO_requirement_cuts,
        IMG_MISSION_INFO_M_text_cuts,
        {IMG_MISSION_INFO_requirement_balloon, IMG_MISSION_INFO_requirement_helicopter, IMG_MISSION_INFO_requirement_pump,
         IMG_MISSION_INFO_requirement_frog, IMG_MISSION_INFO_requirement_autoballoon,
         IMG_MISSION_INFO_requirement_gremlin, IMG_MISSION_INFO_requirement_magnet,
         IMG_MISSION_INFO_requirement_thrower, IMG_MISSION_INFO_requirement_button, IMG_MISSION_INFO_requirement_booka,
         IMG_MISSION_INFO_requirement_fireball},
        false,
    };
    return createGoals(art);
}

std::vector<GoalItem> LevelChallenge::createCompactGoalItems() const
{
    static const GoalArt art = {
        {IMG_GAME_RESULT_SCREEN_requirement_stars_0, IMG_GAME_RESULT_SCREEN_requirement_stars_1,
         IMG_GAME_RESULT_SCREEN_requirement_stars_2, IMG_GAME_RESULT_SCREEN_requirement_stars_3},
        IMG_GAME_RESULT_SCREEN_requirement_points,
        IMG_GAME_RESULT_SCREEN_M_text_scores,
        IMG_GAME_RESULT_SCREEN_requirement_cuts,
        IMG_GAME_RESULT_SCREEN_M_text_cuts,
        {IMG_GAME_RESULT_SCREEN_requirement_balloon, IMG_GAME_RESULT_SCREEN_requirement_helicopter,
         IMG_GAME_RESULT_SCREEN_requirement_pump, IMG_GAME_RESULT_SCREEN_requirement_frog,
         IMG_GAME_RESULT_SCREEN_requirement_autoballoon, IMG_GAME_RESULT_SCREEN_requirement_gremlin,
         IMG_GAME_RESULT_SCREEN_requirement_magnet, IMG_GAME_RESULT_SCREEN_requirement_thrower,
         IMG_GAME_RESULT_SCREEN_requirement_button, IMG_GAME_RESULT_SCREEN_requirement_booka,
         IMG_GAME_RESULT_SCREEN_requirement_fireball},
        true,
    };
    return createGoals(art);
}
