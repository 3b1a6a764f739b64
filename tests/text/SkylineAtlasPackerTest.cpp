/*
 * Checks a packer that places rectangles on atlas pages by tracking a skyline, the list of top
 * edges from left to right. Small hand-worked cases pin down alignment gaps, tie-breaking, page
 * changes and the merging and trimming of nodes. A plain second implementation, ReferencePacker,
 * then receives the same random requests as the real packer, and both placements and skylines must
 * agree after each insert. Since each placement depends on the skyline left by earlier ones, the
 * order of inserts matters throughout.
 */
#include "nxkit/text/SkylineAtlasPacker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

using NX3::AtlasPlacement;
using NX3::AtlasRequest;
using NX3::SkylineAtlasPacker;
using NX3::SkylineNode;

namespace {

void expectNodes(const SkylineAtlasPacker& packer, const std::vector<SkylineNode>& expected)
{
    const auto& nodes = packer.getNodes();
    // The assertion leaves this helper on a size mismatch, so the loop never indexes past the end
    // of expected; the calling test still carries on.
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

/// The packing steps written out plainly, one division per gap and a full merge after every
/// insert: the fast packer must place every request exactly where this one does.
class ReferencePacker {
public:
    ReferencePacker(int32_t width, int32_t height, bool multiPage)
        : nodes { SkylineNode { 0, 0, width } }
        , width(width)
        , height(height)
        , multiPage(multiPage)
    {
    }

    // Tries each node as the left edge, keeps the best one and raises the skyline there. The
    // returned x includes the alignment gap, while the new node starts at the old node's x, so the
    // gap is used up too.
    AtlasPlacement insert(const AtlasRequest& r)
    {
        if (r.width < 1 || r.height < 1 || r.alignment < 1 || r.width > width || r.height > height) {
            return {};
        }
        // An index equal to the node count means that no node has fitted yet.
        size_t best = nodes.size();
        int32_t bestX = 0;
        int32_t bestY = 0;
        int32_t bestTop = std::numeric_limits<int32_t>::max();
        int32_t bestWidth = std::numeric_limits<int32_t>::max();
        for (size_t i = 0; i < nodes.size(); ++i) {
            const int32_t y = fit(i, r);
            if (y == -1) {
                continue;
            }
            const int32_t top = y + r.height;
            // The lowest top edge wins, then the narrower node. Both comparisons are strict, so on
            // a full tie the node found first, the leftmost, is kept.
            if (top < bestTop || (top == bestTop && nodes[i].width < bestWidth)) {
                best = i;
                bestX = nodes[i].x + gap(nodes[i].x, r);
                bestY = y;
                bestTop = top;
                bestWidth = nodes[i].width;
            }
        }
        if (best < nodes.size()) {
            place(best, bestY, r);
            return { bestX, bestY, 0, page };
        }
        if (!multiPage) {
            return {};
        }
        // On the new page the single node sits at 0, 0 and needs no gap, and the size was checked
        // on entry, so the nested call finds a place and the recursion stops after one level.
        ++page;
        nodes.assign(1, SkylineNode { 0, 0, width });
        return insert(r);
    }

    // Runs from left to right without holes: each node starts where the one before it ends, and
    // the widths add up to the page width.
    std::vector<SkylineNode> nodes;

private:
    // Distance from v up to the next multiple of the alignment. For v = 10 and alignment 4 it is
    // (4 - 2) % 4 = 2; for v = 12 the outer remainder turns 4 into 0.
    static int32_t gap(int32_t v, const AtlasRequest& r) { return (r.alignment - v % r.alignment) % r.alignment; }

    // Returns the lowest aligned y at which the request can rest with its left edge on node i, or
    // -1 if it would leave the page.
    int32_t fit(size_t i, const AtlasRequest& r) const
    {
        const int32_t needed = gap(nodes[i].x, r) + r.width;
        if (nodes[i].x + needed > width) {
            return -1;
        }
        int32_t y = nodes[i].y + gap(nodes[i].y, r);
        int32_t remaining = needed;
        // The request rests on the highest node beneath it, so each node it spans can lift y.
        // Every candidate height is rounded up first, which keeps the maximum aligned as well.
        for (size_t j = i; j < nodes.size() && remaining > 0; ++j) {
            y = std::max(y, nodes[j].y + gap(nodes[j].y, r));
            if (y + r.height > height) {
                return -1;
            }
            remaining -= nodes[j].width;
        }
        return y;
    }

    // Inserts the new top edge before the node it starts on, then trims or removes what it covers
    // and merges neighbours of equal height.
    void place(size_t best, int32_t y, const AtlasRequest& r)
    {
        const SkylineNode added { nodes[best].x, y + r.height, gap(nodes[best].x, r) + r.width };
        nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(best), added);
        const int32_t right = added.x + added.width;
        size_t i = best + 1;
        while (i < nodes.size() && nodes[i].x < right) {
            const int32_t overlap = right - nodes[i].x;
            nodes[i].x += overlap;
            nodes[i].width -= overlap;
            // A node that keeps some width reaches past the new right edge, so nothing further
            // right is covered. A width of zero or less means it is fully covered and goes.
            if (nodes[i].width > 0) {
                break;
            }
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i));
        }
        i = 0;
        while (i + 1 < nodes.size()) {
            if (nodes[i].y == nodes[i + 1].y) {
                // The index stays put after a merge, because the widened node may also be level
                // with its next neighbour.
                nodes[i].width += nodes[i + 1].width;
                nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i + 1));
            } else {
                ++i;
            }
        }
    }

    int32_t width;
    int32_t height;
    bool multiPage;
    int32_t page = 0;
};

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
    // At x = 10 the gap to the next multiple of 4 is 2, so the request lands at 12 and its node
    // covers 2 + 5 = 7 from x = 10.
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
    // The nodes at 0 and 6 both give a top of 1 + 3 = 4; the one at 6 is 2 wide against 4 and
    // wins.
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
        const char* name = nullptr;
        AtlasRequest request;
        int32_t page = 0;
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
        // A request refused for its own size must not open a new page, even though this packer may
        // use several.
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
    // 60 + 8 is past the height of 64 and no second page is allowed. The refusal must leave the
    // skyline usable, since a height of 4 still fits exactly.
    EXPECT_EQ(single.insert({ 8, 8, 1 }).page, -1);
    EXPECT_EQ(single.insert({ 8, 4, 1 }).page, 0);

    // reset has to bring back page 0 as well as an empty skyline of the new size.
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
    // Starting at 4 the request spans three nodes and rests on the highest, 2, for a top of 4;
    // starting at 0 would give 5. Its right edge is 14, so the nodes at 4 and 8 vanish and the one
    // at 12 keeps its last 2 units.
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

