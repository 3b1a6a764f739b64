/*
 * Builds the map's element tree from the shared MapStructure and keeps the view on the character.
 * create() runs build(), which sets up the scroll container and then fills it with pages, sign,
 * lines, node elements, solo objects and the character. Nodes and solo objects belong to the
 * structure, not to the map, so their elements are released both before new ones are made and in
 * dealloc(). Delegates passed to the map are likewise handed on to those shared objects. Once
 * built, the map itself only clears the stencil before drawing and scrolls when shown or while the
 * character jumps.
 */
#include "game/map/screen/MapElement.h"

#include "game/map/CartoonNode.h"
#include "game/map/ChestNode.h"
#include "game/map/GatesNode.h"
#include "game/map/LevelNode.h"
#include "game/map/MapStructure.h"
#include "game/map/SoloObject.h"
#include "game/map/screen/CartoonElement.h"
#include "game/map/screen/ChestElement.h"
#include "game/map/screen/CustomScrollableContainer.h"
#include "game/map/screen/GatesElement.h"
#include "game/map/screen/LevelElement.h"
#include "game/map/screen/MapBungee.h"
#include "game/map/screen/MapGubbo.h"
#include "game/map/screen/MissionsElement.h"
#include "game/map/screen/MoreGamesFtpElement.h"
#include "game/map/screen/SoloElement.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/GLState.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <algorithm>

namespace {

constexpr int8_t kLeftMiddle = BaseElement::LEFT | BaseElement::VCENTER;
constexpr int8_t kRightMiddle = BaseElement::RIGHT | BaseElement::VCENTER;
constexpr float kComingSoonTextWidth = 300.0f;
constexpr float kChildTouchDelay = 0.15f;
// Left to right; the index here is also the page number given to the container. addPages() counts
// to a literal 7, so the two change together.
constexpr int64_t kPages[] = {FL_MAP_PACK01, FL_MAP_PACK02, FL_MAP_PACK03, FL_MAP_PACK04,
                              FL_MAP_PACK05, FL_MAP_PACK06, FL_MAP_PACK07};
// The number picks both the part loaded from a page's animation and the timeline shown; the back
// part goes to the container's background, the front part to its foreground.
constexpr int32_t kFrontPart = 0;
constexpr int32_t kBackPart = 1;

Vector screenSize()
{
    return ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN);
}

/// Stretches a page to the window's height whenever that is taller than the page, so a map resized taller shows no
/// band under it. Owns itself: it goes when its page leaves the screen layout.
class PageHeightListener : public ScreenSizeMgr::Listener {
public:
    // Must be above zero, as it is a divisor; addPages() makes no listener for a page without
    // height.
    explicit PageHeightListener(float newPageHeight) : pageHeight(newPageHeight) {}

    void onScreenSizeChanged(BaseElement* page) override
    {
        // The factor comes from the page's original height, so repeated resizes do not add up. A
        // page 800 high gets 1.25 in a window of 1000; in a window of 600 the ratio 0.75 is raised
        // to 1, so a page never shrinks.
        page->scaleY = std::max(1.0f, screenSize().y / pageHeight);
    }

    void onDetached(BaseElement*) override { delete this; }

private:
    float pageHeight = 0.0f;
};

// The cast is unchecked: the type given must be the one whose nodes are of class Node. Nodes of
// other types keep their delegate.
template <typename Node, typename Delegate>
void setDelegateOfType(int32_t type, Delegate* delegate)
{
    for (GraphNode* node : MapStructure::instance()->getAllNodes()) {
        if (node->getType() == type)
            static_cast<Node*>(node)->setDelegate(delegate);
    }
}

} // namespace

MapElement* MapElement::create()
{
    auto* map = new MapElement();
    map->build();
    map->autorelease();
    return map;
}

// The makers are static members of the node classes, so they serve every node and must be in place
// before the first createElement(), as build() sees to.
void MapElement::installNodeMakers()
{
    LevelNode::elementMaker = [](LevelNode* node) -> BaseElement* { return LevelElement::createForNode(node); };
    GatesNode::elementMaker = [](GatesNode* node) -> BaseElement* { return GatesElement::createForNode(node); };
    ChestNode::elementMaker = [](ChestNode* node) -> BaseElement* { return ChestElement::createForNode(node); };
    CartoonNode::elementMaker = [](CartoonNode* node) -> BaseElement* { return CartoonElement::createForNode(node); };
    PointNode::elementMaker = [](PointNode* node) -> BaseElement* { return GraphElement::createOn(node); };
}

