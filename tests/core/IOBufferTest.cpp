/*
 * Checks a byte buffer that is written at one end and read at the other: data crossing a chunk
 * border, the end of the stream, and a writer and a reader on separate threads. The end is reached
 * only after close() and once all bytes are read; an empty open buffer just returns zero bytes.
 */
#include "nxkit/core/IOBuffer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using NX3::IOBuffer;

namespace {
// The second term keeps the bytes from repeating every 256 positions: byte 0 is 0, but byte 256 is
// 1792 + 1, which is 1 modulo 256. A swapped or repeated block would therefore show.
std::vector<uint8_t> pattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}
} // namespace

TEST(IOBuffer, ChunksAreFreedAsTheyAreRead)
{
    IOBuffer buffer;
    const auto bytes = pattern(5000);
    ASSERT_TRUE(buffer.write(bytes.data(), bytes.size()));
    EXPECT_EQ(5000u, buffer.getAvailableBytes());

    std::vector<uint8_t> out(5000);
    EXPECT_EQ(4096u, buffer.read(out.data(), 4096));
    EXPECT_EQ(904u, buffer.getAvailableBytes());
    // Asks for more than is left and gets only the remaining 5000 - 4096 = 904 bytes.
    EXPECT_EQ(904u, buffer.read(out.data() + 4096, 5000));
    EXPECT_EQ(0u, buffer.getAvailableBytes());
    EXPECT_EQ(bytes, out);

    // the drained tail chunk is gone; a new write starts a fresh one
    ASSERT_TRUE(buffer.write("xy", 2));
    char tail[2];
    EXPECT_EQ(2u, buffer.read(tail, 2));
    // The array has no terminating zero, so the length is passed along.
    EXPECT_EQ("xy", std::string(tail, 2));
}

TEST(IOBuffer, EndOfStreamOnlyWhenClosedAndDrained)
{
    IOBuffer buffer;
    char out[4];
    EXPECT_FALSE(buffer.isEndOfStream());
    // Reading an open, empty buffer returns at once with zero, which is not the end of the stream.
    EXPECT_EQ(0u, buffer.read(out, 4));
    ASSERT_TRUE(buffer.write("abc", 3));
    buffer.close();
    // Closing refuses new data but keeps the three bytes already written readable.
    EXPECT_FALSE(buffer.write("d", 1));
    EXPECT_FALSE(buffer.isEndOfStream());
    EXPECT_EQ(3u, buffer.read(out, 4));
    EXPECT_TRUE(buffer.isEndOfStream());
}

TEST(IOBuffer, NeverHandsOutSharedPointers)
{
    IOBuffer buffer;
    EXPECT_EQ(nullptr, buffer.getSharedInputStream());
    EXPECT_EQ(nullptr, buffer.getSharedOutputStream());
    EXPECT_EQ("IOBuffer", buffer.getName());
}

TEST(IOBuffer, WriterAndReaderOnTwoThreadsKeepOrder)
{
    IOBuffer buffer;
    const auto bytes = pattern(200000);
    std::thread writer([&] {
        // The block sizes of writer and reader differ, so reads cut across writes. 257 full blocks
        // make 199689 bytes, and the last write carries the other 311.
        for (size_t offset = 0; offset < bytes.size(); offset += 777)
            buffer.write(bytes.data() + offset, std::min<size_t>(777, bytes.size() - offset));
        buffer.close();
    });
    std::vector<uint8_t> received;
    uint8_t block[1000];
    while (!buffer.isEndOfStream()) {
        // May be zero when the reader is ahead of the writer; the insert then adds nothing and the
        // loop tries again.
        const uint64_t count = buffer.read(block, sizeof(block));
        received.insert(received.end(), block, block + count);
    }
    writer.join();
    EXPECT_EQ(bytes, received);
}
