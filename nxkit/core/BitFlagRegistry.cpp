#include "nxkit/core/BitFlagRegistry.h"

namespace NX3 {

std::unordered_map<std::string, uint64_t>& BitFlagRegistry::instance()
{
    static std::unordered_map<std::string, uint64_t> registry = [] {
        std::unordered_map<std::string, uint64_t> map;
        map.max_load_factor(1.0f);
        // pinned here so its value does not hang on the order of static initialisation
        map.emplace("default", kDefaultGroupFlag);
        return map;
    }();
    return registry;
}

uint64_t BitFlagRegistry::flagForName(const std::string& name)
{
    auto& registry = instance();
    const auto found = registry.find(name);
    if (found != registry.end())
        return found->second;
    if (registry.size() >= kCapacity)
        return 0;
    const uint64_t flag = uint64_t(1) << registry.size();
    registry.emplace(name, flag);
    return flag;
}

} // namespace NX3
