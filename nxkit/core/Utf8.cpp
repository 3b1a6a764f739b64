#include "nxkit/core/Utf8.h"

namespace NX {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Smallest code point each sequence length may carry; below it the form is overlong.
constexpr char32_t kMinimumForPending[] = {0, 0x80, 0x800, 0x10000};

bool isScalarValue(char32_t u)
{
    return u <= 0x10FFFF && (u < 0xD800 || u > 0xDFFF);
}

} // namespace

std::u32string utf8ToUtf32(const char* bytes, std::size_t length)
{
    std::u32string out;
    out.reserve(length);
    int pending = 0;
    char32_t minimum = 0;
    char32_t accumulator = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (pending > 0) {
            if ((byte & 0xC0) == 0x80) {
                accumulator = (accumulator << 6) | (byte & 0x3F);
                if (--pending == 0)
                    out.push_back(accumulator >= minimum && isScalarValue(accumulator) ? accumulator : kReplacement);
                continue;
            }
            // The sequence broke off: mark it and read this byte afresh.
            out.push_back(kReplacement);
            pending = 0;
        }
        if (byte < 0x80) {
            out.push_back(byte);
        } else if ((byte & 0xE0) == 0xC0) {
            pending = 1;
            accumulator = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            pending = 2;
            accumulator = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            pending = 3;
            accumulator = byte & 0x07;
        } else {
            out.push_back(kReplacement);
        }
        minimum = kMinimumForPending[pending];
    }
    return out;
}

std::string utf32ToUtf8(const char32_t* units, std::size_t length)
{
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        const char32_t u = units[i];
        if (!isScalarValue(u))
            break;
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else if (u < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (u >> 18)));
            out.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

} // namespace NX
