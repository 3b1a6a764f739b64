/*
 * Checks how rows and columns place their children, size themselves and build copies from XML. The
 * tests are driven by tables: a case holds the input and the expected floats, makeBox turns one
 * flag into an HBox or a VBox, and the children are added before their coordinates are read back.
 * A child's x and y belong to its unscaled frame, while spacing counts its scaled size. As scaling
 * works about the centre, a shrunken child sits at an offset that brings its visible edge to the
 * intended place.
 */
#include "nxkit/ui/LayoutBox.h"

#include "UiTestSupport.h"
#include "WidgetTestSupport.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "nxkit/ui/HBox.h"
#include "nxkit/ui/VBox.h"

#include <cstring>
#include <vector>

namespace {

using LayoutBoxTest = UiTest;

// Given as for a row: width runs along the main axis, height across it.
struct Child {
    float width, height, scaleX, scaleY;
};

// mainPositions has one entry per child, in the order of adding. length is the box's resulting
// main dimension, with gaps between children but none after the last: 100 + 10 + 50 = 160.
struct RowCase {
    const char* name;
    float gap;
    std::vector<Child> children;
    std::vector<float> mainPositions;
    float length;
};

// size is the fixed cross dimension, a row's height or a column's width; the main dimension comes
// from the children.
LayoutBox* makeBox(bool row, int32_t align, float gap, float size)
{
    if (row) {
        HBox* box = new HBox();
        box->autorelease();
        return box->initWithAlign(align, gap, size);
    }
    return VBox::alloc()->initWithAlign(align, gap, size);
}

TEST_F(LayoutBoxTest, PlacesChildrenAlongTheMainAxis)
{
    // Half scale: 100 shows as 50 with 25 empty on either side, so x = -25 puts the visible edge
    // at 0. The next child starts at 50 + 10 = 60 and the length is 60 + 50 = 110. A scale of -1
    // counts by its absolute value.
    const RowCase cases[] = {
        {"two children with a gap", 10, {{100, 20, 1, 1}, {50, 20, 1, 1}}, {0, 110}, 160},
        {"a half-scaled child counts half", 10, {{100, 20, 0.5f, 0.5f}, {50, 20, 1, 1}}, {-25, 60}, 110},
        {"a mirrored child counts whole", 0, {{100, 20, -1, 1}, {50, 20, 1, 1}}, {0, 100}, 150},
    };
    for (bool row : {true, false}) {
        for (const RowCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (row ? " (row)" : " (column)"));
            LayoutBox* layoutBox = makeBox(row, 0, c.gap, 40);
            std::vector<BaseElement*> added;
            for (const Child& ch : c.children) {
                // A column reads the same child turned by a quarter.
                BaseElement* e = row ? box(ch.width, ch.height) : box(ch.height, ch.width);
                // The factors swap together with the dimensions, so the same expected numbers
                // serve both directions.
                e->setScale(row ? ch.scaleX : ch.scaleY, row ? ch.scaleY : ch.scaleX);
                layoutBox->addChild(e);
                added.push_back(e);
            }
            for (size_t i = 0; i < added.size(); ++i)
                EXPECT_FLOAT_EQ(row ? added[i]->x : added[i]->y, c.mainPositions[i]);
            EXPECT_FLOAT_EQ(row ? layoutBox->width : layoutBox->height, c.length);
            EXPECT_FLOAT_EQ(row ? layoutBox->height : layoutBox->width, 40) << "the fixed dimension";
        }
    }
}

// anchors is the child's expected own anchor: the box's cross flag joined with the flag for the
// start of the main axis.
struct AlignCase {
    const char* name;
    bool row;
    int32_t align;
    int8_t anchors;
    float crossPosition;
};

