/*
 * Parses a CAF container, checks its channel count and sample rate, then converts the payload by
 * format into samples in the host's byte order. Each refusal goes through one helper that logs the
 * reason and returns false. The result is built in a local and moved out at the end, so a failed
 * call leaves the caller's samples reset, not half filled.
 */
#include "nxkit/app/SoundFile.h"

#include "nxkit/app/CafReader.h"
#include "nxkit/app/Ima4Decoder.h"
#include "nxkit/core/Log.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace {

/// Above any rate a sound file of this product uses; keeps the integer rate sane.
constexpr double kMaxSampleRate = 384000.0;

bool refuse(const char* name, const std::string& why)
{
    NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Sound, "%1: sound format refused (%2)", name, why);
    return false;
}

std::string fourCharacters(uint32_t code)
{
    // Highest byte first, so 0x6C70636D reads "lpcm"; unprintable bytes become '?' to keep the log
    // line readable.
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((code >> shift) & 0xFF);
        text += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return text;
}

bool hostIsLittleEndian()
{
    const uint16_t probe = 1;
    uint8_t first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

bool decodeLinearPcm(const CafAudio& caf, const char* name, SoundSamples& out)
{
    if (caf.formatFlags & Caf::kFlagIsFloat)
        return refuse(name, "floating-point samples");
    if (caf.bitsPerChannel != 8 && caf.bitsPerChannel != 16)
        return refuse(name, std::to_string(caf.bitsPerChannel) + "-bit samples");
    // One to four bytes, never zero, because the caller has limited the channels to 1 or 2 and the
    // bits are checked above. A trailing partial frame is dropped: 1003 bytes of 16-bit stereo
    // keep 1000.
    const size_t frameBytes = size_t(caf.channelsPerFrame) * caf.bitsPerChannel / 8;
    const size_t size = caf.dataSize - caf.dataSize % frameBytes;
    out.bytes.assign(caf.data, caf.data + size);
    // Flipping the top bit shifts the range by 128: 0x80 (-128) becomes 0, silence 0 becomes 128
    // and 0x7F becomes 255.
    if (caf.bitsPerChannel == 8) {
        // CAF keeps 8-bit samples signed; players take them unsigned
        for (uint8_t& b : out.bytes)
            b ^= 0x80;
    } else if (bool(caf.formatFlags & Caf::kFlagIsLittleEndian) != hostIsLittleEndian()) {
        for (size_t i = 0; i + 1 < size; i += 2)
            std::swap(out.bytes[i], out.bytes[i + 1]);
    }
    out.bitsPerChannel = int32_t(caf.bitsPerChannel);
    return true;
}

void decodeIma4Samples(const CafAudio& caf, SoundSamples& out)
{
    const std::vector<int16_t> samples = decodeIma4(caf.data, caf.dataSize, caf.packetCount, int32_t(caf.channelsPerFrame));
    out.bitsPerChannel = 16;
    // No decoded samples still counts as success, with an empty byte buffer marked as 16-bit.
    if (samples.empty())
        return;
    out.bytes.resize(samples.size() * sizeof(int16_t));
    std::memcpy(out.bytes.data(), samples.data(), out.bytes.size());
}

} // namespace

bool decodeSoundFile(const uint8_t* bytes, size_t size, const char* name, SoundSamples& out)
{
    out = SoundSamples();
    CafAudio caf;
    if (!readCaf(bytes, size, name, caf))
        return false;
    if (caf.channelsPerFrame != 1 && caf.channelsPerFrame != 2)
        return refuse(name, std::to_string(caf.channelsPerFrame) + " channels");
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // bounds also make the cast to int32_t below well defined.
    if (!(caf.sampleRate >= 1.0 && caf.sampleRate <= kMaxSampleRate))
        return refuse(name, "sample rate out of range");
    SoundSamples decoded;
    decoded.channels = int32_t(caf.channelsPerFrame);
    decoded.sampleRate = int32_t(std::trunc(caf.sampleRate));
    if (caf.formatId == Caf::kFormatLinearPcm) {
        if (!decodeLinearPcm(caf, name, decoded))
            return false;
    } else if (caf.formatId == Caf::kFormatIma4) {
        decodeIma4Samples(caf, decoded);
    } else {
        return refuse(name, "format '" + fourCharacters(caf.formatId) + "'");
    }
    out = std::move(decoded);
    return true;
}
