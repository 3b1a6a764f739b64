#pragma once

#include "nxkit/core/ZObject.h"

#include <cstdint>
#include <string>

struct SoundSamples;

/// The loaded form of a sound or music resource: one platform buffer filled
/// from a ".caf" file of the bundle by the sound manager's backend. A file that
/// cannot be read or decoded, or no sound manager, leaves the buffer 0: playing
/// it is silent. Made by the resource creators, on any thread; one made to
/// decode on its first play fills its buffer on the main thread, when played.
class OALSound : public ZObject {
public:
    /// Autoreleased, initialised from the file at `path`.
    static OALSound* createWithFile(const std::string& path);

    /// Autoreleased; the file is decoded now for its checks and sizes, and again into the buffer at the first play.
    static OALSound* createDecodedOnPlay(const std::string& path);

    virtual OALSound* initWithFile(const std::string& path);
    OALSound* initDecodedOnPlay(const std::string& path);
    /// The buffer to play; a sound made to decode on its first play fills it from its file first (0 when that fails,
    /// logged once).
    uint32_t playableBuffer();
    /// Frees the channels that still hold the buffer, then the buffer.
    void dealloc() override;
    const char* className() const override { return "OALSound"; }

    /// 1 or 2; 0 when nothing was decoded.
    int32_t channels = 0;
    /// 8 or 16.
    int32_t bitsPerChannel = 0;
    /// Bytes of decoded samples.
    uint32_t dataSize = 0;
    /// Hz.
    int32_t sampleRate = 0;
    /// The backend's buffer name; 0: none.
    uint32_t buffer = 0;
    /// Set by the backend before each play.
    bool loop = false;

private:
    /// Reads and decodes the file and takes its sizes; false (logged) when it cannot.
    bool decodeFile(const std::string& path, SoundSamples& samples);

    /// The file to fill the buffer from at the first play; empty when there is none left to decode.
    std::string pendingPath;
};
