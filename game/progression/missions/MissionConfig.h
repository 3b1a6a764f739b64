#pragma once

#include "game/online/Rewards.h"
#include "game/online/ServerConfigManagerDelegate.h"
#include "game/progression/missions/MissionEntry.h"
#include "game/shell/HashedXMLDomLoader.h"
#include "nxkit/platform/ios/XMLDomLoaderDelegate.h"

#include <string>
#include <vector>

/// Told after every application of the server configuration.
class MissionConfigDelegate {
public:
    virtual ~MissionConfigDelegate() = default;
    virtual void onMissionsConfigUpdated() = 0;
};

/// The missions on offer and the three reward lists that pay them: the server
/// configuration's "missions_config" section when it has one, else the bundle's
/// signed "missions_config.xml". Also passes the widget section on to the manager.
class MissionConfig : public ServerConfigManagerDelegate,
                      public HashedXMLDomLoader::PasswordGenerator,
                      public XMLDomLoaderDelegate {
public:
    /// Created on first use.
    static MissionConfig& instance();

    MissionConfig();
    ~MissionConfig() override;
    MissionConfig(const MissionConfig&) = delete;
    MissionConfig& operator=(const MissionConfig&) = delete;

    /// The applied server configuration: its section (when present), then the delegate, then the widget section.
    void parse(XMLNode* root) override;
    void xmlLoaded(XMLNode* root, ZString* source, bool success) override;
    ZString* generatePassword() override;

    /// Reads the section node itself; nothing for null.
    void parseSection(const XMLNode* section);
    /// The bundle's file again (the start-up path and tests).
    void loadFromBundle();
    /// Forgets what was read and reads the current data folder's cached section, else the bundle's file: a launch
    /// after an application ended in the process starts from its own configuration.
    void restart();

    /// 0 small, 1 medium, 2 large; any other size gives the large list.
    const std::vector<ChestItemEntry>& getRewardList(int32_t size) const;
    const std::vector<MissionEntry>& getMissions() const { return missions; }

    /// The type's description text, or null.
    static ZString* getMissionText(const std::string& type);
    /// The STR_MENU text of the index, or null.
    static ZString* menuString(int64_t index);
    /// One mission element read with its defaults.
    static MissionEntry parseMission(const XMLNode* element);

    /// The mission manager; not owned.
    MissionConfigDelegate* delegate = nullptr;

private:
    void parseWidget(const XMLNode* widget);

    std::vector<ChestItemEntry> smallRewards;
    std::vector<ChestItemEntry> mediumRewards;
    std::vector<ChestItemEntry> largeRewards;
    std::vector<MissionEntry> missions;
    /// Held while the file is read.
    HashedXMLDomLoader* loader = nullptr;
};
