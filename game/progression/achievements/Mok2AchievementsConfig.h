#pragma once

#include "game/online/ServerConfigManagerDelegate.h"
#include "game/shell/HashedXMLDomLoader.h"
#include "nxkit/platform/ios/XMLDomLoaderDelegate.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// One achievement's place in the local rewards: the level that makes it visible and what
/// its claim gives (kind 0 none, 1 coins, 2 balloons, 3 teleports, 4 bombs, 5 hints, 6 the store item).
struct Mok2LocalAchievement {
    /// The achievement's identifier as it stores it ("<bundle id>.acMissions100").
    std::string id;
    int32_t pack = 0;
    int32_t level = 0;
    uint32_t kind = 0;
    /// Store item name, kind 6 only.
    std::string item;
    uint32_t amount = 0;
};

/// Told after the list changed.
class Mok2AchievementsConfigDelegate {
public:
    virtual ~Mok2AchievementsConfigDelegate() = default;
    virtual void onConfigUpdated() = 0;
};

/// The list that ties achievements to levels and rewards. Its sources are the server
/// configuration's "achievements_config" section, else the bundle's signed
/// "achievements_config.xml" (the entries' form: AchievementsConfigXml.h). Main thread only.
class Mok2AchievementsConfig : public ServerConfigManagerDelegate,
                               public HashedXMLDomLoader::PasswordGenerator,
                               public XMLDomLoaderDelegate {
public:
    /// Created on first use.
    static Mok2AchievementsConfig& instance();

    /// Reads as restart does.
    Mok2AchievementsConfig();
    ~Mok2AchievementsConfig() override;
    Mok2AchievementsConfig(const Mok2AchievementsConfig&) = delete;
    Mok2AchievementsConfig& operator=(const Mok2AchievementsConfig&) = delete;

    /// Forgets what was read and reads the current data folder's cached section, else the bundle's file: a launch
    /// after an application ended in the process starts from its own list.
    void restart();

    void parse(XMLNode* root) override;
    void xmlLoaded(XMLNode* root, ZString* source, bool success) override;
    ZString* generatePassword() override;

    /// The first entry of exactly that identifier, or null.
    const Mok2LocalAchievement* findEntry(const std::string& id) const;
    /// Every entry up to (pack, level) inclusive, in list order.
    void forEachUpToLevel(int32_t pack, int32_t level, const std::function<void(const Mok2LocalAchievement&)>& visit) const;
    bool isEmpty() const { return entries.empty(); }
    const std::vector<Mok2LocalAchievement>& getEntries() const { return entries; }
    /// Whether the bundle's file is still held (it failed or was never answered).
    bool isHoldingLoader() const { return loader != nullptr; }

    /// Whether the configuration lets the map offer the achievements screen (off unless it says so).
    bool allowsMapButton() const { return mapButton; }

    /// Replaces the list, sorted by pack, then level, then tells the delegate; tests fill it so too.
    void setEntries(std::vector<Mok2LocalAchievement> list);

    /// The local achievements; not owned.
    Mok2AchievementsConfigDelegate* delegate = nullptr;

private:
    void replaceEntries(const XMLNode* section);

    std::vector<Mok2LocalAchievement> entries;
    bool mapButton = false;
    /// Held while the bundle's file is read.
    HashedXMLDomLoader* loader = nullptr;
};
