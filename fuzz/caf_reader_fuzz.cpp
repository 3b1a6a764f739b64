// Sound file bytes through the CAF reader and the IMA4 decoder: nothing may
// crash, read outside the input or decode more than the bytes hold.
#include "nxkit/app/Ima4Decoder.h"
#include "nxkit/app/SoundFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SoundSamples samples;
    if (decodeSoundFile(data, size, "fuzz.caf", samples)) {
        const size_t frameBytes = size_t(samples.channels) * size_t(samples.bitsPerChannel) / 8;
        if (frameBytes == 0 || samples.bytes.size() % frameBytes != 0)
            std::abort();
    }
    // the raw decoder with a claimed packet count taken from the first bytes
    if (size >= 9) {
        int64_t claimed = 0;
        std::memcpy(&claimed, data, sizeof claimed);
        const int32_t channels = 1 + (data[8] & 1);
        const std::vector<int16_t> decoded = decodeIma4(data + 9, size - 9, claimed, channels);
        if (decoded.size() / kIma4BlockSamples > (size - 9) / kIma4BlockBytes)
            std::abort();
    }
    return 0;
}
