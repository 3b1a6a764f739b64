/*
 * Walks the chunks of a CAF file held in memory and records the audio format and where the audio
 * bytes lie, copying none of them. `readCaf` insists on 'desc' first, then moves `at` past one
 * chunk after another. Damage before the audio fails the read, while damage after it just ends the
 * walk. The small big-endian readers check no bounds, so `readCaf` compares sizes before it calls
 * them.
 */
#include "nxkit/app/CafReader.h"

#include "nxkit/core/Log.h"

#include <cstring>
#include <string>

namespace {

constexpr uint32_t kFileType = 0x63616666; // 'caff'
constexpr uint32_t kDescChunk = 0x64657363; // 'desc'
constexpr uint32_t kDataChunk = 0x64617461; // 'data'
constexpr uint32_t kPaktChunk = 0x70616B74; // 'pakt'
constexpr size_t kFileHeaderBytes = 8;
// Four bytes of type, then eight of signed size; that size leaves out these twelve bytes.
constexpr size_t kChunkHeaderBytes = 12;
constexpr size_t kDescBytes = 32;
// The size of a 'data' chunk includes these four bytes, although they are not audio.
constexpr size_t kEditCountBytes = 4;
constexpr size_t kPaktPacketCountBytes = 8;

uint32_t readU32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint64_t readU64(const uint8_t* p)
{
    return (uint64_t(readU32(p)) << 32) | readU32(p + 4);
}

// Copies the bit pattern, since a numeric conversion of `bits` would give a different value.
double readF64(const uint8_t* p)
{
    const uint64_t bits = readU64(p);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool fail(const char* name, const char* why)
{
    NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Sound, "%1: not a usable CAF file (%2)", name, why);
    return false;
}

void readDesc(const uint8_t* p, CafAudio& out)
{
    out.sampleRate = readF64(p);
    out.formatId = readU32(p + 8);
    out.formatFlags = readU32(p + 12);
    out.bytesPerPacket = readU32(p + 16);
    out.framesPerPacket = readU32(p + 20);
    out.channelsPerFrame = readU32(p + 24);
    out.bitsPerChannel = readU32(p + 28);
}

} // namespace

bool readCaf(const uint8_t* bytes, size_t size, const char* name, CafAudio& out)
{
    // A reused `out` keeps nothing from an earlier file; after a failure it may be partly filled.
    out = CafAudio();
    if (size < kFileHeaderBytes || readU32(bytes) != kFileType)
        return fail(name, "no CAF header");
    size_t at = kFileHeaderBytes;
    bool haveDesc = false;
    bool haveData = false;
    bool havePakt = false;
    uint64_t declaredDataBytes = 0;
    while (at < size) {
        // damage after the audio costs only what follows it
        if (size - at < kChunkHeaderBytes) {
            if (haveData)
                break;
            return fail(name, "truncated chunk header");
        }
        const uint32_t type = readU32(bytes + at);
        const int64_t chunkSize = static_cast<int64_t>(readU64(bytes + at + 4));
        at += kChunkHeaderBytes;
        const size_t left = size - at;
        if (!haveDesc && type != kDescChunk)
            return fail(name, "the first chunk is not 'desc'");
        // Handled ahead of the general size check, because this size may be -1 or run past the end
        // of the file. A second 'data' chunk is skipped like an unknown one.
        if (type == kDataChunk && !haveData) {
            // -1: the audio runs to the end of the file
            if (chunkSize < int64_t(kEditCountBytes) && chunkSize != -1)
                return fail(name, "bad 'data' size");
            if (left < kEditCountBytes)
                return fail(name, "truncated 'data' chunk");
            const size_t present = left - kEditCountBytes;
            // With a chunk size of 1004 and 504 bytes left, 1000 are declared and 500 present, so
            // `dataSize` becomes 500 and the walk ends.
            declaredDataBytes = chunkSize == -1 ? present : uint64_t(chunkSize) - kEditCountBytes;
            out.data = bytes + at + kEditCountBytes;
            out.dataSize = declaredDataBytes < present ? size_t(declaredDataBytes) : present;
            haveData = true;
            // a packet table may follow the audio; a cut or open-ended file ends here
            if (declaredDataBytes >= present)
                break;
            at += kEditCountBytes + size_t(declaredDataBytes);
            continue;
        }
        // Compared in 64 bits before the cast to `size_t`, so `at` never passes `size`.
        if (chunkSize < 0 || uint64_t(chunkSize) > left) {
            if (haveData)
                break;
            return fail(name, "chunk size beyond the end of the file");
        }
        if (type == kDescChunk) {
            if (haveDesc || chunkSize < int64_t(kDescBytes))
                return fail(name, "bad 'desc' chunk");
            readDesc(bytes + at, out);
            haveDesc = true;
        } else if (type == kPaktChunk && chunkSize >= int64_t(kPaktPacketCountBytes)) {
            out.packetCount = static_cast<int64_t>(readU64(bytes + at));
            havePakt = true;
        }
        at += size_t(chunkSize);
    }
    if (!haveDesc || !haveData)
        return fail(name, "no 'desc' or 'data' chunk");
    // Uses the declared size: 1000 bytes at 4 per packet give 250 packets even if the file is cut.
    // A packet size of 0 leaves the count at 0.
    if (!havePakt && out.bytesPerPacket > 0)
        out.packetCount = static_cast<int64_t>(declaredDataBytes / out.bytesPerPacket);
    return true;
}
