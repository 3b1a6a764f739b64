#include "nxkit/platform/ios/ExternalLinks.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/UrlLauncher.h"

namespace ZNative {

namespace {

const char kTag[] = "Links";
const char kApplicationLinkPrefix[] = "lk:app:";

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

ZArray<ZString>* getInstalledApps(ZArray<ZString>* extraNames)
{
    (void)extraNames;
    return ZArray<ZString>::create();
}

} // namespace ZNative
