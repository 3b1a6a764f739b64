#pragma once

#include "nxkit/platform/ios/SoundOutput.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

/// A sound output nobody hears: OpenAL Soft's loopback device, which mixes only when asked. Each `render` mixes the
/// next stretch of time and appends it to a WAV file (16-bit stereo, 48 kHz), so the recording follows whoever calls
/// it (a headless run's frames) and not the wall clock: frame N lies at N/60 s whatever the machine's load. Main
/// thread only.
class LoopbackSoundRecorder : public SoundOutput {
public:
    static constexpr ALCint kFrequency = 48000;
    static constexpr int kChannels = 2;

    /// Creates (or empties) the file; one log line when it cannot.
    explicit LoopbackSoundRecorder(std::string path);
    ~LoopbackSoundRecorder() override;
    LoopbackSoundRecorder(const LoopbackSoundRecorder&) = delete;
    LoopbackSoundRecorder& operator=(const LoopbackSoundRecorder&) = delete;

    /// The loopback device; null, with a log line, when OpenAL Soft lacks it or the format.
    ALCdevice* openDevice() override;
    const ALCint* contextAttributes() const override;
    void closeDevice(ALCdevice* device) override;

    /// Appends the mix of the next `seconds` (silence while no device is open, so the time line holds). The file
    /// is complete after each call.
    void render(double seconds);
    /// Sample frames written so far.
    uint64_t recordedFrames() const { return frames; }

private:
    void writeHeader();

    std::string path;
    std::FILE* file = nullptr;
    ALCdevice* device = nullptr;
    /// Seconds asked for so far: the frames written are this many seconds, rounded, so no rounding piles up.
    double seconds = 0.0;
    uint64_t frames = 0;
    std::vector<int16_t> samples;
};
