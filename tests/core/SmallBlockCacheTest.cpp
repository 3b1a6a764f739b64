#include "nxkit/core/SmallBlockCache.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace NX3;

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// Blocks of every size a class holds are whole and apart: filling each with its own byte leaves every other intact,
// through a round of releases and reuse.
TEST(SmallBlockCache, BlocksOfEverySizeAreWholeAndApart)
{
    const std::size_t sizes[] = {1, 15, 16, 17, 31, 32, 100, 112, 128, 129, 200, 255, 256, 257, 1000};
    for (int round = 0; round < 2; ++round) {
        std::vector<std::pair<unsigned char*, std::size_t>> blocks;
        for (int copy = 0; copy < 80; ++copy) {
            for (std::size_t size : sizes) {
                auto* block = static_cast<unsigned char*>(SmallBlockCache::allocate(size));
                std::memset(block, static_cast<int>(blocks.size() & 0xFF), size);
                blocks.emplace_back(block, size);
            }
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const auto [block, size] = blocks[i];
            for (std::size_t at = 0; at < size; ++at)
                ASSERT_EQ(block[at], static_cast<unsigned char>(i & 0xFF)) << "block " << i << " of " << size << " bytes";
        }
        for (const auto& [block, size] : blocks)
            SmallBlockCache::release(block, size);
    }
}

// A released block is what the next allocation of its size class gets, which is the point of the cache.
TEST(SmallBlockCache, AReleasedBlockServesTheNextOfItsClass)
{
    if (!SmallBlockCache::kKeepsBlocks)
        GTEST_SKIP() << "the address checker's build keeps no blocks";
    void* first = SmallBlockCache::allocate(100);
    SmallBlockCache::release(first, 100);
    void* again = SmallBlockCache::allocate(112);
    EXPECT_EQ(again, first);
    SmallBlockCache::release(again, 112);
}

// Blocks made on one thread and released on another, and blocks a thread still keeps when it ends, all go back:
// the heap in use returns to where it was.
TEST(SmallBlockCache, AThreadGivesBackWhatItKeptWhenItEnds)
{
    constexpr int kBlocks = 500;
    const size_t before = heapInUse();
    std::vector<void*> made;
    std::thread maker([&made] {
        for (int i = 0; i < kBlocks; ++i)
            made.push_back(SmallBlockCache::allocate(64 + (i % 8) * 16));
    });
    maker.join();
    std::thread releaser([&made] {
        for (int i = 0; i < kBlocks; ++i)
            SmallBlockCache::release(made[i], 64 + (i % 8) * 16);
    });
    releaser.join();
    made.clear();
    made.shrink_to_fit();
    // a thread's own bookkeeping may stay; the blocks' 500 × 64–176 bytes may not
    EXPECT_LT(heapInUse(), before + 4096);
}

} // namespace
