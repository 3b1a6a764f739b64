#pragma once

#include <string>

namespace NX3::Events {

/// The store started a payment while the bridge holds such payments back.
struct ExternalTransactionRequestRecieved {
    std::string productId;
};

} // namespace NX3::Events
