#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace NX3 {

/// A sink of bytes.
class IOutputStream {
public:
    virtual ~IOutputStream() = default;

    /// A name for messages.
    virtual std::string getName() const = 0;
    /// True when all size bytes were taken.
    virtual bool write(const void* data, uint64_t size) = 0;
    virtual void close() = 0;
    /// Shares ownership with the pointers that hold this stream; empty when it
    /// is not held by one.
    virtual std::shared_ptr<IOutputStream> getSharedOutputStream() = 0;
};

/// An output stream with a position that can be moved.
class IRandomAccessOutputStream : public IOutputStream {
public:
    virtual uint64_t getPosition() = 0;
    /// Absolute offset from the start.
    virtual bool seek(uint64_t offset) = 0;
    virtual uint64_t getSize() = 0;
};

} // namespace NX3
