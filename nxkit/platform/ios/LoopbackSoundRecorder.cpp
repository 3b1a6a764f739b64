/*
 * Turns requested stretches of time into PCM samples and keeps a WAV file on disk in step with
 * them. The constructor opens the file and `render` does the rest: it adds up the time, works out
 * how many frames are due, mixes them or leaves silence, appends them and rewrites the header.
 * Without an open file `render` does nothing, while a missing device only means zeros are written.
 */
#include "nxkit/platform/ios/LoopbackSoundRecorder.h"

#include "nxkit/core/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Two channels of two bytes make 4 bytes, so the limit below is 1073741814 frames, about 6.2 hours
// at 48 kHz.
constexpr int kBytesPerFrame = LoopbackSoundRecorder::kChannels * 2;
/// A WAV file counts its bytes in 32 bits: what lies past that is not written.
constexpr uint64_t kMaxFrames = (0xFFFFFFFFull - 36) / kBytesPerFrame;

const ALCint kAttributes[] = {ALC_FREQUENCY, LoopbackSoundRecorder::kFrequency, ALC_FORMAT_CHANNELS_SOFT,
    ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, 0};

void put32(uint8_t* at, uint32_t value)
{
    // Lowest byte first, as WAV wants it: 48000 (0xBB80) becomes 80 BB 00 00.
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

LoopbackSoundRecorder::LoopbackSoundRecorder(std::string path)
    : path(std::move(path))
{
    // `this->path` matters here: the parameter of the same name has already been moved from.
    file = std::fopen(this->path.c_str(), "wb");
    if (!file) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Sound, "Cannot write the sound recording %1", this->path);
        return;
    }
    writeHeader();
}

LoopbackSoundRecorder::~LoopbackSoundRecorder()
{
    if (file)
        std::fclose(file);
}

ALCdevice* LoopbackSoundRecorder::openDevice()
{
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_TRUE)
        device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (device && alcIsRenderFormatSupportedSOFT(device, kFrequency, ALC_STEREO_SOFT, ALC_SHORT_SOFT) != ALC_TRUE) {
        alcCloseDevice(device);
        device = nullptr;
    }
    if (!device)
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Sound, "No loopback sound device: the recording stays silent");
    return device;
}

const ALCint* LoopbackSoundRecorder::contextAttributes() const
{
    return kAttributes;
}

void LoopbackSoundRecorder::closeDevice(ALCdevice* closed)
{
    // Forgetting the device lets later `render` calls write silence instead of mixing from a
    // closed one.
    if (closed == device)
        device = nullptr;
    alcCloseDevice(closed);
}

void LoopbackSoundRecorder::render(double more)
{
    // Written as a negation so that NaN is turned away too; it would otherwise stick in `seconds`.
    if (!file || !(more > 0.0))
        return;
    seconds += more;
    // Rounds the running total, not the step: with steps of 1/144 s the totals are 333, 667 and
    // 1000 frames, so the calls write 333, 334 and 333.
    const auto due = std::min(static_cast<uint64_t>(std::llround(seconds * kFrequency)), kMaxFrames);
    if (due <= frames)
        return;
    const auto count = static_cast<ALCsizei>(due - frames);
    samples.assign(static_cast<size_t>(count) * kChannels, 0);
    if (device)
        alcRenderSamplesSOFT(device, samples.data(), count);
    // `writeHeader` leaves the position just behind the header, so appending has to seek first.
    std::fseek(file, 0, SEEK_END);
    std::fwrite(samples.data(), kBytesPerFrame, static_cast<size_t>(count), file);
    // Must come before `writeHeader`, which computes its sizes from `frames`.
    frames = due;
    writeHeader();
}

void LoopbackSoundRecorder::writeHeader()
{
    const auto dataBytes = static_cast<uint32_t>(frames * kBytesPerFrame);
    uint8_t header[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0,
        kChannels, 0};
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36: after 800 frames it is 36
    // + 3200 = 3236.
    put32(header + 4, 36 + dataBytes);
    put32(header + 24, kFrequency);
    put32(header + 28, kFrequency * kBytesPerFrame);
    header[32] = kBytesPerFrame;
    header[34] = 16;
    std::memcpy(header + 36, "data", 4);
    put32(header + 40, dataBytes);
    std::fseek(file, 0, SEEK_SET);
    std::fwrite(header, 1, sizeof header, file);
    std::fflush(file);
}
