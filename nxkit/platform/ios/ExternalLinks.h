#pragma once

#include <functional>
#include <string>
#include <vector>

class ZString;
template <class T>
class ZArray;

namespace ZNative {

/// Build settings of the links: the web domains the social rewrites look for.
struct LinkSettings {
    std::string socialNetworkDomain = "facebook.com";
    std::string microblogDomain = "twitter.com";
    std::string videoServiceDomain = "youtube.com";
};

/// Where sibling applications are looked for: their published pasteboards
/// ("<prefix>.<name>") and the desktop entries that handle their link schemes.
struct SiblingSettings {
    std::string pasteboardPrefix = "org.nxkit";
    /// Desktop-entry folders (`NX3::Host::desktopEntryFolders`); empty: the usual ones.
    std::vector<std::string> entryFolders;
};

/// "lk:app:<id>" shows that application's store page and answers true; any other
/// link is rewritten for an installed social application, then opened outside the
/// game (http and https only). Answers whether it was opened.
bool openExternalLink(ZString* link);

/// The three social rewrites, in order: each whose application scheme
/// `canOpenScheme` accepts and whose web part ("<domain>/") the link holds
/// replaces the link by its prefix and the text after that part.
std::string rewriteSocialLink(const std::string& link, const LinkSettings& settings,
    const std::function<bool(const std::string& scheme)>& canOpenScheme);

/// No store page inside the game on this platform: logs the item.
void showStoreProductPage(ZString* pageLink, ZString* storeItemId);
/// No system review prompt on this platform.
bool isStoreReviewAvailable();
/// Logs the request.
void requestStoreReview();
/// The installed ones of the names (this build knows no siblings of its own), each
/// once, in order: "name:text" for a pasteboard that holds text, "name" for an empty
/// one; without a pasteboard, "name" when a desktop entry handles "<name without
/// underscores>://". A name that is not 1 to 64 of a-z, 0-9, '_' is skipped (logged).
/// Only files are read. Autoreleased.
ZArray<ZString>* getInstalledApps(ZArray<ZString>* extraNames);
std::vector<std::string> installedApps(const std::vector<std::string>& names, const SiblingSettings& settings);

namespace ApplicationFunctionality {

/// Which of the maker's other applications are installed.
class InstalledAppsProvider {
public:
    virtual ~InstalledAppsProvider() = default;
    virtual ZArray<ZString>* getInstalledApps(ZArray<ZString>* extraNames) = 0;
};

class DefaultInstalledAppsProvider : public InstalledAppsProvider {
public:
    ZArray<ZString>* getInstalledApps(ZArray<ZString>* extraNames) override { return ZNative::getInstalledApps(extraNames); }
};

} // namespace ApplicationFunctionality

} // namespace ZNative
