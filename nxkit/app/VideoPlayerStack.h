#pragma once

namespace NX {

/// The video channel's objects the application keeps for the product (its
/// player manager over the cache storage); the framework only holds it.
class VideoPlayerStack {
public:
    virtual ~VideoPlayerStack() = default;
};

} // namespace NX
