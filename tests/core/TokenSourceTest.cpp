#include "nxkit/core/TokenSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class TokenSourceTest : public testing::Test {
protected:
    TokenSourceTest()
    {
        source->setListener([this](int64_t count) { counts.push_back(count); });
    }
    std::unique_ptr<NX3::TokenSource> source = std::make_unique<NX3::TokenSource>();
    std::vector<int64_t> counts;
};

TEST_F(TokenSourceTest, CountsHeldTokensAndTellsTheListener)
{
    EXPECT_FALSE(source->isActive());
    NX3::Token first = source->acquire();
    NX3::Token second = source->acquire();
    second.release();
    EXPECT_TRUE(source->isActive());
    EXPECT_EQ((std::vector<int64_t> { 1, 2, 1 }), counts);
    first.release();
    EXPECT_FALSE(source->isActive());
    EXPECT_EQ((std::vector<int64_t> { 1, 2, 1, 0 }), counts);
}

TEST_F(TokenSourceTest, ReleasingTwiceCountsOnce)
{
    NX3::Token keep = source->acquire();
    NX3::Token token = source->acquire();
    token.release();
    token.release();
    EXPECT_EQ((std::vector<int64_t> { 1, 2, 1 }), counts);
    EXPECT_TRUE(source->isActive());
}

TEST_F(TokenSourceTest, DestroyedTokenReleases)
{
    {
        NX3::Token token = source->acquire();
        EXPECT_TRUE(source->isActive());
    }
    EXPECT_FALSE(source->isActive());
    EXPECT_EQ((std::vector<int64_t> { 1, 0 }), counts);
}

TEST_F(TokenSourceTest, MovedTokenIsReleasedOnceByItsNewOwner)
{
    NX3::Token token = source->acquire();
    NX3::Token moved = std::move(token);
    token.release();
    EXPECT_TRUE(source->isActive());
    NX3::Token other = source->acquire();
    other = std::move(moved); // releases what `other` held
    EXPECT_EQ((std::vector<int64_t> { 1, 2, 1 }), counts);
    other.release();
    EXPECT_EQ((std::vector<int64_t> { 1, 2, 1, 0 }), counts);
}

TEST_F(TokenSourceTest, TokenOutlivingItsSourceDoesNothing)
{
    NX3::Token token = source->acquire();
    source.reset();
    token.release();
    EXPECT_EQ((std::vector<int64_t> { 1 }), counts);
}

TEST(TokenSource, WorksWithoutAListener)
{
    NX3::TokenSource source;
    NX3::Token token = source.acquire();
    EXPECT_TRUE(source.isActive());
    token.release();
    EXPECT_FALSE(source.isActive());
    NX3::Token never;
    never.release();
}

} // namespace
