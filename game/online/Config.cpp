/*
 * Turns the personal offers of a configuration document into a map from suffix to OfferConfig. The
 * object adds itself to the configuration manager on construction and removes itself on
 * destruction, and parse refills the map in between. Each record is read with its own defaults and
 * limits, then the whole set is logged at debug level.
 */
#include "game/online/Config.h"

#include "game/online/ConfigXml.h"
#include "game/online/ServerConfigManager.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"

namespace mok2::personaloffer {

namespace {

const char* const kTag = "PersonalOffer";

// A missing attribute takes its default and a number out of range is clamped, so a saving of 150
// becomes 100.
OfferConfig readOffer(const XMLNode* node)
{
    OfferConfig offer;
    offer.active = node->getBoolAttribute(ZString::createWithUtf8("active"), false);
    offer.savingInPercents = ConfigXml::floatAttribute(node, "saving_in_percents", 80.0f, 0.0f, 100.0f);
    offer.coins = ConfigXml::intAttribute(node, "coins", 100, 0, ConfigXml::kMaxCoins);
    offer.hints = ConfigXml::intAttribute(node, "hints", 5, 0, ConfigXml::kMaxCount);
    offer.maxPopups = ConfigXml::intAttribute(node, "max_popups", 3, 0, ConfigXml::kMaxCount);
    offer.minWonLevels = ConfigXml::intAttribute(node, "min_won_levels", 1, 0, ConfigXml::kMaxCount);
    // 0 or below (and none) is the default
    const int32_t delay = ConfigXml::intAttribute(node, "delay_in_hours", -1, INT32_MIN, ConfigXml::kMaxDays * 24);
    // The wide lower limit above lets negative numbers arrive here unclamped: 48 stays 48, while
    // 0, -5 or a missing attribute give 12.
    offer.delayInHours = delay > 0 ? delay : 12;
    return offer;
}

void logOffers(const Config::Offers& offers)
{
    NX3::log(NX3::LogLevel::Debug, kTag, "Got server config with %1 offers:", offers.size());
    for (const auto& [suffix, offer] : offers) {
        NX3::log(NX3::LogLevel::Debug, kTag, " * suffix: %1", suffix);
        NX3::log(NX3::LogLevel::Debug, kTag, " *   active:         %1", offer.active ? "true" : "false");
        NX3::log(NX3::LogLevel::Debug, kTag, " *   saving:         %1", offer.savingInPercents);
        NX3::log(NX3::LogLevel::Debug, kTag, " *   coins:          %1", offer.coins);
        NX3::log(NX3::LogLevel::Debug, kTag, " *   hints:          %1", offer.hints);
        NX3::log(NX3::LogLevel::Debug, kTag, " *   delay [h]:      %1", offer.delayInHours);
        NX3::log(NX3::LogLevel::Debug, kTag, " *   max popups:     %1", offer.maxPopups);
        NX3::log(NX3::LogLevel::Debug, kTag, " *   min won levels: %1", offer.minWonLevels);
    }
}

} // namespace

Config::Config()
{
    offers.max_load_factor(1.0f);
    ServerConfigManager::instance()->addDelegate(this);
}

Config::~Config()
{
    // The manager was given a plain pointer to this object, so it has to be taken back before the
    // object goes away.
    ServerConfigManager::instance()->removeDelegate(this);
}

void Config::parse(XMLNode* root)
{
    // Cleared before the section is looked up, so a document without one leaves no offers.
    // References obtained from getOffer end here too.
    offers.clear();
    const XMLNode* section = ConfigXml::find(root, "personal_offers");
    if (!section || !section->getChildren())
        return;
    for (int32_t i = 0; i < section->getChildren()->count(); ++i) {
        const XMLNode* child = section->getChildren()->objectAtIndex(i);
        if (!child->name || child->name->getUtf8String() != "offer" || !ConfigXml::hasAttribute(child, "suffix"))
            continue;
        // When a suffix occurs twice, the later element replaces the earlier one.
        offers[ConfigXml::stringAttribute(child, "suffix")] = readOffer(child);
    }
    logOffers(offers);
}

} // namespace mok2::personaloffer