void MapElement::build()
{
    BaseElement::init();
    const Vector screen = screenSize();
    content = BaseElement::create();
    content->height = screen.y;
    container = CustomScrollableContainer::create();
    container->initWithViewSize(content, screen.x, screen.y);
    container->setAnchors(kLeftMiddle, kLeftMiddle);
    // the view is the window, from its left edge: on a wide window the map shows there too, not only right of the column
    // the view, its content and the map keep the window's height as it is resized
    ScreenSizeMgr::attachElement(container,
                                 kLeftMiddle | ScreenSizeMgr::ATTACH_ANCHOR_WIDTH | ScreenSizeMgr::ATTACH_ANCHOR_HEIGHT,
                                 ScreenSizeMgr::ANCHOR_SCREEN);
    ScreenSizeMgr::attachElement(content, ScreenSizeMgr::ATTACH_ANCHOR_HEIGHT, ScreenSizeMgr::ANCHOR_SCREEN);
    container->touchDelay = kChildTouchDelay;
    addChild(container);
    setAnchors(kLeftMiddle, kLeftMiddle);
    height = screen.y;
    ScreenSizeMgr::attachElement(this, ScreenSizeMgr::ATTACH_ANCHOR_HEIGHT, ScreenSizeMgr::ANCHOR_SCREEN);

    addPages();
    addComingSoonSign();
    MapStructure* map = MapStructure::instance();
    // a map shown before this one lets go of its elements: each node and solo object is drawn by this map now
    map->releaseElements();
    width = map->getMapWidth();
    // The content was created without a width, as the map's is known only from the structure. The
    // same width later limits the scrolling in scrollToCharacter().
    content->width = width;
    for (const ConnectionLine& line : map->getConnections())
        container->addLine(MapBungee::create()->initWithLine(line));
    installNodeMakers();
    // Gates and levels go to layers of their own in the container, while chests, cartoons and
    // points share the node layer. The cast is unchecked, so a maker must return a GraphElement.
    for (GraphNode* node : map->getAllNodes()) {
        auto* element = static_cast<GraphElement*>(node->createElement());
        if (node->getType() == GraphNode::Gates)
            container->addGatesElement(element);
        else if (node->getType() == GraphNode::Level)
            container->addLevelElement(element);
        else
            container->addNodeElement(element);
    }
    addSoloObjects();
    addCharacter();
}

void MapElement::addSoloObjects()
{
    SoloElement::installMakers();
    for (const std::unique_ptr<SoloObject>& object : MapStructure::instance()->getSoloObjects()) {
        // the letter only when its popup has a banner to show and the more-games turn has come
        if (object->getKind() == SoloObject::Apps && !(MoreGamesFtpElement::hasReadyBanner() && shouldShowMoreGames()))
            continue;
        // Missions are told by the element's class and ads by the object's kind. The dynamic_cast
        // yields null for a null element too, and the last branch then leaves it out.
        BaseElement* element = object->createElement();
        if (auto* missions = dynamic_cast<MissionsElement*>(element))
            container->addMissionsElement(missions);
        else if (object->getKind() == SoloObject::Ads)
            container->addTopElement(element, false);
        else if (element)
            container->addNodeElement(element);
    }
}

// Two passes, back parts first, each starting again at zero: the two parts of a page line up
// because the same widths are added up in the same order.
void MapElement::addPages()
{
    for (int32_t part : {kBackPart, kFrontPart}) {
        float left = 0.0f;
        for (int32_t i = 0; i < 7; ++i) {
            // A page that does not load takes no room: left stays where it is and the next page
            // closes the gap, still under its own index.
            FlashAnimation* page = createAnimationParts(kPages[i], {part});
            if (!page)
                continue;
            page->showTimelineStart(part);
            page->setAnchors(CENTER, CENTER);
            if (page->height > 0.0f)
                ScreenSizeMgr::addListener(page, new PageHeightListener(page->height));
            // a holder overlapping its neighbours by a quarter page keeps the edges drawn while scrolling
            BaseElement* holder = BaseElement::createWithSize(page->width * 1.5f, page->height);
            holder->setAnchors(kLeftMiddle, kLeftMiddle);
            holder->updateable = false;
            holder->setFlag(FLAG_TOUCHABLE, false);
            // The page sits in the middle of its holder, so moving the holder back by a quarter
            // page puts the page exactly at left. With left 800 and a page 400 wide, the holder is
            // 600 wide and runs from 700 to 1300, and the page from 800 to 1200.
            holder->x = left - page->width / 4.0f;
            holder->addChild(page);
            if (part == kBackPart)
                container->addBackground(holder, i);
            else
                container->addForeground(holder, i);
            left += page->width;
        }
    }
}

