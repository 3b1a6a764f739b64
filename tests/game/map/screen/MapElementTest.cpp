/*
 * Tests the scrolling map from two sides. The container is filled with elements that log their
 * drawing into one shared list, so the order of layers, the batch boundaries and the skipping of
 * hidden elements can be compared as text. MapElement is built from the fixture's map nodes to
 * check scrolling, touches, the character's place, the elements kept by the nodes and the sign at
 * the right edge. Level places are zero-based pairs of pack and level, while node ids count from
 * one: {0, 2} is "1-3".
 */
#include "game/map/LevelNode.h"
#include "game/map/screen/CustomScrollableContainer.h"
#include "game/map/screen/MapElement.h"
#include "game/map/screen/MapGubbo.h"
#include "game/map/screen/GraphElement.h"
#include "game/map/screen/LevelElement.h"
#include "game/shell/GameProgress.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/DrawBatch.h"
#include "tests/game/widgets/render/PopupProbes.h"
#include "tests/game/map/screen/MapScreenFixture.h"

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

/// Records the batch calls instead of making them.
class RecordingContainer : public CustomScrollableContainer {
public:
    // Holds a reference to the test's log, which the elements share, so batch calls and drawing
    // appear in their true order. The log must outlive the container.
    explicit RecordingContainer(Log& target) : calls(target) { }
    void beginBatch() override { calls.push_back("begin"); }
    void flushBatch() override { calls.push_back("flush"); }
    Log& calls;
};

/// A node element that records its drawing by layer.
class RecordingNode : public GraphElement {
public:
    // The top-left anchors make left the element's left edge; with a width of 10 it covers left to
    // left + 10, which decides whether it is in view.
    RecordingNode(Log& target, const char* label, float left) : calls(target), name(label)
    {
        BaseElement::init();
        x = left;
        width = 10.0f;
        height = 10.0f;
        setAnchors(LEFT | TOP, LEFT | TOP);
    }
    void draw() override { calls.push_back(name); }
    // Gates and levels are drawn in two passes, layer 0 for the body and another for the label;
    // the other elements go through draw() and log their bare name.
    void drawLayer(int32_t layer) override { calls.push_back(name + (layer == 0 ? " body" : " label")); }
    Log& calls;
    std::string name;
};

class MapElementTest : public MapScreenTest {
protected:
    /// A 64 × 64 container over 500 units of content.
    RecordingContainer* container()
    {
        // Given to the pool at once, so the caller does not own it and needs no release.
        auto* recording = new RecordingContainer(calls);
        recording->autorelease();
        BaseElement* content = BaseElement::create();
        content->setSize(500.0f, 64.0f);
        recording->initWithViewSize(content, 64.0f, 64.0f);
        return recording;
    }

    RecordingNode* element(const char* name, float left)
    {
        auto* e = new RecordingNode(calls, name, left);
        e->autorelease();
        return e;
    }

    void drawAt(CustomScrollableContainer* box, float scroll)
    {
        box->setScrollPosition(scroll, 0.0f);
        // Cleared after scrolling, so the log holds this one drawing and nothing left from an
        // earlier call.
        calls.clear();
        TransformStack::instance.reset();
        // Positions have to be worked out after the scroll is set and before drawing, since they
        // decide what overlaps the window.
        box->calculateDrawPosition(false);
        box->draw();
    }

    Log calls;
};

} // namespace

