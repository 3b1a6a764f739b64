#pragma once

#include "nxkit/core/ResourceId.h"

#include <cstdint>
#include <functional>
#include <memory>

class ZString;

namespace NX3 {
class IFontResource;
}

/// How text elements reach the resource manager, which installs these; in a
/// bare element tree they are empty and every lookup finds nothing.
struct TextResources {
    /// The font held by a loaded font resource (by resource number), else empty; loads nothing.
    static inline std::function<std::shared_ptr<NX3::IFontResource>(int64_t resource)> fontResource;
    /// The localized string of a string id, else null; the string is borrowed.
    static inline std::function<ZString*(ResourceId id)> string;

    /// The installed lookups, empty or null when none is installed.
    static std::shared_ptr<NX3::IFontResource> findFontResource(int64_t resource)
    {
        return fontResource ? fontResource(resource) : nullptr;
    }
    static ZString* findString(ResourceId id) { return string ? string(id) : nullptr; }
};
