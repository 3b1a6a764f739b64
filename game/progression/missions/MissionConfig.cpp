/*
 * Turns configuration XML into the missions and reward lists held in memory, with one parser for
 * two sources. At construction and on `restart` a cached server section wins, and the bundle's
 * file is read only without one; a later server reply comes in through `parse`. The bundle path
 * goes through a loader that asks this object for its password and hands the tree to `xmlLoaded`,
 * where the root is the section itself. Rewards are looked up by the size number each mission got
 * while it was parsed.
 */
#include "game/progression/missions/MissionConfig.h"

#include "game/online/ConfigXml.h"
#include "game/online/ServerConfigManager.h"
#include "game/progression/missions/MissionManager.h"
#include "game/progression/missions/MissionTypes.h"
#include "game/progression/missions/MissionsKey.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/TextResources.h"

#include <climits>

namespace {

const char kMissionConfigTag[] = "Missions";
const char kSection[] = "missions_config";
const char kFileName[] = "missions_config.xml";
constexpr int32_t kDaySeconds = 86400;

std::vector<ChestItemEntry> parseRewardList(const XMLNode* list)
{
    std::vector<ChestItemEntry> entries;
    if (!list || !list->children)
        return entries;
    for (int32_t i = 0; i < list->children->count(); ++i) {
        const XMLNode* item = list->children->objectAtIndex(i);
        const int32_t type = parseChestItemType(item->name ? item->name->getUtf8String() : std::string());
        // An element that maps to NoProduct is left out, so a random pick from the list cannot
        // land on it.
        if (type != Rewards::NoProduct)
            entries.push_back(parseChestItem(item, type));
    }
    return entries;
}

} // namespace

MissionConfig& MissionConfig::instance()
{
    // Construction already reads the configuration, so code reached from the constructor must not
    // call `instance` again while this static is being initialised.
    static MissionConfig config;
    return config;
}

MissionConfig::MissionConfig()
{
    restart();
}

void MissionConfig::restart()
{
    // `parseSection` replaces the reward lists only when the section has a rewards element, so
    // they are emptied here, or the former run's lists could survive.
    smallRewards.clear();
    mediumRewards.clear();
    largeRewards.clear();
    missions.clear();
    XMLNode* cached = ServerConfigManager::instance()->getConfig();
    if (const XMLNode* section = ConfigXml::find(cached, kSection)) {
        parseSection(section);
        return;
    }
    loadFromBundle();
}

MissionConfig::~MissionConfig()
{
    if (loader)
        loader->release();
}

void MissionConfig::loadFromBundle()
{
    // A loader left from a failed read is still held and is used again; after a successful read
    // the pointer is null and a new one is made.
    if (!loader) {
        loader = (new HashedXMLDomLoader())->initWithPasswordGenerator(this);
        loader->xmlDelegate = this;
    }
    // the bundle read and the digest check finish within the call
    loader->loadBundleFile(ZString::createWithUtf8(kFileName));
}

ZString* MissionConfig::generatePassword()
{
    return ZString::createWithUtf8(kMissionsKey);
}

void MissionConfig::xmlLoaded(XMLNode* root, ZString* source, bool success)
{
    if (!success) {
        NX3::log(NX3::LogLevel::Warning, kMissionConfigTag, "'%1' is missing, unsigned or not XML; the missions stay as they are",
                 source ? source->getUtf8String() : std::string());
        return;
    }
    parseSection(root);
    if (loader) {
        // released after the loader has returned from this call
        loader->autorelease();
        // Cleared so that the destructor does not release it a second time.
        loader = nullptr;
    }
}

void MissionConfig::parse(XMLNode* root)
{
    // The delegate is told even when the reply has no missions section, and only after parsing, so
    // it sees the new list.
    parseSection(ConfigXml::find(root, kSection));
    if (delegate)
        delegate->onMissionsConfigUpdated();
    if (const XMLNode* widget = ConfigXml::find(root, "mok2_challenges_widget"))
        parseWidget(widget);
}

void MissionConfig::parseSection(const XMLNode* section)
{
    if (!section)
        return;
    missions.clear();
    // A section without rewards keeps the present lists, while the missions above are dropped even
    // if none follow.
    if (const XMLNode* rewards = ConfigXml::child(section, "rewards")) {
        smallRewards = parseRewardList(ConfigXml::child(rewards, "small"));
        mediumRewards = parseRewardList(ConfigXml::child(rewards, "medium"));
        largeRewards = parseRewardList(ConfigXml::child(rewards, "large"));
    }
    const XMLNode* list = ConfigXml::child(section, "missions");
    if (!list || !list->children)
        return;
    for (int32_t i = 0; i < list->children->count(); ++i)
        missions.push_back(parseMission(list->children->objectAtIndex(i)));
}

MissionEntry MissionConfig::parseMission(const XMLNode* element)
{
    MissionEntry entry;
    // an id names the mission: any number does
    entry.id = ConfigXml::intAttribute(element, "id", 0, INT32_MIN, INT32_MAX);
    const std::string reward = ConfigXml::stringAttribute(element, "reward");
    // Anything but the two exact words gives 2, the large list.
    entry.rewardSize = reward == "small" ? 0 : reward == "medium" ? 1 : 2;
    entry.type = ConfigXml::stringAttribute(element, "type");
    entry.eventCodes = getEventCodesForType(entry.type);
    entry.count = ConfigXml::intAttribute(element, "count", 0, 0, ConfigXml::kMaxCount);
    entry.timeout = ConfigXml::intAttribute(element, "timeout", 0, 0, ConfigXml::kMaxSeconds);
    entry.unique = ConfigXml::stringAttribute(element, "unique") == "true";
    entry.argument = ConfigXml::intAttribute(element, "argument", 0, 0, ConfigXml::kMaxCount);
    // the rotation takes its part only from a queue that fits a window in seconds, below
    const int32_t queue = ConfigXml::intAttribute(element, "queue", 0, INT32_MIN, INT32_MAX);
    // a queue too large for a window in seconds takes no part in the rotation anyway
    entry.duration = queue > 0 && queue < INT32_MAX / kDaySeconds ? queue * kDaySeconds : 0;
    // Queue 1 gives index 0 and a window of 86400 seconds, queue 0 gives −1 and no window;
    // INT32_MIN stays as it is because subtracting one would overflow.
    entry.queueIndex = queue == INT32_MIN ? INT32_MIN : queue - 1;
    return entry;
}

void MissionConfig::parseWidget(const XMLNode* widget)
{
    const int32_t percent = ConfigXml::intAttribute(ConfigXml::child(widget, "percent"), "val", 0, 0, 100);
    const std::string edition = ConfigXml::stringAttribute(ConfigXml::child(widget, "edition"), "val");
    MissionManager::instance()->setWidgetEdition(ZString::createWithStdString(edition), percent);
}

const std::vector<ChestItemEntry>& MissionConfig::getRewardList(int32_t size) const
{
    return size == 0 ? smallRewards : size == 1 ? mediumRewards : largeRewards;
}

ZString* MissionConfig::menuString(int64_t index)
{
    if (index < 0)
        return nullptr;
    return TextResources::findString(ResourceId(STR_MENU, static_cast<int32_t>(index)));
}

ZString* MissionConfig::getMissionText(const std::string& type)
{
    return menuString(getMissionTextId(type));
}
