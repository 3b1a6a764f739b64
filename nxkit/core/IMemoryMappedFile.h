#pragma once

#include "nxkit/core/FileSystemLocation.h"

#include <cstdint>
#include <string>

namespace NX3 {

/// A whole file as one block of memory. Not synchronised.
class IMemoryMappedFile {
public:
    virtual ~IMemoryMappedFile() = default;

    virtual bool isReadable() = 0;
    virtual bool isWritable() = 0;
    virtual FileSystemLocation getLocation() = 0;
    virtual std::string getPath() = 0;
    virtual void close() = 0;
    /// Null, logged, when the file is not open.
    virtual const uint8_t* getData() = 0;
    virtual uint8_t* getMutableData() = 0;
    virtual uint64_t getSize() = 0;
    virtual bool resize(uint64_t newSize) = 0;
};

} // namespace NX3
