#pragma once

#include "nxkit/core/Shared.h"
#include "nxkit/core/ZObject.h"

#include <cstdint>
#include <map>
#include <string>

class Texture2D;
class XMLNode;
class ZString;

/// The sponsor of the missions: its texts, its link and the six pictures of its pack,
/// read from the cached zip archive without extracting it. Main thread.
class MissionSponsor : public ZObject {
public:
    /// The cached pack in the caches folder.
    static constexpr const char* kPackFile = "mission_sponsor_pack";

    /// A new autoreleased sponsor from a "banner" of type "mission" with a "pack_id"; null otherwise.
    static MissionSponsor* createFromNode(const XMLNode* node);
    /// The cached pack's path.
    static std::string packPath();

    const char* className() const override { return "MissionSponsor"; }
    void dealloc() override;

    bool isPackReady() const { return packReady; }
    /// All six pictures present in the cached pack.
    void checkPack();
    /// A picture of the pack, kept by the sponsor; null when it cannot be read.
    Texture2D* loadTexture(const std::string& fileName);
    /// The text in the locale of "PREFS_LOCALE", else in "en"; null without one. Autoreleased.
    ZString* getText(const std::string& key) const;
    /// "<id>_challenges", else the built-in title.
    ZString* getChallengesTitle() const;
    /// "<id>_congratulations", else the built-in text.
    ZString* getCongratulationsText() const;
    /// Opens the link outside the game (http and https only); nothing without one.
    void openLink() const;

    std::string bannerBig = "banner_big.png";
    std::string bannerSmall = "banner_small.png";
    std::string bottomBannerChar = "bottom_banner_char.png";
    std::string bottomBannerEdge = "bottom_banner_edge.png";
    std::string bottomBannerTile = "bottom_banner_tile.png";
    std::string missionPopup = "mission_popup.png";
    int32_t packId = 0;
    int32_t id = 0;
    std::string url;
    /// Text key → (language code → text).
    std::map<std::string, std::map<std::string, std::string>> textpack;
    bool packReady = false;
    std::map<std::string, utility::shared<Texture2D>> textures;
};