TEST_F(LayoutBoxTest, AlignsOnTheCrossAxis)
{
    // A 40 × 40 child at scale 0.5 starting at cross position 0: shifted by 10.
    const AlignCase cases[] = {
        {"row bottom", true, BaseElement::BOTTOM, BaseElement::BOTTOM | BaseElement::LEFT, 10},
        {"row middle", true, BaseElement::VCENTER, BaseElement::VCENTER | BaseElement::LEFT, 0},
        {"row top", true, BaseElement::TOP, BaseElement::TOP | BaseElement::LEFT, -10},
        {"column right", false, BaseElement::RIGHT, BaseElement::RIGHT | BaseElement::TOP, 10},
        {"column centre", false, BaseElement::HCENTER, BaseElement::HCENTER | BaseElement::TOP, 0},
        {"column left", false, BaseElement::LEFT, BaseElement::LEFT | BaseElement::TOP, -10},
        {"row with a column flag leaves anchors", true, BaseElement::LEFT, BaseElement::LEFT | BaseElement::TOP, 0},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutBox* layoutBox = makeBox(c.row, c.align, 0, 100);
        BaseElement* e = box(40, 40);
        e->setScale(0.5f);
        layoutBox->addChild(e);
        EXPECT_EQ(e->anchor, c.anchors);
        // A flag that belongs to the other axis leaves the parent anchor unset, so the child also
        // gets no cross shift.
        EXPECT_EQ(e->parentAnchor, c.row && c.align == BaseElement::LEFT ? BaseElement::NO_PARENT_ANCHOR : c.anchors);
        EXPECT_FLOAT_EQ(c.row ? e->y : e->x, c.crossPosition);
    }
}

TEST_F(LayoutBoxTest, RemovalsAndLayout)
{
    LayoutBox* row = makeBox(true, 0, 10, 40);
    BaseElement* a = box(100, 20);
    BaseElement* b = box(50, 20);
    row->addChild(a);
    row->addChild(b);
    // b keeps the 110 it got behind a (100 + 10), although a is gone.
    row->removeChildWithIndex(0);
    EXPECT_FLOAT_EQ(b->x, 110) << "no relayout unless asked";
    row->relayoutOnRemove = true;
    row->addChildWithIndex(a, 0);
    row->removeChildWithIndex(0);
    EXPECT_FLOAT_EQ(b->x, 0);
    EXPECT_FLOAT_EQ(row->width, 50);
    // Emptying resets the running position but not the width, so the two are checked separately.
    row->removeAllChildren();
    EXPECT_FLOAT_EQ(row->width, 50) << "the size stays";
    BaseElement* c = box(30, 20);
    row->addChild(c);
    EXPECT_FLOAT_EQ(c->x, 0) << "the next child starts at 0";
    // A null child is ignored: the count stays at the one child already there.
    row->addChild(nullptr);
    EXPECT_EQ(row->childrenCount(), 1);
}

TEST_F(LayoutBoxTest, CreatesFromXml)
{
    struct XmlCase {
        const char* name;
        const char* xml;
        float gap, size;
        int32_t align;
    };
    const XmlCase cases[] = {
        {"all attributes", "<HBox offset='5' width='30' align='BOTTOM'/>", 5, 30, BaseElement::BOTTOM},
        {"missing offset and width", "<HBox align='TOP'/>", 0, 0, BaseElement::TOP},
    };
    for (const XmlCase& c : cases) {
        SCOPED_TRACE(c.name);
        XMLDocument* document = new XMLDocument();
        ASSERT_TRUE(document->parseData(ZData::createWithBytes(c.xml, static_cast<int32_t>(std::strlen(c.xml)))));
        HBox* origin = new HBox();
        origin->initWithAlign(0, 1, 2);
        // The origin serves as a factory: its own gap of 1 and size of 2 must not leak into the
        // result, where missing attributes give 0.
        HBox* made = origin->createFromXml(document->root);
        EXPECT_NE(made, origin);
        EXPECT_EQ(made->gap, c.gap);
        EXPECT_EQ(made->height, c.size) << "a row's width attribute is its height";
        EXPECT_EQ(made->align, c.align);
        EXPECT_EQ(origin->gap, 1.0f) << "the original is unchanged";
        VBox* columnOrigin = VBox::alloc();
        columnOrigin->initWithAlign(0, 0, 0);
        // The same HBox tag read through a VBox gives a VBox, so the receiver decides the type and
        // not the tag name. Here the width attribute really is the width.
        VBox* column = columnOrigin->createFromXml(document->root);
        EXPECT_EQ(std::string(column->className()), "VBox");
        EXPECT_EQ(column->width, c.size);
        origin->release();
        document->release();
    }
}

} // namespace
