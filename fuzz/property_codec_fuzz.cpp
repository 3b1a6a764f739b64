// Feeds arbitrary bytes to the property store's file decoder, once as a whole
// file and once as a payload wrapped in a correct header (so the checksum does
// not stop the input before the value parser). Whatever decodes must encode and
// decode back to the same values, doubles compared by their bits (a stored NaN
// must come back as the same NaN, and NaN never equals itself).
#include "PropertyFileBytes.h"
#include "nxkit/core/PropertyCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool sameBits(const NX3::PropertyValue& a, const NX3::PropertyValue& b);

template <typename Container, typename Same>
bool sameItems(const Container& a, const Container& b, Same same)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same);
}

bool sameEntries(const NX3::PropertyValue::Dictionary& a, const NX3::PropertyValue::Dictionary& b)
{
    return sameItems(a, b, [](const auto& x, const auto& y) { return x.first == y.first && sameBits(x.second, y.second); });
}

bool sameBits(const NX3::PropertyValue& a, const NX3::PropertyValue& b)
{
    using Type = NX3::PropertyValue::Type;
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Type::Double: {
        const double x = a.doubleValue();
        const double y = b.doubleValue();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case Type::Array:
        return sameItems(*a.arrayValue(), *b.arrayValue(), sameBits);
    case Type::Dictionary:
        return sameEntries(*a.dictionaryValue(), *b.dictionaryValue());
    default:
        return a == b;
    }
}

void checkRoundTrip(const std::string& bytes)
{
    NX3::PropertyValue::Dictionary root;
    if (!NX3::PropertyCodec::decode(bytes, root))
        return;
    std::string encoded;
    NX3::PropertyValue::Dictionary back;
    if (!NX3::PropertyCodec::encode(root, encoded) || !NX3::PropertyCodec::decode(encoded, back) || !sameEntries(back, root))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkRoundTrip(bytes);
    checkRoundTrip(propertyFileAround(bytes));
    return 0;
}
