#pragma once

#include "nxkit/core/IKeyValueStorage.h"
#include "nxkit/core/Services.h"

#include <memory>
#include <string>

namespace NX3 {

/// One key bound to the key-value storage, for classes that keep a few
/// persistent values as members; the owner calls the storage with the key.
struct StorageKey {
    /// Looks the storage up in `services`; null when none is registered yet.
    StorageKey(const std::shared_ptr<Services>& services, std::string key)
        : storage(services->get<IKeyValueStorage>()), key(std::move(key))
    {
    }

    std::shared_ptr<IKeyValueStorage> storage;
    std::string key;
};

} // namespace NX3
