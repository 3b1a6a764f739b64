/*
 * Decompresses a zlib stream into a caller's buffer of fixed size. `inflateZlib` resets the state,
 * steps over the two header bytes and runs `inflateBlocks`, which reads each block's header and
 * passes its body to the stored or the Huffman decoder. All of them share the bit buffer, source
 * cursor and output position in the Inflater, so the order of reads is the stream's own order. The
 * fixed tables are built once in the constructor, which lets one Inflater serve many streams in
 * turn. On failure the bytes written so far still count.
 */
#include "nxkit/ui/Inflater.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// A length symbol is a base plus some extra bits: symbol 266 is index 9, base 13 with one extra
// bit, so 13 or 14. The distance tables work the same way, index 4 giving 5 or 6.
const uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t kDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
const uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

constexpr int32_t kEndOfBlock = 256;
constexpr int32_t kBadSymbol = -1;

// Huffman codes arrive with their first bit lowest in the buffer, while canonical codes are
// counted with the first bit highest. Reversing converts between the two: 110 becomes 011.
uint32_t reverseBits(uint32_t code, int32_t length)
{
    uint32_t result = 0;
    for (int32_t i = 0; i < length; ++i) {
        result = (result << 1) | (code & 1u);
        code >>= 1;
    }
    return result;
}

/// False for an over-subscribed set of lengths; incomplete sets are fine and
/// their unused codes fail when met.
bool buildTable(HuffmanTable& table, const uint8_t* lengths, int32_t count)
{
    int32_t sizes[17] = {};
    for (int32_t i = 0; i < count; ++i)
        ++sizes[lengths[i]];
    // Length 0 marks an unused symbol, which must not take up any code space.
    sizes[0] = 0;
    std::memset(table.fast, 0, sizeof(table.fast));
    std::memset(table.lengths, 0, sizeof(table.lengths));

    uint32_t nextCode[16] = {};
    uint32_t code = 0;
    int32_t symbolIndex = 0;
    for (int32_t length = 1; length < 16; ++length) {
        // Codes are handed out by length, then by symbol. Lengths {2, 1, 3, 3} give symbol 1 the
        // code 0, symbol 0 the code 10, and symbols 2 and 3 the codes 110 and 111.
        nextCode[length] = code;
        table.firstCode[length] = static_cast<uint16_t>(code);
        table.firstSymbol[length] = static_cast<uint16_t>(symbolIndex);
        code += static_cast<uint32_t>(sizes[length]);
        // Three codes of length 1, for example, reach 3 where only 2 fit.
        if (sizes[length] && code > (1u << length))
            return false;
        // The limit is shifted up to 16 bits, so the decoder can compare one 16-bit window against
        // every length.
        table.maxCode[length] = code << (16 - length);
        code <<= 1;
        symbolIndex += sizes[length];
    }
    table.maxCode[16] = 0x10000;
    table.maxCode[17] = 0x10000;

    for (int32_t symbol = 0; symbol < count; ++symbol) {
        const int32_t length = lengths[symbol];
        if (!length)
            continue;
        // Slots are grouped by length: in the example above, symbol 0 gets 2 − 2 + 1 = 1, right
        // after the single one-bit code.
        const uint32_t slot = nextCode[length] - table.firstCode[length] + table.firstSymbol[length];
        table.lengths[slot] = static_cast<uint8_t>(length);
        table.values[slot] = static_cast<uint16_t>(symbol);
        if (length <= HuffmanTable::kFastBits) {
            // The symbol takes the low 9 bits and the length sits above it. Since the length is at
            // least 1, an entry of 0 can mean that no short code matches.
            const uint16_t packed = static_cast<uint16_t>((length << 9) | symbol);
            // Every index whose low bits equal the reversed code gets the entry, whatever follows
            // it: code 10 reverses to 01 and fills 1, 5, 9 and so on.
            for (uint32_t j = reverseBits(nextCode[length], length); j < (1u << HuffmanTable::kFastBits); j += 1u << length)
                table.fast[j] = packed;
        }
        ++nextCode[length];
    }
    return true;
}

