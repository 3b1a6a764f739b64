#pragma once

#include "nxkit/core/Services.h"

#include <memory>

namespace NX3 {

/// Registered beside the network manager; nothing looks it up yet.
struct HttpHelper {
    std::shared_ptr<Services> services;
};

} // namespace NX3
