#pragma once

#include <memory>

#include "nxkit/core/Services.h"

namespace NX3 {

/// Base of classes that keep the service locator they were made with.
class HasServices {
public:
    explicit HasServices(std::shared_ptr<Services> services)
        : services(std::move(services))
    {
    }

protected:
    std::shared_ptr<Services> services;
};

} // namespace NX3