static_assert(std::endian::native == std::endian::little, "refill reads the source as little-endian words");

void refill(Inflater& in)
{
    // eight bytes at once while they are there: the bits above bitCount are the next byte's, which a later refill
    // adds again unchanged
    if (in.end - in.cursor >= 8) {
        uint64_t word = 0;
        std::memcpy(&word, in.cursor, 8);
        in.bitBuffer |= word << in.bitCount;
        // Only whole bytes that fit are counted: with 10 bits held, the cursor moves 6 bytes and
        // the count becomes 58. The count must be below 64 on entry, or the shift above is
        // undefined.
        in.cursor += (63 - in.bitCount) >> 3;
        in.bitCount |= 56;
        return;
    }
    while (in.bitCount <= 56) {
        uint64_t byte = 0;
        // Past the end, zero bytes are supplied and counted, so decoders need no end check before
        // each read and ask `overran` afterwards.
        if (in.cursor < in.end)
            byte = *in.cursor++;
        else
            ++in.paddingBytes;
        in.bitBuffer |= byte << in.bitCount;
        in.bitCount += 8;
    }
}

/// True once bits past the end of the source were consumed.
bool overran(const Inflater& in)
{
    // Padding lies above all real bits, so one padding byte with only 7 bits left means that a
    // padding bit was used.
    return in.paddingBytes * 8 > in.bitCount;
}

// A refill leaves at least 56 bits, far more than a single read here asks for. A count of 0
// returns 0 and consumes nothing.
uint32_t readBits(Inflater& in, int32_t count)
{
    if (in.bitCount < count)
        refill(in);
    const uint32_t value = static_cast<uint32_t>(in.bitBuffer & ((uint64_t{1} << count) - 1));
    in.bitBuffer >>= count;
    in.bitCount -= count;
    return value;
}

// inlined into the block loop, where nearly every symbol is decoded
[[gnu::always_inline]] inline int32_t decodeSymbol(Inflater& in, const HuffmanTable& table)
{
    // Sixteen bits cover the longest possible code, which has 15.
    if (in.bitCount < 16)
        refill(in);
    const uint16_t fast = table.fast[in.bitBuffer & ((1u << HuffmanTable::kFastBits) - 1)];
    if (fast) {
        const int32_t length = fast >> 9;
        in.bitBuffer >>= length;
        in.bitCount -= length;
        return fast & 511;
    }
    // Only codes longer than kFastBits are left, so the search starts one above it. The window is
    // reversed to put the first bit on top, as in maxCode.
    const uint32_t reversed = reverseBits(static_cast<uint32_t>(in.bitBuffer & 0xFFFF), 16);
    int32_t length = HuffmanTable::kFastBits + 1;
    while (length < 16 && reversed >= table.maxCode[length])
        ++length;
    if (length >= 16)
        return kBadSymbol;
    const uint32_t slot = (reversed >> (16 - length)) - table.firstCode[length] + table.firstSymbol[length];
    // An unused code of an incomplete set can land on a slot of another length or wrap past the
    // table; both are rejected.
    if (slot >= HuffmanTable::kMaxSymbols || table.lengths[slot] != length)
        return kBadSymbol;
    in.bitBuffer >>= length;
    in.bitCount -= length;
    return table.values[slot];
}