TEST_F(MapElementTest, ScrollFollowsTheCharacterWithinTheMap)
{
    struct Case {
        const char* name;
        float characterX;
        float mapWidth;
        float scroll;
    };
    // The character is centred in a 64-unit window and the result is clamped: 10 - 32 is negative
    // and becomes 0, and 1990 - 32 = 1958 is cut to 2000 - 64 = 1936. A map of 40 units has
    // nowhere to scroll and stays at 0.
    const Case cases[] = {
        {"middle", 500.0f, 2000.0f, 500.0f - 32.0f},
        {"left end", 10.0f, 2000.0f, 0.0f},
        {"right end", 1990.0f, 2000.0f, 2000.0f - 64.0f},
        {"map narrower than the screen", 30.0f, 40.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MapElement::scrollFor(c.characterX, 64.0f, c.mapWidth), c.scroll) << c.name;
}

TEST_F(MapElementTest, OnlyTheFirstFingerReachesTheMap)
{
    MapElement* mapElement = MapElement::create();
    NX::Touch second;
    second.id = 1;
    second.x = 10.0f;
    second.y = 10.0f;
    EXPECT_FALSE(mapElement->getContainer()->onTouchDown(second));
    // A copy at the same place, so the finger's id is the only difference between refusal and
    // acceptance.
    NX::Touch first = second;
    first.id = 0;
    EXPECT_TRUE(mapElement->getContainer()->onTouchDown(first));
}

TEST_F(MapElementTest, LayersDrawInOrderWithTheirBatchesAndSkipWhatIsOutOfView)
{
    RecordingContainer* box = container();
    box->addBackground(element("back 1", 0.0f), 0);
    // The second argument is a page index from zero, so 6 is the seventh page.
    box->addBackground(element("back 7", 40.0f), 6);
    box->addBackground(element("back far", 300.0f), 1);
    box->addLine(element("line", 20.0f));
    box->addForeground(element("front 1", 0.0f), 0);
    box->addForeground(element("front 7", 40.0f), 6);
    box->addNodeElement(element("chest", 10.0f));
    // A null element is accepted and leaves no trace in the log.
    box->addNodeElement(nullptr);
    box->addGatesElement(element("gate", 30.0f));
    box->addLevelElement(element("level", 32.0f));
    box->addLevelElement(element("level far", 200.0f));
    box->addTopElement(element("character", 50.0f), false);
    // The window covers 0 to 64, so the elements at 200 and 300 must not appear. The line, the
    // labels and the character are drawn outside the batches.
    drawAt(box, 0.0f);
    EXPECT_EQ(calls, (Log{"begin", "back 1", "flush", "begin", "back 7", "flush", "line", "begin", "front 1", "flush",
                          "begin", "front 7", "flush", "begin", "chest", "gate body", "level body", "flush",
                          "gate label", "level label", "character"}))
        << "the seventh page changes the batch; the labels follow every body; elements out of view are skipped";
    // The window now covers 280 to 344 and holds the element at 300. The batches for foreground
    // and nodes still open and flush although nothing in them is drawn, whereas the seventh page's
    // batches do not appear.
    drawAt(box, 280.0f);
    EXPECT_EQ(calls, (Log{"begin", "back far", "flush", "begin", "flush", "begin", "flush"}))
        << "scrolled: only the far page overlaps the window";
}

TEST_F(MapElementTest, BuildsAnElementForEveryNodeAndPutsTheCharacterOnItsPlace)
{
    setGubboPlace(LevelRef{0, 2});
    MapElement* mapElement = MapElement::create();
    ASSERT_NE(mapElement->getCharacter(), nullptr);
    EXPECT_EQ(mapElement->getCharacter()->getCurrentNode(), node("1-3"));
    EXPECT_FLOAT_EQ(mapElement->width, map()->getMapWidth());
    // A node has a view exactly when it is not a path point.
    for (GraphNode* each : map()->getAllNodes())
        EXPECT_EQ(each->getView() != nullptr, each->getType() != GraphNode::Point) << each->getId();
}

// Each node keeps the element its class made for it until the map lets go: a level's is its view, a path point's an
// empty element at the point that is no view (it has no opening to play); a new map makes new ones.
TEST_F(MapElementTest, NodesKeepTheElementsTheirClassesMadeUntilTheMapLetsGo)
{
    MapElement* first = MapElement::create();
    GraphNode* level = node("1-3");
    GraphNode* point = node("p_1");
    ASSERT_NE(level, nullptr);
    ASSERT_NE(point, nullptr);
    // Returns the element the node already holds; the same pointer comes back when it is asked
    // again below.
    BaseElement* levelElement = level->createElement();
    EXPECT_NE(dynamic_cast<LevelElement*>(levelElement), nullptr);
    EXPECT_EQ(dynamic_cast<NodeView*>(levelElement), level->getView());
    EXPECT_EQ(levelElement->parent, first->getContent()) << "drawn by the map";
    EXPECT_EQ(level->createElement(), levelElement) << "kept";
    BaseElement* pointElement = point->createElement();
    ASSERT_NE(pointElement, nullptr);
    EXPECT_EQ(std::string(pointElement->className()), "GraphElement");
    EXPECT_EQ(pointElement->childrenCount(), 0) << "it draws nothing";
    EXPECT_EQ(point->getView(), nullptr);
    EXPECT_FLOAT_EQ(pointElement->x, point->getPosition().x);
    EXPECT_FLOAT_EQ(pointElement->y, point->getPosition().y);
    EXPECT_EQ(pointElement->parent, first->getContent());

    // Building a second map on the same nodes replaces their elements, so pointers taken from the
    // first map no longer match.
    MapElement* second = MapElement::create();
    EXPECT_NE(level->createElement(), levelElement) << "the new map's own";
    EXPECT_EQ(level->createElement()->parent, second->getContent());
    map()->releaseElements();
    EXPECT_EQ(level->getView(), nullptr);
}

TEST_F(MapElementTest, PlaceWithoutALevelPutsTheCharacterOnTheFirstLevel)
{
    // Names a place that is not among the map's levels, so the character falls back to "1-1".
    setGubboPlace(LevelRef{5, 9});
    MapElement* mapElement = MapElement::create();
    ASSERT_NE(mapElement->getCharacter(), nullptr);
    EXPECT_EQ(mapElement->getCharacter()->getCurrentNode(), node("1-1"));
}

TEST_F(MapElementTest, MapWithoutAFirstLevelHasNoCharacterAndSaysSo)
{
    // The sole level is "2-1", so even the fallback to "1-1" finds nothing.
    loadMapDocument(mapDocument("<level id=\"2-1\" x=\"2\" y=\"20\"/>"));
    MapElement* mapElement = MapElement::create();
    EXPECT_EQ(mapElement->getCharacter(), nullptr);
    EXPECT_TRUE(log.contains("the map has no level for the character"));
    // No result is checked: both calls have to get through without a character.
    mapElement->show();
    mapElement->update(0.1f);
}

TEST_F(MapElementTest, ComingSoonSignStandsAtTheMapsRightEdgeWithItsText)
{
    // Loaded before the map is created, because the sign is looked for as soon as it is built.
    for (int64_t resource : {IMG_MAP_COMING_SOON, FL_MAP_COMING_SOON, STR_MENU})
        ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
    MapElement* mapElement = MapElement::create();
    BaseElement* sign = mapElement->getComingSoonSign();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->parent, mapElement->getContent());
    sign->calculateDrawPosition(true);
    mapElement->getContent()->calculateDrawPosition(false);
    // Both sides are right edges in drawn coordinates, compared to within half a unit.
    EXPECT_NEAR(sign->drawX + sign->width, mapElement->getContent()->drawX + map()->getMapWidth(), 0.5f);
    ZString* text = TextResources::findString(ResourceId(STR_MENU, MapElement::kComingSoonText));
    ASSERT_NE(text, nullptr);
    const std::vector<std::string> labels = labelTexts(sign);
    // Stops the test here if the count differs, since labels[0] is read next.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0], text->getUtf8String());
    EXPECT_EQ(labels[0], "More levels are on the way!");
}
