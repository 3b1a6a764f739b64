#include "nxkit/core/BitFlagRegistry.h"

namespace NX3 {

BitFlagRegistry::BitFlagRegistry()
{
    registered.max_load_factor(1.0f);
    // pinned here so its value does not hang on the order of static initialisation
    registered.emplace("default", kDefaultGroupFlag);
}

BitFlagRegistry& BitFlagRegistry::shared()
{
    static BitFlagRegistry registry;
    return registry;
}

uint64_t BitFlagRegistry::flag(const std::string& name)
{
    const auto found = registered.find(name);
    if (found != registered.end())
        return found->second;
    if (registered.size() >= kCapacity)
        return 0;
    const uint64_t bit = uint64_t(1) << registered.size();
    registered.emplace(name, bit);
    return bit;
}

} // namespace NX3
