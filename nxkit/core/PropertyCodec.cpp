/*
 * Turns a dictionary of property values into one checked block of bytes and back. Encoding builds
 * the payload by recursion over the values, then puts a header with its length and checksum in
 * front. Decoding checks the header against the payload before it parses anything, then walks the
 * tagged values with a bounds-checked reader that also counts values and depth. Writer and reader
 * must agree on tags, byte order and field order, so a change to one side needs the same change on
 * the other.
 */
#include "nxkit/core/PropertyCodec.h"

#include <zlib.h>

#include <cstring>
#include <limits>

namespace NX3 {

namespace {

const char kMagic[4] = {'N', 'X', 'P', 'S'};
const uint8_t kFormat = 1;
// 4 bytes of magic, 1 of format, 4 of payload length and 4 of checksum.
const size_t kHeaderSize = 13;

// These numbers are written to the file, so renumbering them would change the meaning of files
// already saved. False and true have a tag each, which makes a bool one byte long.
enum Tag : uint8_t {
    TagNull = 0,
    TagFalse = 1,
    TagTrue = 2,
    TagInt64 = 3,
    TagDouble = 4,
    TagString = 5,
    TagArray = 6,
    TagDictionary = 7,
};

uint32_t checksum(const char* data, size_t size)
{
    // A null buffer asks zlib for its starting value. The variant with the _z suffix takes a
    // size_t length, so the size is not cut down.
    const uLong start = crc32_z(0L, Z_NULL, 0);
    return static_cast<uint32_t>(crc32_z(start, reinterpret_cast<const Bytef*>(data), size));
}

void putU32(std::string& out, uint32_t v)
{
    // Lowest byte first on any machine: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void putU64(std::string& out, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void putText(std::string& out, const std::string& text)
{
    // The cast cannot cut a length in an accepted file: a text too long for 32 bits also makes the
    // payload too long, and encode then refuses it. The same holds for the item counts below.
    putU32(out, static_cast<uint32_t>(text.size()));
    out += text;
}

// Declared early because values and dictionaries write each other recursively.
void putValue(std::string& out, const PropertyValue& value);

// Layout is tag, count, then key and value pairs. A dictionary with the key "a" set to true takes
// 11 bytes: 1 for the tag, 4 for the count, 4 for the key length, 1 for the key and 1 for the
// value.
void putDictionary(std::string& out, const PropertyValue::Dictionary& dictionary)
{
    out.push_back(static_cast<char>(TagDictionary));
    putU32(out, static_cast<uint32_t>(dictionary.size()));
    for (const auto& [key, item] : dictionary) {
        putText(out, key);
        putValue(out, item);
    }
}

void putValue(std::string& out, const PropertyValue& value)
{
    switch (value.type()) {
    case PropertyValue::Type::Null:
        out.push_back(static_cast<char>(TagNull));
        break;
    case PropertyValue::Type::Bool:
        out.push_back(static_cast<char>(value.boolValue() ? TagTrue : TagFalse));
        break;
    case PropertyValue::Type::Int64:
        out.push_back(static_cast<char>(TagInt64));
        putU64(out, static_cast<uint64_t>(value.int64Value()));
        break;
    case PropertyValue::Type::Double: {
        const double d = value.doubleValue();
        // Copying the bits keeps the double exact, negative zero included, and lets putU64 fix the
        // byte order.
        uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        out.push_back(static_cast<char>(TagDouble));
        putU64(out, bits);
        break;
    }
    case PropertyValue::Type::String:
        out.push_back(static_cast<char>(TagString));
        putText(out, *value.stringValue());
        break;
    case PropertyValue::Type::Array:
        out.push_back(static_cast<char>(TagArray));
        putU32(out, static_cast<uint32_t>(value.arrayValue()->size()));
        for (const PropertyValue& item : *value.arrayValue())
            putValue(out, item);
        break;
    case PropertyValue::Type::Dictionary:
        putDictionary(out, *value.dictionaryValue());
        break;
    }
}

/// Bounds-checked reader over the payload; every read fails once past the end.
class Reader {
public:
    // The reader points into the caller's bytes without copying them, so they must outlive it.
    Reader(const char* data, size_t size, const PropertyCodec::Limits& limits = PropertyCodec::Limits())
        : m_data(data), m_size(size), m_limits(limits)
    {
    }

    /// Set when a read failed on a limit rather than on the bytes.
    const char* overLimit() const { return m_overLimit; }

    bool atEnd() const { return m_pos == m_size; }
    // The position does not pass the size, because each read checks first; the subtraction
    // therefore cannot wrap around.
    size_t remaining() const { return m_size - m_pos; }

    bool readU8(uint8_t& v)
    {
        if (remaining() < 1)
            return false;
        v = static_cast<uint8_t>(m_data[m_pos++]);
        return true;
    }

    bool readU32(uint32_t& v)
    {
        uint64_t wide = 0;
        if (!readLittleEndian(4, wide))
            return false;
        v = static_cast<uint32_t>(wide);
        return true;
    }

    bool readU64(uint64_t& v) { return readLittleEndian(8, v); }

    bool readText(std::string& text)
    {
        uint32_t size = 0;
        // The claimed length is compared with what is left before anything is allocated, so a
        // length of 500 with 20 bytes left just fails. Comparing this way also avoids a sum that
        // could overflow.
        if (!readU32(size) || remaining() < size)
            return false;
        text.assign(m_data + m_pos, size);
        m_pos += size;
        return true;
    }

    bool readValue(PropertyValue& value, int depth);

private:
    bool readLittleEndian(int bytes, uint64_t& v)
    {
        if (remaining() < static_cast<size_t>(bytes))
            return false;
        v = 0;
        // Each char becomes unsigned before it is widened. A signed 0xFF would otherwise turn into
        // all ones and overwrite the higher bytes of the result.
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<uint64_t>(static_cast<uint8_t>(m_data[m_pos + i])) << (8 * i);
        m_pos += bytes;
        return true;
    }

    bool readArray(PropertyValue& value, int depth)
    {
        uint32_t count = 0;
        if (!readU32(count))
            return false;
        PropertyValue::Array items;
        // No space is reserved from the count, as it comes from the file. A count of four billion
        // over a few bytes simply fails at the first item that cannot be read.
        for (uint32_t i = 0; i < count; ++i) {
            PropertyValue item;
            if (!readValue(item, depth + 1))
                return false;
            items.push_back(std::move(item));
        }
        value = PropertyValue(std::move(items));
        return true;
    }

    bool readDictionary(PropertyValue& value, int depth)
    {
        uint32_t count = 0;
        if (!readU32(count))
            return false;
        PropertyValue::Dictionary items;
        for (uint32_t i = 0; i < count; ++i) {
            std::string key;
            PropertyValue item;
            if (!readText(key) || !readValue(item, depth + 1))
                return false;
            // the encoder never writes a key twice
            if (!items.emplace(std::move(key), std::move(item)).second)
                return false;
        }
        value = PropertyValue(std::move(items));
        return true;
    }

    // the count is checked before the item is read, so a long array of nulls stops at the limit
    bool countValue(int depth)
    {
        // The root has depth 0 and its items depth 1. The root counts as a value too, so with a
        // limit of 3 a root holding two numbers passes and one holding three fails.
        if (depth > m_limits.maxDepth)
            m_overLimit = "nested too deep";
        else if (++m_values > m_limits.maxValues)
            m_overLimit = "too many values";
        return !m_overLimit;
    }

    const char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
    PropertyCodec::Limits m_limits;
    size_t m_values = 0;
    const char* m_overLimit = nullptr;
};

// Reads one value and, through readArray and readDictionary, everything inside it. Containers get
// their own depth and read their items one deeper. A false result at any level ends the whole
// decode, and value is assigned only on success.
bool Reader::readValue(PropertyValue& value, int depth)
{
    uint8_t tag = 0;
    if (!countValue(depth) || !readU8(tag))
        return false;
    uint64_t bits = 0;
    std::string text;
    switch (tag) {
    case TagNull:
        value = PropertyValue();
        return true;
    case TagFalse:
    case TagTrue:
        value = PropertyValue(tag == TagTrue);
        return true;
    case TagInt64:
        if (!readU64(bits))
            return false;
        value = PropertyValue(static_cast<int64_t>(bits));
        return true;
    case TagDouble: {
        if (!readU64(bits))
            return false;
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        value = PropertyValue(d);
        return true;
    }
    case TagString:
        if (!readText(text))
            return false;
        value = PropertyValue(std::move(text));
        return true;
    case TagArray:
        return readArray(value, depth);
    case TagDictionary:
        return readDictionary(value, depth);
    default:
        // The length of an unknown value cannot be known, so there is no way to skip it and go on.
        return false;
    }
}

} // namespace

bool PropertyCodec::encode(const PropertyValue::Dictionary& root, std::string& bytes)
{
    std::string payload;
    putDictionary(payload, root);
    // Checked before bytes is touched, so a refused dictionary leaves the caller's string as it
    // was.
    if (payload.size() > std::numeric_limits<uint32_t>::max())
        return false;
    bytes.assign(kMagic, sizeof kMagic);
    bytes.push_back(static_cast<char>(kFormat));
    putU32(bytes, static_cast<uint32_t>(payload.size()));
    putU32(bytes, checksum(payload.data(), payload.size()));
    bytes += payload;
    return true;
}

bool PropertyCodec::decode(const std::string& bytes, PropertyValue::Dictionary& root)
{
    std::string reason;
    return decode(bytes, root, reason);
}

bool PropertyCodec::decode(const std::string& bytes, PropertyValue::Dictionary& root, std::string& reason,
                           const Limits& limits)
{
    // Emptied first, so that each early return leaves no old values behind. The general reason
    // holds unless a limit gives a more exact one.
    root.clear();
    reason = "damaged or truncated";
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return false;
    // The results of the three header reads can be ignored: the size check above ensures the 9
    // bytes they need.
    Reader header(bytes.data() + sizeof kMagic, kHeaderSize - sizeof kMagic);
    uint8_t format = 0;
    uint32_t size = 0;
    uint32_t crc = 0;
    header.readU8(format);
    header.readU32(size);
    header.readU32(crc);
    const char* payload = bytes.data() + kHeaderSize;
    // The order matters. Only once the length equals the bytes really there may the checksum run
    // over that length. Extra bytes after the payload are refused here too.
    if (format != kFormat || size != bytes.size() - kHeaderSize || crc != checksum(payload, size))
        return false;
    Reader reader(payload, size, limits);
    PropertyValue value;
    // A good checksum is not enough: the root must use up the whole payload and must be a
    // dictionary, so a lone number or leftover bytes are refused.
    if (!reader.readValue(value, 0) || !reader.atEnd() || !value.dictionaryValue()) {
        if (reader.overLimit())
            reason = std::string(reader.overLimit()) + " (at most " + std::to_string(limits.maxValues) + " values, "
                + std::to_string(limits.maxDepth) + " levels)";
        return false;
    }
    root = *value.dictionaryValue();
    return true;
}

} // namespace NX3
