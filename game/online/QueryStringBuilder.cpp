/*
 * Collects encoded parameters in call order and joins them to the base only in build, which
 * changes nothing and can be called again.
 */
#include "game/online/QueryStringBuilder.h"

void QueryStringBuilder::add(const std::string& key, const std::string& value)
{
    // Only the value is encoded; the key must already be fit for an address.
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
