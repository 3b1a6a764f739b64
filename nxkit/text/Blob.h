#pragma once

#include <cstdint>
#include <vector>

namespace NX3 {

/// A block of bytes that can be handed to the GPU.
class IBlob {
public:
    virtual ~IBlob() = default;
    virtual const uint8_t* getBytes() const = 0;
    virtual uint64_t getByteSize() const = 0;
};

/// A blob of elements of type T.
template <class T>
class ITypedBlob : public IBlob { };

/// A blob that owns a vector of T; made as a shared pointer.
template <class T>
class Blob : public ITypedBlob<T> {
public:
    const uint8_t* getBytes() const override { return reinterpret_cast<const uint8_t*>(data.data()); }
    uint64_t getByteSize() const override { return data.size() * sizeof(T); }

    std::vector<T> data;
};

} // namespace NX3