bool copyStored(Inflater& in)
{
    // drop the bits up to the byte boundary; whole bytes stay buffered
    readBits(in, in.bitCount & 7);
    uint8_t header[4];
    for (uint8_t& byte : header)
        byte = static_cast<uint8_t>(readBits(in, 8));
    if (overran(in))
        return false;
    // The low byte comes first: 5 and 1 give 5 + 256 = 261.
    size_t length = header[0] | (header[1] << 8);
    // past the capacity only what fits is copied, and the stream stops full
    const bool fits = length <= in.capacity - in.written;
    length = std::min(length, in.capacity - in.written);
    // Whole bytes already in the bit buffer come first, because the cursor has moved past them.
    while (length > 0 && in.bitCount >= 8) {
        const uint8_t byte = static_cast<uint8_t>(readBits(in, 8));
        if (overran(in))
            return false;
        in.output[in.written++] = byte;
        --length;
    }
    if (length == 0)
        return fits;
    // the bit buffer is empty here, so the rest comes straight from the source; the part of the byte a refill
    // read ahead goes with the buffer
    in.bitBuffer = 0;
    if (static_cast<size_t>(in.end - in.cursor) < length)
        return false;
    std::memcpy(in.output + in.written, in.cursor, length);
    in.cursor += length;
    in.written += length;
    return fits;
}

bool copyMatch(Inflater& in, size_t wanted, size_t distance)
{
    // A larger distance would read from before the start of the output. It is at least 1 by the
    // base table, so the doubling loop below always advances.
    if (distance > in.written)
        return false;
    // a match crossing the capacity writes what fits, and the stream stops full
    const size_t length = std::min(wanted, in.capacity - in.written);
    uint8_t* target = in.output + in.written;
    const uint8_t* source = target - distance;
    // most matches are short: copied in whole 16-byte steps while the output has room past them, as far apart as
    // the steps are long (so that no step reads what it writes)
    if (distance >= 16 && in.capacity - in.written >= length + 16) {
        // The last step may write up to 15 bytes too many: length 20 writes 32. The position
        // advances by 20 only, so later output overwrites the excess.
        for (size_t copied = 0; copied < length; copied += 16)
            std::memcpy(target + copied, source + copied, 16);
        in.written += length;
        return length == wanted;
    }
    // an overlapping match repeats the distance's bytes: each copy doubles what can be copied next
    for (size_t left = length, span = distance; left > 0; span *= 2) {
        const size_t count = left < span ? left : span;
        std::memcpy(target, source, count);
        target += count;
        left -= count;
    }
    in.written += length;
    return length == wanted;
}

bool decodeBlock(Inflater& in, const HuffmanTable& literals, const HuffmanTable& distances)
{
    for (;;) {
        const int32_t symbol = decodeSymbol(in, literals);
        if (symbol < 0 || overran(in))
            return false;
        if (symbol < 256) {
            // Only a further byte fails when the output is full; an end-of-block symbol is still
            // accepted, so a stream that fills the buffer exactly succeeds.
            if (in.written >= in.capacity)
                return false;
            in.output[in.written++] = static_cast<uint8_t>(symbol);
            continue;
        }
        if (symbol == kEndOfBlock)
            return true;
        const int32_t lengthCode = symbol - 257;
        // The fixed table also has codes for symbols 286 and 287, which stand for no length.
        if (lengthCode >= 29)
            return false;
        const size_t length = kLengthBase[lengthCode] + readBits(in, kLengthExtra[lengthCode]);
        const int32_t distanceCode = decodeSymbol(in, distances);
        if (distanceCode < 0 || distanceCode >= 30)
            return false;
        const size_t distance = kDistanceBase[distanceCode] + readBits(in, kDistanceExtra[distanceCode]);
        // Checked before the copy, since padding zeros would otherwise pass as a plausible length
        // and distance.
        if (overran(in) || !copyMatch(in, length, distance))
            return false;
    }
}

