#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace NX3 {

/// A source of bytes. Readers take one held by a shared pointer and do not
/// care where the bytes come from.
class IInputStream {
public:
    virtual ~IInputStream() = default;

    /// A name for messages.
    virtual std::string getName() const = 0;
    virtual bool isEndOfStream() = 0;
    /// How many bytes a read can deliver now.
    virtual uint64_t getAvailableBytes() = 0;
    /// Copies up to size bytes into buffer and returns the count.
    virtual uint64_t read(void* buffer, uint64_t size) = 0;
    virtual void close() = 0;
    /// Shares ownership with the pointers that hold this stream; empty when it
    /// is not held by one.
    virtual std::shared_ptr<IInputStream> getSharedInputStream() = 0;
};

/// An input stream with a position that can be moved.
class IRandomAccessInputStream : public IInputStream {
public:
    virtual uint64_t getPosition() = 0;
    /// Absolute offset from the start.
    virtual bool seek(uint64_t offset) = 0;
    virtual uint64_t getSize() = 0;
};

} // namespace NX3