void MapElement::addComingSoonSign()
{
    FlashAnimation* sign = createAnimationParts(FL_MAP_COMING_SOON, {0});
    if (!sign)
        return;
    sign->showTimelineStart(0);
    sign->setAnchors(kRightMiddle, kRightMiddle);
    sign->updateable = false;
    sign->setFlag(FLAG_TOUCHABLE, false);
    // The label hangs on the marker, so it is placed by the sign's own artwork. Without the
    // marker, the text or the label the sign still shows, only wordless.
    BaseElement* marker = sign->getChildWithName(ZString::createWithUtf8("_text_marker"));
    ZString* text = TextResources::findString(ResourceId(STR_MENU, kComingSoonText));
    if (marker && text) {
        Text* label = Text::createWithFontStringAndWidth(FNT_BIG_FONT, text, CENTER, kComingSoonTextWidth);
        if (label) {
            label->setAnchors(CENTER, CENTER);
            marker->addChild(label);
        }
    }
    container->addTopElement(sign, true);
    comingSoonSign = sign;
}

void MapElement::addCharacter()
{
    MapStructure* map = MapStructure::instance();
    // The place may name a level this map does not have; the character then stands on the first
    // level.
    const LevelRef place = getGubboPlace();
    LevelNode* node = map->getLevelNode(place.pack, place.level);
    if (!node)
        node = map->getLevelNode(0, 0);
    if (!node) {
        NX3::log(NX3::LogLevel::Error, "MapElement", "the map has no level for the character: it is not shown");
        return;
    }
    character = MapGubbo::createOnNode(node);
    // The left top anchor makes x count from the map's left edge, which is what scrollFor()
    // expects.
    character->setAnchors(CENTER, LEFT | TOP);
    container->addTopElement(character, false);
}

void MapElement::setLevelNodeDelegate(LevelNodeDelegate* delegate)
{
    setDelegateOfType<LevelNode>(GraphNode::Level, delegate);
}

void MapElement::setGatesNodeDelegate(GatesNodeDelegate* delegate)
{
    setDelegateOfType<GatesNode>(GraphNode::Gates, delegate);
}

void MapElement::setChestNodeDelegate(ChestNodeDelegate* delegate)
{
    setDelegateOfType<ChestNode>(GraphNode::Chest, delegate);
}

void MapElement::setCartoonNodeDelegate(CartoonNodeDelegate* delegate)
{
    setDelegateOfType<CartoonNode>(GraphNode::Cartoon, delegate);
}

// Solo objects are not graph nodes and have their own list. Objects that addSoloObjects() left
// without an element get the delegate as well.
void MapElement::setSoloObjectDelegate(SoloObjectDelegate* delegate)
{
    for (const std::unique_ptr<SoloObject>& object : MapStructure::instance()->getSoloObjects())
        object->setDelegate(delegate);
}

void MapElement::update(float delta)
{
    // The children move first, so the scroll follows the character's position of this frame. While
    // the character stands still, the scroll position is left to the player.
    BaseElement::update(delta);
    if (character && character->isJumping())
        scrollToCharacter();
}

void MapElement::show()
{
    BaseElement::show();
    scrollToCharacter();
}

void MapElement::draw()
{
    GLState::current()->clearStencil(0);
    BaseElement::draw();
}

void MapElement::dealloc()
{
    // Before the base class lets the children go, so that no node is left holding an element of a
    // map that is gone.
    MapStructure::instance()->releaseElements();
    BaseElement::dealloc();
}

// On a screen 1000 wide and a map 5000 wide, a character at 2000 gives 1500; at 200 the result
// -300 is raised to 0, and at 4900 the result 4400 is cut to 4000.
float MapElement::scrollFor(float characterX, float screenWidth, float mapWidth)
{
    // the left edge wins on a map narrower than the screen
    return std::max(std::min(characterX - screenWidth / 2.0f, mapWidth - screenWidth), 0.0f);
}

void MapElement::scrollToCharacter()
{
    if (!character)
        return;
    // The container's present width is used, not the one from build(), since it follows the window
    // when that is resized.
    container->setScrollPosition(scrollFor(character->x, container->width, width), 0.0f);
}