TEST(SkylineAtlasPacker, PlacesEveryRequestWhereThePlainStepsDo)
{
    // The fixed seed repeats the same engine output on each run, so a failing sequence can be
    // found again by its number.
    std::mt19937 random(19);
    auto between = [&random](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    const int32_t sides[] = { 16, 61, 64, 200, 256 };
    for (int sequence = 0; sequence < 3000; ++sequence) {
        const int32_t w = sides[between(0, 4)];
        const int32_t h = sides[between(0, 4)];
        const bool multiPage = sequence % 3 != 0;
        // small glyphs, now and then one near the page size or past it
        const int32_t largest = between(0, 9) == 0 ? std::max(w, h) + 2 : std::max(4, std::min(w, h) / 3);
        SCOPED_TRACE(testing::Message() << "sequence " << sequence << ", page " << w << "x" << h);
        SkylineAtlasPacker packer(static_cast<size_t>(w), static_cast<size_t>(h), multiPage);
        ReferencePacker reference(w, h, multiPage);
        const int count = between(1, 120);
        for (int k = 0; k < count; ++k) {
            // Sizes start at 0 so that refused requests are mixed in. Braced initialisers are
            // evaluated left to right, which fixes the order of the random draws.
            const AtlasRequest request { between(0, largest), between(0, largest), between(1, 8) };
            const AtlasPlacement got = packer.insert(request);
            const AtlasPlacement want = reference.insert(request);
            ASSERT_EQ(got.page, want.page) << "request " << k;
            ASSERT_EQ(got.x, want.x) << "request " << k;
            ASSERT_EQ(got.y, want.y) << "request " << k;
            ASSERT_EQ(got.rotation, 0);
            const auto& nodes = packer.getNodes();
            // Comparing the skylines too reports a difference at the insert that caused it, not at
            // some later placement.
            ASSERT_EQ(nodes.size(), reference.nodes.size()) << "request " << k;
            for (size_t i = 0; i < nodes.size(); ++i) {
                const SkylineNode& a = nodes[i];
                const SkylineNode& b = reference.nodes[i];
                ASSERT_TRUE(a.x == b.x && a.y == b.y && a.width == b.width) << "request " << k << ", node " << i;
            }
        }
    }
}
