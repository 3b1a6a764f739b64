/*
 * Keeps the sorted list of achievement entries and the map button switch, and tells a delegate
 * whenever the list changes. restart empties both, then fills them from the cached server
 * configuration or, failing that, from the bundle's file, whose result arrives in xmlLoaded. A
 * later server configuration comes in through parse. Every source ends in setEntries, which sorts
 * the list and notifies.
 */
#include "game/progression/achievements/Mok2AchievementsConfig.h"

#include "game/online/ConfigXml.h"
#include "game/online/ServerConfigManager.h"
#include "game/progression/achievements/AchievementsConfigXml.h"
#include "game/progression/achievements/AchievementsKey.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <utility>

namespace {

const char kTag[] = "Achievements";
const char kSection[] = "achievements_config";
const char kFileName[] = "achievements_config.xml";

// Compares pack first and level second, the order setEntries sorts by: (2, 5) comes before (3, 0).
bool entryBefore(const Mok2LocalAchievement& entry, std::pair<int32_t, int32_t> place)
{
    return std::make_pair(entry.pack, entry.level) < place;
}

} // namespace

Mok2AchievementsConfig& Mok2AchievementsConfig::instance()
{
    static Mok2AchievementsConfig config;
    return config;
}

// The delegate is still null here, so nobody is told of this first read; whoever becomes the
// delegate later has to look at the list itself.
Mok2AchievementsConfig::Mok2AchievementsConfig()
{
    restart();
}

void Mok2AchievementsConfig::restart()
{
    mapButton = false;
    // The delegate hears of the empty list first and again once a source has been read.
    setEntries({});
    if (const XMLNode* section = ConfigXml::find(ServerConfigManager::instance()->getConfig(), kSection)) {
        replaceEntries(section);
        return;
    }
    // A loader left over from a failed read is used again.
    if (!loader) {
        loader = (new HashedXMLDomLoader())->initWithPasswordGenerator(this);
        loader->xmlDelegate = this;
    }
    // the bundle read and the digest check finish within the call
    loader->loadBundleFile(ZString::createWithUtf8(kFileName));
}

Mok2AchievementsConfig::~Mok2AchievementsConfig()
{
    if (loader)
        loader->release();
}

void Mok2AchievementsConfig::parse(XMLNode* root)
{
    // a configuration without the section keeps the list it has
    XMLNode* section = ConfigXml::find(root, kSection);
    if (!section)
        return;
    NX3::log(NX3::LogLevel::Debug, kTag, "The server configuration has the achievements section");
    replaceEntries(section);
}

void Mok2AchievementsConfig::replaceEntries(const XMLNode* section)
{
    // The switch is set before the list because setEntries calls the delegate, which may read
    // both.
    mapButton = AchievementsConfigXml::readMapButton(section);
    setEntries(AchievementsConfigXml::readEntries(section));
}

void Mok2AchievementsConfig::xmlLoaded(XMLNode* root, ZString* source, bool success)
{
    // On failure the list stays as it is, empty after a restart, and the loader stays held for the
    // next attempt.
    if (!success) {
        NX3::log(NX3::LogLevel::Warning, kTag, "'%1' is missing, unsigned or not XML; no achievement rewards",
                 source ? source->getUtf8String() : std::string());
        return;
    }
    // The file's root is itself the section, whereas parse has to look for the section below its
    // root.
    replaceEntries(root);
    if (loader) {
        // released after the loader has returned from this call
        loader->autorelease();
        loader = nullptr;
    }
}

ZString* Mok2AchievementsConfig::generatePassword()
{
    return ZString::createWithUtf8(kAchievementsKey);
}

// The pointer leads into the list and is valid only until setEntries replaces it.
const Mok2LocalAchievement* Mok2AchievementsConfig::findEntry(const std::string& id) const
{
    for (const Mok2LocalAchievement& entry : entries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

// Needs the sorted list. With entries at (0, 3), (1, 2), (1, 2) and (2, 0), a call for (1, 2)
// finds the second one as the bound, visits the one before it, then both at (1, 2). The visitor
// must not replace the list, as the iterators point into it.
void Mok2AchievementsConfig::forEachUpToLevel(int32_t pack, int32_t level,
                                              const std::function<void(const Mok2LocalAchievement&)>& visit) const
{
    const std::pair<int32_t, int32_t> place(pack, level);
    auto entry = std::lower_bound(entries.begin(), entries.end(), place, entryBefore);
    for (auto before = entries.begin(); before != entry; ++before)
        visit(*before);
    for (; entry != entries.end() && entry->pack == pack && entry->level == level; ++entry)
        visit(*entry);
}

void Mok2AchievementsConfig::setEntries(std::vector<Mok2LocalAchievement> list)
{
    // A stable sort keeps entries of the same pack and level in the order their source gave them.
    std::stable_sort(list.begin(), list.end(), [](const Mok2LocalAchievement& a, const Mok2LocalAchievement& b) {
        return std::make_pair(a.pack, a.level) < std::make_pair(b.pack, b.level);
    });
    entries = std::move(list);
    if (delegate)
        delegate->onConfigUpdated();
}
