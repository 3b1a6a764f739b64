#include "nxkit/core/InternedKey.h"

#include "nxkit/core/ZString.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace NX3 {

namespace {

// looked up by the name as it is, without a string made for each lookup
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

} // namespace

const ZString* internedKey(const char* name)
{
    static auto* lock = new std::mutex();
    static auto* keys = new std::unordered_map<std::string, ZString*, NameHash, std::equal_to<>>();
    const std::string_view wanted(name);
    std::lock_guard<std::mutex> held(*lock);
    if (const auto found = keys->find(wanted); found != keys->end())
        return found->second;
    return keys->emplace(wanted, ZString::newWithUtf8(name)).first->second;
}

} // namespace NX3
