#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ZString;

/// The build's own configuration, kept out of the sources: the secrets, the
/// service hosts, the ad-server network code and the store ids. Read from
/// "build-settings.json" in the application's config folder before the early
/// registration; every key holds a string, and an empty or missing key leaves
/// what depends on it off (an empty table entry or address). No value is ever
/// logged, only key names.
struct BuildSettings {
    std::string mediationAppKey;
    std::string sponsorshipAnalyticsKey;
    std::string analyticsKey;
    std::string secondAnalyticsKey;
    std::string crashReportLiveId;
    std::string crashReportBetaId;
    std::string bannerFeederHost;
    std::string storeHost;
    std::string configurationHost;
    std::string progressHost;
    std::string webHost;
    std::string adNetworkCode;
    std::string storeAppId;
    std::string phoneStoreAppId;
    std::string tabletStoreAppId;
    /// The level-editor server; developer builds fetch maps from it.
    std::string levelEditorHost;
    /// Where the analytics logs are uploaded; empty keeps them on the machine.
    std::string analyticsHost;
    /// The social network's graph host, where profile pictures are fetched;
    /// empty keeps the platform's own.
    std::string graphHost;
    /// The maker's video site, which serves the cartoon player page; empty plays nothing.
    std::string videoSiteHost;
    /// The video service, whose watch page the player's link opens; empty opens nothing.
    std::string videoServiceHost;
    /// The hidden unlock of developer mode: button types 0 to 2, comma-separated. A
    /// deployment replaces it; empty unlocks nothing.
    std::string secretDebugSequence = "0,2,1,1,2,0";
    /// The no-ads edition's cartoon of each pack: up to seven video ids, comma-separated, in pack order; a pack
    /// without one plays an empty id.
    std::string cartoonVideoIds;
    /// The product's pages on the two social networks the pack selection links to ("https://" addresses only);
    /// empty: the button only logs.
    std::string firstSocialPage;
    std::string secondSocialPage;
};

/// The settings of a JSON object text. Unknown keys, values that are not strings
/// and values of the wrong form are logged by key name and left empty; false, with
/// nothing read, when the text is not a JSON object.
bool parseBuildSettings(const std::string& text, BuildSettings& settings);

/// Points the build table's settings entries and the service addresses at the
/// values derived from `settings`; empty settings turn them all off.
void applyBuildSettings(const BuildSettings& settings);

/// "build-settings.json" in the application's config folder.
std::string buildSettingsPath();

/// Reads, parses and applies the settings file; a missing or unreadable file
/// applies empty settings. True when a file was read and parsed.
bool loadBuildSettings();

/// The force-update link template, "https://" + store host + "/app/id%s"; empty while off.
const char* getForceUpdateLinkTemplate();

/// The analytics upload address, "https://" + analytics host + "/analytics/events"; empty while off.
const char* getAnalyticsEndpoint();

/// Where the legal pages live, "https://" + web host; empty while off (the pages are then never fetched).
const char* getLegalPagesBase();

/// The cartoon player page, "https://" + video site host + "/cartoons/player"; empty while off.
const char* getVideoPlayerPage();
/// The watch page, "https://" + video service host + "/watch?v="; empty while off.
const char* getVideoWatchPage();
/// The applied unlock sequence of developer mode, one button type per tap.
const std::vector<int32_t>& getSecretDebugSequence();

/// The video id of the pack's cartoon; empty when none is set.
std::string getCartoonVideoId(int32_t pack);
/// The page of social network 0 or 1; empty when none is set.
const char* getSocialPage(int32_t network);

/// The banner feeder, "https://" + feeder host; empty means no feeder.
const std::string& getBannerFeederAddress();
/// Tests point it at a server of their own.
void setBannerFeederAddress(const std::string& address);
/// The level editor's server, "https://" + editor host + "/editor/"; empty turns it off.
const std::string& getLevelEditorAddress();
/// Tests point it at a server of their own.
void setLevelEditorAddress(const std::string& address);

/// The keys the settings file knows, in file order, ending with null.
extern const char* const buildSettingsKeys[];
