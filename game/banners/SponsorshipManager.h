#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

/// The running sponsorship as the store reads it.
struct SponsorshipDef {
    /// The campaign id; 0 for none.
    int32_t id = 0;
    /// Language code to the sponsorship's title.
    std::map<std::string, std::string> texts;
    /// Free text naming the reward ("hints 3").
    std::optional<std::string> additionalInfo;
    bool storeImagesExist = false;
};

/// The sponsorship banner system's manager. Until that system is built no sponsorship
/// runs; tests set one. Main thread only.
class SponsorshipManager {
public:
    /// Created on first use.
    static SponsorshipManager* instance();

    bool isSponsorshipActive() const { return sponsorship.has_value(); }
    /// The running sponsorship; none while inactive.
    const std::optional<SponsorshipDef>& currentSponsorship() const { return sponsorship; }
    /// The running sponsorship's "additional_info" text; none while inactive or absent.
    std::optional<std::string> additionalInfo() const;
    bool storeImagesExist() const { return sponsorship && sponsorship->storeImagesExist; }

    /// Makes the sponsorship the running one; none ends it (tests).
    void setSponsorship(std::optional<SponsorshipDef> running) { sponsorship = std::move(running); }

private:
    std::optional<SponsorshipDef> sponsorship;
};
