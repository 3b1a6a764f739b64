#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

class Sponsorship;
class Texture2D;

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

/// The product's side of a sponsorship campaign: freezes the campaign for the process at
/// the end of the first feeder cycle, tells the screens which image groups of its pack
/// ("map", "store", "videoPlayer", "hat") exist, and keeps the pack's images as textures.
/// With ads removed the campaign is invisible. Main thread only.
class SponsorshipManager {
public:
    /// Created on first use, never released.
    static SponsorshipManager* instance();

    SponsorshipManager();
    ~SponsorshipManager();
    SponsorshipManager(const SponsorshipManager&) = delete;
    SponsorshipManager& operator=(const SponsorshipManager&) = delete;

    /// Freezes the sponsorship system's campaign; only the first call does anything.
    void initialize();
    bool isSponsorshipActive() const;
    /// The campaign as the store reads it; none while inactive.
    std::optional<SponsorshipDef> currentSponsorship() const;
    /// The sponsorship system's current record, or null (also with ads removed). Borrowed.
    Sponsorship* currentRecord() const;
    /// The record's "additional_info" text; none while inactive or absent.
    std::optional<std::string> additionalInfo() const;
    /// The record's link; none without a campaign.
    std::optional<std::string> sponsorUrl() const;
    /// "sponsorship_data_<pack id>" in the caches folder; none without a campaign.
    std::optional<std::string> packPath() const;
    bool storeImagesExist() const;
    bool mapImagesExist() const;
    bool hatImagesExist() const;
    /// The pack's image as a texture, kept until the next refresh; null when it cannot be
    /// made (logged; tried again next time). Borrowed.
    Texture2D* textureForImage(const std::string& name);
    /// When a pack event asked for it: drops the textures and tests the image groups again.
    void updateImageExistence();

    /// Set by the product when the sponsorship system reports a pack ready or removed.
    bool needsUpdate = false;

    /// Makes the store see this campaign whatever the sponsorship system holds; none ends
    /// that (tests of the store).
    void setSponsorship(std::optional<SponsorshipDef> running) { override = std::move(running); }

private:
    void reset();
    bool groupFlag(const char* group) const;

    std::unordered_map<std::string, bool> imageFlags;
    /// Retained.
    std::map<std::string, Texture2D*> textures;
    std::optional<SponsorshipDef> override;
};
