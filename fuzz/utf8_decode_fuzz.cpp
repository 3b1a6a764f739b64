// Feeds arbitrary bytes to ZString's UTF-8 decoder and checks what comes out:
// only scalar values, and re-encoding then decoding gives the same text.
#include "nxkit/core/Utf8.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool isScalarValue(char32_t u)
{
    return u <= 0x10FFFF && (u < 0xD800 || u > 0xDFFF);
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    const std::u32string text = NX::utf8ToUtf32(bytes, size);
    check(text.size() <= size);
    for (char32_t u : text)
        check(isScalarValue(u));

    const std::string encoded = NX::utf32ToUtf8(text.data(), text.size());
    check(NX::utf8ToUtf32(encoded.data(), encoded.size()) == text);

    ZString* string = ZString::createWithUtf8(bytes, static_cast<int32_t>(size));
    check(string->getText() == text);
    check(string->getUtf8String() == encoded);
    ZAutoreleasePool::drain();
    return 0;
}