bool readDynamicTables(Inflater& in)
{
    const int32_t literalCount = static_cast<int32_t>(readBits(in, 5)) + 257;
    const int32_t distanceCount = static_cast<int32_t>(readBits(in, 5)) + 1;
    const int32_t codeLengthCount = static_cast<int32_t>(readBits(in, 4)) + 4;
    // These limits are also what keeps the lengths array below large enough.
    if (literalCount > 286 || distanceCount > 30)
        return false;

    uint8_t codeLengthLengths[19] = {};
    for (int32_t i = 0; i < codeLengthCount; ++i)
        codeLengthLengths[kCodeLengthOrder[i]] = static_cast<uint8_t>(readBits(in, 3));
    HuffmanTable& codeLengths = in.literals; // reused before it is built for real
    if (overran(in) || !buildTable(codeLengths, codeLengthLengths, 19))
        return false;

    // Both tables' lengths form one run, because a repeat may start in the literals and end in the
    // distances.
    uint8_t lengths[286 + 30] = {};
    const int32_t total = literalCount + distanceCount;
    int32_t filled = 0;
    while (filled < total) {
        const int32_t symbol = decodeSymbol(in, codeLengths);
        if (symbol < 0 || symbol > 18 || overran(in))
            return false;
        if (symbol < 16) {
            lengths[filled++] = static_cast<uint8_t>(symbol);
            continue;
        }
        uint8_t value = 0;
        int32_t repeat = 0;
        if (symbol == 16) {
            // Symbol 16 repeats the previous length, and at the start there is none.
            if (filled == 0)
                return false;
            value = lengths[filled - 1];
            repeat = 3 + static_cast<int32_t>(readBits(in, 2));
        } else if (symbol == 17) {
            repeat = 3 + static_cast<int32_t>(readBits(in, 3));
        } else {
            repeat = 11 + static_cast<int32_t>(readBits(in, 7));
        }
        if (repeat > total - filled)
            return false;
        std::memset(lengths + filled, value, static_cast<size_t>(repeat));
        filled += repeat;
    }
    // Rebuilding the literals overwrites the code-length table, which is fine only because every
    // length has been read by now.
    return buildTable(in.literals, lengths, literalCount) && buildTable(in.distances, lengths + literalCount, distanceCount);
}

bool inflateBlocks(Inflater& in)
{
    for (;;) {
        const uint32_t final = readBits(in, 1);
        const uint32_t type = readBits(in, 2);
        if (overran(in))
            return false;
        bool ok = true;
        if (type == 0)
            ok = copyStored(in);
        else if (type == 1)
            ok = decodeBlock(in, in.fixedLiterals, in.fixedDistances);
        else if (type == 2)
            ok = readDynamicTables(in) && decodeBlock(in, in.literals, in.distances);
        // type 3 is reserved: it decodes nothing and the next block follows
        if (!ok)
            return false;
        // The flag is read before the body but acted on after it, so the last block is decoded
        // too.
        if (final)
            return true;
    }
}

} // namespace

Inflater::Inflater()
{
    uint8_t lengths[HuffmanTable::kMaxSymbols];
    std::memset(lengths, 8, 144);
    std::memset(lengths + 144, 9, 112);
    std::memset(lengths + 256, 7, 24);
    std::memset(lengths + 280, 8, 8);
    // The results are ignored because both sets of lengths fill their code space exactly and
    // cannot be over-subscribed.
    buildTable(fixedLiterals, lengths, 288);
    std::memset(lengths, 5, 32);
    buildTable(fixedDistances, lengths, 32);
}

size_t inflateZlib(Inflater& inflater, uint8_t* destination, size_t capacity, const uint8_t* source, size_t sourceLength)
{
    inflater.output = destination;
    inflater.capacity = capacity;
    inflater.written = 0;
    inflater.bitBuffer = 0;
    inflater.bitCount = 0;
    inflater.paddingBytes = 0;
    // Shorter input has no full header, and the cursor would start beyond the end.
    inflater.failed = sourceLength < 2;
    if (inflater.failed)
        return 0;
    inflater.cursor = source + 2;
    inflater.end = source + sourceLength;
    // Output that does not fit also counts as a failure, so a caller content with a full buffer
    // must look at the returned size as well.
    inflater.failed = !inflateBlocks(inflater);
    return inflater.written;
}
