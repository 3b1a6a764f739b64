#pragma once

#include <cstdint>

/// The screen that offers energy: told which way the player wants to get it.
class EnergyPopupDelegate {
public:
    virtual ~EnergyPopupDelegate() = default;
    virtual void onVideoAdRequest() = 0;
    /// `StoreHelper::CategoryType` and the store's source name.
    virtual void onStoreRequest(int32_t category, const char* source) = 0;
};
