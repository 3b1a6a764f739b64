// Feeds arbitrary bytes to the property store's file decoder, once as a whole
// file and once as a payload wrapped in a correct header (so the checksum does
// not stop the input before the value parser). Whatever decodes must encode and
// decode back to the same values.
#include "nxkit/core/PropertyCodec.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void putU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string wrapped(const std::string& payload)
{
    std::string file = "NXPS";
    file.push_back('\x01');
    putU32(file, static_cast<uint32_t>(payload.size()));
    putU32(file, static_cast<uint32_t>(crc32_z(0L, reinterpret_cast<const Bytef*>(payload.data()), payload.size())));
    return file + payload;
}

void checkRoundTrip(const std::string& bytes)
{
    NX3::PropertyValue::Dictionary root;
    if (!NX3::PropertyCodec::decode(bytes, root))
        return;
    std::string encoded;
    NX3::PropertyValue::Dictionary back;
    if (!NX3::PropertyCodec::encode(root, encoded) || !NX3::PropertyCodec::decode(encoded, back) || !(back == root))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkRoundTrip(bytes);
    checkRoundTrip(wrapped(bytes));
    return 0;
}
