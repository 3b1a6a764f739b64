#include "game/banners/SponsorshipManager.h"

SponsorshipManager* SponsorshipManager::instance()
{
    static SponsorshipManager manager;
    return &manager;
}

std::optional<std::string> SponsorshipManager::additionalInfo() const
{
    return sponsorship ? sponsorship->additionalInfo : std::nullopt;
}
