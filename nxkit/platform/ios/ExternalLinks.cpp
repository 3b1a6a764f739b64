/*
 * Opens links outside the game and finds out which sibling applications are installed. A link with
 * the application prefix ends in showStoreProductPage, which only logs; other links pass through
 * rewriteSocialLink to the host's opener. The scheme check used for that refuses every scheme, so
 * links reach the opener unchanged. getInstalledApps converts between the engine's arrays and
 * plain strings around installedApps, which asks the pasteboards first and the desktop entries
 * second.
 */
#include "nxkit/platform/ios/ExternalLinks.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/SchemeHandlers.h"
#include "nxkit/platform/host/UrlLauncher.h"
#include "nxkit/platform/ios/NamedPasteboard.h"

#include <algorithm>
#include <set>

namespace ZNative {

namespace {

const char kTag[] = "Links";
const char kApplicationLinkPrefix[] = "lk:app:";

// One row of the rewrite table: scheme is what the check is asked about, and prefix is what the
// new link starts with. The domain is a pointer to member, so it is read from the settings passed
// to each call.
struct SocialRewrite {
    const char* scheme = nullptr;
    std::string LinkSettings::*domain = nullptr;
    const char* prefix = nullptr;
};

const SocialRewrite kRewrites[] = {
    {"fb://profile/", &LinkSettings::socialNetworkDomain, "fb://profile/"},
    {"twitter://", &LinkSettings::microblogDomain, "twitter://user?screen_name="},
    {"youtube://", &LinkSettings::videoServiceDomain, "youtube://"},
};

// the feeder's names become a pasteboard file name and a link scheme: plain words only
bool isSiblingName(const std::string& name)
{
    // Dots and slashes are refused, so a name cannot add a further part to the pasteboard name or
    // lead to another folder.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// No social application is ever installed on this platform.
bool canOpenApplicationScheme(const std::string&)
{
    return false;
}

} // namespace

std::string rewriteSocialLink(const std::string& link, const LinkSettings& settings,
    const std::function<bool(const std::string& scheme)>& canOpenScheme)
{
    std::string result = link;
    for (const SocialRewrite& rewrite : kRewrites) {
        const std::string webPart = settings.*rewrite.domain + "/";
        if (!canOpenScheme(rewrite.scheme))
            continue;
        const size_t found = result.find(webPart);
        if (found != std::string::npos)
            result = rewrite.prefix + result.substr(found + webPart.size());
    }
    return result;
}

bool openExternalLink(ZString* link)
{
    const std::string text = link ? link->getUtf8String() : std::string();
    if (text.rfind(kApplicationLinkPrefix, 0) == 0) {
        // sizeof counts the terminating zero, hence the minus one: seven characters are skipped
        // and "lk:app:123" gives "123".
        showStoreProductPage(nullptr, ZString::createWithUtf8(text.substr(sizeof(kApplicationLinkPrefix) - 1).c_str()));
        return true;
    }
    return NX3::Host::openUrl(rewriteSocialLink(text, LinkSettings(), canOpenApplicationScheme));
}

void showStoreProductPage(ZString* pageLink, ZString* storeItemId)
{
    (void)pageLink;
    NX3::log(NX3::LogLevel::Info, kTag, "No store page on this platform for item %1",
        storeItemId ? storeItemId->getUtf8String() : std::string());
}

bool isStoreReviewAvailable()
{
    return false;
}

void requestStoreReview()
{
    NX3::log(NX3::LogLevel::Info, kTag, "No review prompt on this platform.");
}

std::vector<std::string> installedApps(const std::vector<std::string>& names, const SiblingSettings& settings)
{
    const std::vector<std::string> folders =
        settings.entryFolders.empty() ? NX3::Host::desktopEntryFolders() : settings.entryFolders;
    std::vector<std::string> found;
    std::set<std::string> seen;
    for (const std::string& name : names) {
        if (!isSiblingName(name)) {
            NX3::log(NX3::LogLevel::Warning, kTag, "Skipped a sibling application name that is not plain");
            continue;
        }
        // insert answers false for a name already handled, which keeps the first occurrence and
        // its place in the result.
        if (!seen.insert(name).second)
            continue;
        const std::string pasteboard = settings.pasteboardPrefix + "." + name;
        if (NamedPasteboard::exists(pasteboard)) {
            // With the default prefix, "my_game" is looked up as "org.nxkit.my_game"; if that
            // holds "2", the entry is "my_game:2". An existing pasteboard settles the question, so
            // the desktop entries are not asked.
            const std::string text = NamedPasteboard::getString(pasteboard);
            found.push_back(text.empty() ? name : name + ":" + text);
            continue;
        }
        std::string scheme = name;
        // URL schemes cannot contain underscores, so "my_game" is looked up as "mygame", while the
        // result keeps the original name.
        scheme.erase(std::remove(scheme.begin(), scheme.end(), '_'), scheme.end());
        if (NX3::Host::isSchemeHandled(scheme, folders))
            found.push_back(name);
    }
    return found;
}

ZArray<ZString>* getInstalledApps(ZArray<ZString>* extraNames)
{
    std::vector<std::string> names;
    // A null array counts as an empty one, and null elements are passed over, so the answer is an
    // array in either case.
    for (int32_t i = 0; extraNames && i < extraNames->count(); ++i) {
        if (ZString* name = extraNames->objectAtIndex(i))
            names.push_back(name->getUtf8String());
    }
    ZArray<ZString>* installed = ZArray<ZString>::create();
    for (const std::string& entry : installedApps(names, SiblingSettings()))
        installed->addObject(ZString::createWithStdString(entry));
    return installed;
}

} // namespace ZNative
