#pragma once

#include "game/online/ServerConfigManagerDelegate.h"
#include "nxkit/core/ZObject.h"

#include <cstdint>
#include <string>
#include <vector>

/// The "store_config" section: badges shown on store products' tiles. It reads
/// the current configuration when created. Main thread only.
class RemoteStoreConfig : public ZObject, public ServerConfigManagerDelegate {
public:
    /// Product families, by the element a badge stands in.
    enum Kind : int32_t { Balloon = 0, CandyRain, Hint, Bundle, Hat, CandySkin, FingerTrace, Pack };

    struct Badge {
        int32_t kind = 0;
        /// Index of the product within its family, from 0.
        int32_t num = 0;
        int32_t style = 0;
        std::string text;
    };

    static RemoteStoreConfig* instance();

    const char* className() const override { return "RemoteStoreConfig"; }
    void parse(XMLNode* root) override;

    /// The first badge of the product (bundle id, a point, a known suffix); null for none.
    const Badge* findItemForProduct(const std::string& productId) const;
    const std::vector<Badge>& getBadges() const { return badges; }

private:
    void readFamily(XMLNode* parent, const char* element, int32_t kind);

    std::vector<Badge> badges;
};
