#pragma once

#include "game/online/ServerConfigManagerDelegate.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace mok2::personaloffer {

/// The tuning of one offer.
struct OfferConfig {
    bool active = false;
    float savingInPercents = 80.0f;
    int32_t coins = 100;
    int32_t hints = 5;
    int32_t maxPopups = 3;
    int64_t delayInHours = 12;
    int32_t minWonLevels = 1;
};

/// The "personal_offers" section: one record per offer id ("suffix"). Registered
/// with the configuration manager while it lives; each parse replaces every record.
class Config : public ServerConfigManagerDelegate {
public:
    using Offers = std::unordered_map<std::string, OfferConfig>;

    Config();
    ~Config() override;
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    void parse(XMLNode* root) override;

    /// The offer's record; an id without one gets the defaults (not active).
    OfferConfig& getOffer(const std::string& id) { return offers[id]; }
    /// Replaces every record at once (tests and the developer tools).
    void replace(Offers reply) { offers = std::move(reply); }

private:
    Offers offers;
};

} // namespace mok2::personaloffer
