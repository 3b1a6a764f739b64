/*
 * Shows the rate prompt, acts on the button chosen and builds the review link that the rate button
 * opens. The alert's callback carries shared references to what it needs, so it does not depend on
 * showRateDialog() still running. For each known button the preference is written first and the
 * caller's callback runs last. Preferences are skipped when there is no instance.
 */
#include "nxkit/platform/ios/RateDialog.h"

#include "nxkit/core/PlaceholderFormat.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Shared.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/NativeAlerts.h"
#include "nxkit/platform/ios/ExternalLinks.h"

#include <sstream>
#include <vector>

namespace ZNative {

namespace {

// The versions this platform answers as: the review prompt's modern link.
const char kThisSystemVersion[] = "7.0";

// "7.0.1" gives {7, 0, 1}. atoi() turns a part with no leading number into 0, and an empty string
// gives no parts.
std::vector<int> versionParts(const std::string& version)
{
    std::vector<int> parts;
    std::istringstream in(version);
    std::string part;
    while (std::getline(in, part, '.'))
        parts.push_back(std::atoi(part.c_str()));
    return parts;
}

bool isAtLeast(const std::string& version, const std::string& minimum)
{
    std::vector<int> have = versionParts(version);
    std::vector<int> need = versionParts(minimum);
    // The shorter list is filled with zeros, so "7" equals "7.0". The vectors then compare part by
    // part, which puts "10.0" above "7.0", where comparing text would put it below.
    const size_t size = std::max(have.size(), need.size());
    have.resize(size, 0);
    need.resize(size, 0);
    return have >= need;
}

std::string utf8(const ZString* text)
{
    return text ? text->getUtf8String() : std::string();
}

void setDontAsk()
{
    if (Preferences::instance)
        Preferences::instance->setBooleanForKey(true, ZString::createWithUtf8("KEY_DONT_ASK"), false);
}

} // namespace

std::string reviewLinkFor(const std::string& storeItemId, const std::string& systemVersion, const ReviewLinkSettings& settings)
{
    // "6.1" takes the review-page form; "7.0" itself and "10.2" take the short one.
    const std::string pattern = isAtLeast(systemVersion, "7.0")
        ? "itms-apps://" + settings.storeHost + "/app/id%1"
        : "itms-apps://" + settings.reviewHost
            + "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=%1";
    return NX::substitutePlaceholders(pattern, {storeItemId});
}

ZString* getReviewLink(ZString* storeItemId)
{
    return ZString::createWithStdString(reviewLinkFor(utf8(storeItemId), kThisSystemVersion, ReviewLinkSettings()));
}

void showRateDialog(ZString* title, ZString* message, ZString* laterTitle, ZString* rateTitle, ZString* neverTitle,
    ZString* productPageLink, ZString* storeItemId, std::function<void(int answer)> callback)
{
    NX3::Host::NativeAlert alert;
    alert.title = utf8(title);
    alert.message = utf8(message);
    // The order fixes the numbers in the switch below: 0 rate, 1 later, 2 never. They differ from
    // the RateAnswer codes, where later is 0 and rate is 1.
    alert.buttons = {utf8(rateTitle), utf8(laterTitle), utf8(neverTitle)};
    // the page link goes with the prompt while it is up; only the item id is read
    const utility::shared<ZString> pageLink(productPageLink);
    const utility::shared<ZString> itemId(storeItemId);
    NX3::Host::nativeAlerts().show(alert, [pageLink, itemId, callback](const NX3::Host::NativeAlertAnswer& answer) {
        switch (answer.button) {
        case 0:
            // Recorded before the link is opened, since opening it can send the program to the
            // background.
            setDontAsk();
            openExternalLink(getReviewLink(itemId.get()));
            if (callback)
                callback(RateNow);
            break;
        case 1:
            if (Preferences::instance)
                Preferences::instance->setIntForKey(0, ZString::createWithUtf8("KEY_SHOW_COUNTUP"), false);
            if (callback)
                callback(RateLater);
            break;
        case 2:
            setDontAsk();
            if (callback)
                callback(RateNever);
            break;
        default:
            break;
        }
    });
}

} // namespace ZNative
