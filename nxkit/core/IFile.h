#pragma once

#include "nxkit/core/FileSystemLocation.h"
#include "nxkit/core/IInputStream.h"
#include "nxkit/core/IOutputStream.h"

namespace NX3 {

/// An open file of the file system service: a random-access stream on both
/// sides, which tells how it was opened and where it lives.
class IFile : public IRandomAccessInputStream, public IRandomAccessOutputStream {
public:
    // One implementation serves both sides.
    std::string getName() const override = 0;
    void close() override = 0;
    uint64_t getPosition() override = 0;
    bool seek(uint64_t offset) override = 0;
    uint64_t getSize() override = 0;

    virtual bool isReadable() = 0;
    virtual bool isWritable() = 0;
    virtual FileSystemLocation getLocation() = 0;
};

} // namespace NX3
