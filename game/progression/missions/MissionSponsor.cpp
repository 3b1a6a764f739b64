/*
 * Reads the mission sponsor from a config node and serves its texts, link and pictures.
 * createFromNode fills the texts and ids, checkPack reads the entry list of the cached zip and
 * sets packReady, and loadTexture takes single pictures out of that same zip when asked and keeps
 * them in textures. Nothing here calls checkPack on its own, so packReady stays false until a
 * caller does. Text lookups go through getText, with the two mission captions falling back to the
 * game's own menu strings.
 */
#include "game/progression/missions/MissionSponsor.h"

#include "game/online/ConfigXml.h"
#include "game/progression/missions/MissionConfig.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceInfo.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"
#include "nxkit/core/ZipExtractor.h"
#include "nxkit/platform/ios/ExternalLinks.h"
#include "nxkit/platform/ios/ZNative.h"
#include "nxkit/ui/ZippedTexture2D.h"

#include <exception>
#include <set>

namespace {

const char kMissionSponsorTag[] = "MissionSponsor";
constexpr int32_t kChallengesTitle = 342;
constexpr int32_t kCongratulations = 344;

bool isMissionBanner(const XMLNode* node)
{
    return node && node->name && node->name->getUtf8String() == "banner"
        && ConfigXml::stringAttribute(node, "type") == "mission";
}

} // namespace

std::string MissionSponsor::packPath()
{
    return ZNative::getCachesDirectoryString() + "/" + kPackFile;
}

MissionSponsor* MissionSponsor::createFromNode(const XMLNode* node)
{
    // A banner without a pack_id is turned down before anything is allocated, so a returned
    // sponsor has had that attribute in its node.
    if (!isMissionBanner(node) || !ConfigXml::hasAttribute(node, "pack_id"))
        return nullptr;
    auto* sponsor = new MissionSponsor();
    sponsor->init();
    sponsor->autorelease();
    sponsor->packId = ConfigXml::intAttribute(node, "pack_id", 0, 0, ConfigXml::kMaxCount);
    sponsor->id = ConfigXml::intAttribute(node, "id", 0, INT32_MIN, INT32_MAX);
    sponsor->url = ConfigXml::text(ConfigXml::child(node, "url"));
    const XMLNode* texts = ConfigXml::child(node, "textpack");
    for (int32_t i = 0; texts && texts->children && i < texts->children->count(); ++i) {
        const XMLNode* text = texts->children->objectAtIndex(i);
        // The reference creates the title's entry at once. Two texts with the same title share one
        // language map, where the later text of a language wins, and a text without children
        // leaves an empty map, for which getText gives null.
        std::map<std::string, std::string>& languages = sponsor->textpack[ConfigXml::stringAttribute(text, "title")];
        for (int32_t j = 0; text->children && j < text->children->count(); ++j) {
            const XMLNode* language = text->children->objectAtIndex(j);
            languages[language->name ? language->name->getUtf8String() : std::string()] = ConfigXml::text(language);
        }
    }
    return sponsor;
}

void MissionSponsor::dealloc()
{
    textures.clear();
    ZObject::dealloc();
}

void MissionSponsor::checkPack()
{
    // Cleared first, so each early return below leaves the pack not ready, even after an earlier
    // check had passed.
    packReady = false;
    if (!ZNative::fileExists(ZString::createWithStdString(packPath())))
        return;
    std::set<std::string> names;
    try {
        NX3::ZipExtractor archive(packPath());
        for (const NX3::ZipEntry& entry : archive.getEntries())
            names.insert(entry.name);
    } catch (const std::exception& error) {
        // the framework's zip reader reports a damaged archive by throwing
        NX3::log(NX3::LogLevel::Warning, kMissionSponsorTag, "Pack %1 cannot be read: %2", packId, error.what());
        return;
    }
    // The names come from the sponsor's own fields and must match zip entries exactly. The first
    // one absent ends the check, so the log names one missing picture even when several are.
    for (const std::string* picture : {&bannerBig, &bannerSmall, &bottomBannerChar, &bottomBannerEdge, &bottomBannerTile, &missionPopup}) {
        if (names.count(*picture) == 0) {
            NX3::log(NX3::LogLevel::Info, kMissionSponsorTag, "Pack %1 lacks %2", packId, *picture);
            return;
        }
    }
    packReady = true;
}

Texture2D* MissionSponsor::loadTexture(const std::string& fileName)
{
    const auto found = textures.find(fileName);
    if (found != textures.end())
        return found->second.get();
    auto* texture = (new ZippedTexture2D())->initWithZipEntry(ZString::createWithStdString(packPath()),
                                                             ZString::createWithStdString(fileName), true, 0);
    // A failed load is not stored, so the next call for this name tries the zip again.
    if (!texture)
        return nullptr;
    if (ResourceMgr* resources = NX::Application::instance()->getResourceMgr()) {
        const float scale = resources->getScaleX(ResourceInfo {});
        texture->setScale(scale, scale);
    }
    // The map must take its reference before the release below; the other way round the texture
    // would be freed while still in use. Callers get a pointer that lasts as long as the sponsor
    // keeps the texture.
    textures[fileName] = texture;
    // the map holds the one reference now
    texture->release();
    return texture;
}

ZString* MissionSponsor::getText(const std::string& key) const
{
    const auto found = textpack.find(key);
    if (found == textpack.end())
        return nullptr;
    ZString* locale = Preferences::instance ? Preferences::instance->getStringForKey(Preferences::localeKey(), nullptr) : nullptr;
    const std::map<std::string, std::string>& languages = found->second;
    // With "en" and "de" stored, a "de" locale gets the German text, while "fr" or no locale at
    // all gets "en".
    auto text = locale ? languages.find(locale->getUtf8String()) : languages.end();
    if (text == languages.end())
        text = languages.find("en");
    return text == languages.end() ? nullptr : ZString::createWithStdString(text->second);
}

ZString* MissionSponsor::getChallengesTitle() const
{
    // Built from id, not packId: a sponsor with id 12 looks for "12_challenges".
    ZString* text = getText(std::to_string(id) + "_challenges");
    return text ? text : MissionConfig::menuString(kChallengesTitle);
}

ZString* MissionSponsor::getCongratulationsText() const
{
    ZString* text = getText(std::to_string(id) + "_congratulations");
    return text ? text : MissionConfig::menuString(kCongratulations);
}

void MissionSponsor::openLink() const
{
    // the opener takes web pages only, whatever scheme a reply names
    if (!url.empty())
        ZNative::openExternalLink(ZString::createWithStdString(url));
}
