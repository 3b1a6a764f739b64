#include "game/online/QueryStringBuilder.h"

namespace {

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

} // namespace

std::string percentEncode(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            encoded += c;
            continue;
        }
        encoded += '%';
        encoded += kHex[byte >> 4];
        encoded += kHex[byte & 0x0F];
    }
    return encoded;
}

void QueryStringBuilder::add(const std::string& key, const std::string& value)
{
    parameters.push_back(key + "=" + percentEncode(value));
}

void QueryStringBuilder::addIf(const std::string& key, const std::string& value, bool condition)
{
    if (condition)
        add(key, value);
}

void QueryStringBuilder::append(const std::vector<std::string>& encoded)
{
    parameters.insert(parameters.end(), encoded.begin(), encoded.end());
}

std::string QueryStringBuilder::build() const
{
    if (base.empty())
        return std::string();
    std::string address = base;
    for (size_t i = 0; i < parameters.size(); ++i)
        address += (i == 0 ? "?" : "&") + parameters[i];
    return address;
}
