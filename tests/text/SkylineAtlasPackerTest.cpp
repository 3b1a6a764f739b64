#include "nxkit/text/SkylineAtlasPacker.h"

#include <gtest/gtest.h>

#include <vector>

using NX3::AtlasPlacement;
using NX3::AtlasRequest;
using NX3::SkylineAtlasPacker;
using NX3::SkylineNode;

namespace {

void expectNodes(const SkylineAtlasPacker& packer, const std::vector<SkylineNode>& expected)
{
    const auto& nodes = packer.getNodes();
    ASSERT_EQ(nodes.size(), expected.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nodes[i].x, expected[i].x);
        EXPECT_EQ(nodes[i].y, expected[i].y);
        EXPECT_EQ(nodes[i].width, expected[i].width);
    }
}

void expectPlacement(const AtlasPlacement& p, int32_t x, int32_t y, int32_t page)
{
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
    EXPECT_EQ(p.rotation, 0);
    EXPECT_EQ(p.page, page);
}

} // namespace

TEST(SkylineAtlasPacker, FirstRequestRaisesTheLeftOfTheSkyline)
{
    SkylineAtlasPacker packer(1024, 1024, true);
    expectPlacement(packer.insert({ 10, 12, 2 }), 0, 0, 0);
    expectNodes(packer, { { 0, 12, 10 }, { 10, 0, 1014 } });
}

TEST(SkylineAtlasPacker, AlignmentGapIsPartOfTheNewNode)
{
    SkylineAtlasPacker packer(1024, 1024, true);
    packer.insert({ 10, 12, 2 });
    expectPlacement(packer.insert({ 5, 5, 4 }), 12, 0, 0);
    expectNodes(packer, { { 0, 12, 10 }, { 10, 5, 7 }, { 17, 0, 1007 } });
}

TEST(SkylineAtlasPacker, EqualTopsPreferTheNarrowerNodeThenTheLeftMost)
{
    // skyline {0,0,4} {4,10,2} {6,0,2} {8,10,8}: both low nodes give the same top edge
    SkylineAtlasPacker packer(16, 32, false);
    packer.insert({ 16, 10, 1 });
    packer.reset(16, 32);
    packer.insert({ 4, 1, 1 }); // {0,1,4} {4,0,12}
    packer.insert({ 2, 10, 1 }); // at 4
    packer.insert({ 2, 1, 1 }); // at 6
    packer.insert({ 8, 10, 1 }); // at 8
    expectNodes(packer, { { 0, 1, 4 }, { 4, 10, 2 }, { 6, 1, 2 }, { 8, 10, 8 } });
    expectPlacement(packer.insert({ 2, 3, 1 }), 6, 1, 0);

    SkylineAtlasPacker even(16, 32, false);
    even.insert({ 4, 1, 1 });
    even.insert({ 4, 10, 1 });
    even.insert({ 4, 1, 1 });
    even.insert({ 4, 10, 1 });
    expectNodes(even, { { 0, 1, 4 }, { 4, 10, 4 }, { 8, 1, 4 }, { 12, 10, 4 } });
    expectPlacement(even.insert({ 3, 3, 1 }), 0, 1, 0);
}

TEST(SkylineAtlasPacker, RequestSizesAtTheEdges)
{
    struct Case {
        const char* name;
        AtlasRequest request;
        int32_t page;
    };
    const Case cases[] = {
        { "exactly the page", { 64, 64, 1 }, 0 },
        { "one pixel too wide", { 65, 1, 1 }, -1 },
        { "one pixel too tall", { 1, 65, 1 }, -1 },
        { "zero width", { 0, 5, 1 }, -1 },
        { "zero alignment", { 5, 5, 0 }, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkylineAtlasPacker packer(64, 64, true);
        EXPECT_EQ(packer.insert(c.request).page, c.page);
        EXPECT_EQ(packer.getPage(), 0);
    }
}

TEST(SkylineAtlasPacker, FullPageOpensTheNextOrFails)
{
    SkylineAtlasPacker multi(64, 64, true);
    expectPlacement(multi.insert({ 64, 60, 1 }), 0, 0, 0);
    expectPlacement(multi.insert({ 8, 8, 1 }), 0, 0, 1);
    expectNodes(multi, { { 0, 8, 8 }, { 8, 0, 56 } });

    SkylineAtlasPacker single(64, 64, false);
    single.insert({ 64, 60, 1 });
    EXPECT_EQ(single.insert({ 8, 8, 1 }).page, -1);
    EXPECT_EQ(single.insert({ 8, 4, 1 }).page, 0);

    multi.reset(32, 32);
    expectPlacement(multi.insert({ 8, 8, 1 }), 0, 0, 0);
}

TEST(SkylineAtlasPacker, NodesOfEqualHeightMerge)
{
    SkylineAtlasPacker packer(64, 64, false);
    packer.insert({ 10, 12, 1 }); // {0,12,10} {10,0,54}
    packer.insert({ 54, 5, 1 }); // {0,12,10} {10,5,54}
    packer.insert({ 54, 7, 1 }); // lifts the right part to 12 as well
    expectNodes(packer, { { 0, 12, 64 } });
}

TEST(SkylineAtlasPacker, WideRequestShrinksAndRemovesCoveredNodes)
{
    SkylineAtlasPacker packer(16, 64, false);
    packer.insert({ 4, 3, 1 });
    packer.insert({ 4, 2, 1 });
    packer.insert({ 4, 1, 1 }); // {0,3,4} {4,2,4} {8,1,4} {12,0,4}
    expectPlacement(packer.insert({ 10, 2, 1 }), 4, 2, 0);
    expectNodes(packer, { { 0, 3, 4 }, { 4, 4, 10 }, { 14, 0, 2 } });
}

TEST(SkylineAtlasPacker, FactoryMakesMultiPagePackersOf1024)
{
    auto packer = NX3::SkylineAtlasPackerFactory().create();
    EXPECT_EQ(packer->getWidth(), 1024u);
    EXPECT_EQ(packer->getHeight(), 1024u);
    packer->insert({ 1024, 1024, 1 });
    EXPECT_EQ(packer->insert({ 1, 1, 1 }).page, 1);
}
