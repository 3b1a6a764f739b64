/*
 * Holds the ad rewards and briefing limits read from the "ad_config" section, with fixed defaults
 * for three of the rewards until that section has been parsed. parse fills the public fields and
 * then sets received, which is what the getters use to choose between default and parsed value.
 * The first call of instance also connects the video reward to EnergyHelper.
 */
#include "game/online/AdConfig.h"

#include "game/online/ConfigXml.h"
#include "game/shell/EnergyHelper.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

constexpr int32_t kDefaultVideoEnergy = 5;
constexpr int32_t kDefaultVideoFromMapCoins = 70;
constexpr int32_t kDefaultCartoonFromMapCoins = 50;

} // namespace

AdConfig* AdConfig::instance()
{
    static AdConfig* config = [] {
        auto* created = new AdConfig();
        created->init();
        // The source calls the getter each time it is asked, so a section parsed later takes
        // effect without reconnecting. The captured pointer stays valid because the single object
        // is kept in a static and not released here.
        EnergyHelper::videoAdEnergySource = [created] { return created->getVideoAdEnergy(); };
        return created;
    }();
    return config;
}

// A document without the section changes nothing: earlier values stay, and received is left as it
// was.
void AdConfig::parse(XMLNode* root)
{
    XMLNode* section = ConfigXml::find(root, "ad_config");
    if (!section)
        return;
    if (XMLNode* recovery = ConfigXml::child(section, "recovery")) {
        const struct {
            const char* name = nullptr;
            Reward* reward = nullptr;
        } slots[] = {{"video_ad", &videoAd},
                     {"video_ad_from_map", &videoAdFromMap},
                     {"cartoon_from_map", &cartoonFromMap},
                     {"banner_ad", &bannerAd},
                     {"banner_ad_from_map", &bannerAdFromMap}};
        for (int32_t i = 0; i < recovery->children->count(); ++i) {
            XMLNode* entry = recovery->children->objectAtIndex(i);
            const std::string name = entry->name->getUtf8String();
            for (const auto& slot : slots) {
                // Element names outside the table are ignored, and if a name occurs twice the
                // later entry wins. A reward that has no entry keeps its present value.
                if (name == slot.name)
                    *slot.reward = {ConfigXml::intAttribute(entry, "energy", 0, 0, ConfigXml::kMaxEnergy),
                        ConfigXml::intAttribute(entry, "money", 0, 0, ConfigXml::kMaxCoins)};
            }
        }
    }
    if (XMLNode* briefing = ConfigXml::child(section, "briefing_frequency")) {
        briefingCount = ConfigXml::intAttribute(briefing, "count", 0, 0, ConfigXml::kMaxCount);
        // The attribute is in minutes and is limited in minutes before the conversion: 30 becomes
        // 1800 seconds.
        briefingIntervalSeconds = ConfigXml::intAttribute(briefing, "time_min", 0, 0, ConfigXml::kMaxMinutes) * 60;
    }
    received = true;
}

int32_t AdConfig::getVideoAdEnergy() const
{
    // Once the section has arrived the parsed value counts even when it is 0, so a configuration
    // can switch the reward off.
    return received ? videoAd.energy : kDefaultVideoEnergy;
}

int32_t AdConfig::getVideoAdFromMapCoins() const
{
    return received ? videoAdFromMap.money : kDefaultVideoFromMapCoins;
}

int32_t AdConfig::getCartoonFromMapCoins() const
{
    return received ? cartoonFromMap.money : kDefaultCartoonFromMapCoins;
}
