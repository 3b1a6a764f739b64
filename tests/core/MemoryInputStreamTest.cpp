#include "nxkit/core/MemoryInputStream.h"

#include <gtest/gtest.h>

using NX3::MemoryInputStream;

TEST(MemoryInputStream, ReadsSeeksAndReportsEnd)
{
    const char bytes[] = "0123456789";
    auto stream = std::make_shared<MemoryInputStream>(bytes, 10);
    char out[8] = {};
    EXPECT_EQ(4u, stream->read(out, 4));
    EXPECT_EQ("0123", std::string(out, 4));
    EXPECT_EQ(4u, stream->getPosition());
    EXPECT_EQ(6u, stream->getAvailableBytes());
    EXPECT_FALSE(stream->isEndOfStream());
    EXPECT_EQ(6u, stream->read(out, 8));
    EXPECT_EQ("456789", std::string(out, 6));
    EXPECT_EQ(0u, stream->read(out, 8));

    EXPECT_TRUE(stream->seek(10));
    EXPECT_TRUE(stream->isEndOfStream());
    EXPECT_FALSE(stream->seek(11));
    EXPECT_EQ(10u, stream->getPosition());
    EXPECT_EQ(10u, stream->getSize());
}

TEST(MemoryInputStream, KeepsItsOwnCopy)
{
    std::string bytes = "abc";
    MemoryInputStream stream(bytes.data(), bytes.size());
    bytes = "xyz";
    char out[3];
    ASSERT_EQ(3u, stream.read(out, 3));
    EXPECT_EQ("abc", std::string(out, 3));
}

TEST(MemoryInputStream, EmptyStreamIsAtEnd)
{
    MemoryInputStream stream(nullptr, 0);
    EXPECT_TRUE(stream.isEndOfStream());
    EXPECT_EQ(0u, stream.getSize());
    EXPECT_TRUE(stream.seek(0));
}

TEST(MemoryInputStream, CloseHidesTheBytesButKeepsTheName)
{
    const char bytes[] = "0123456789";
    MemoryInputStream stream(bytes, 10);
    stream.seek(5);
    stream.close();
    char out[4];
    EXPECT_EQ(0u, stream.getSize());
    EXPECT_EQ(0u, stream.getPosition());
    EXPECT_EQ(0u, stream.read(out, 4));
    EXPECT_FALSE(stream.seek(0));
    EXPECT_TRUE(stream.isEndOfStream());
    EXPECT_EQ("MemoryInputStream", stream.getName());
}

TEST(MemoryInputStream, SharedPointerOnlyWhenHeldByOne)
{
    auto held = std::make_shared<MemoryInputStream>("a", 1);
    EXPECT_EQ(held.get(), held->getSharedInputStream().get());
    MemoryInputStream onStack("a", 1);
    EXPECT_EQ(nullptr, onStack.getSharedInputStream());
}
