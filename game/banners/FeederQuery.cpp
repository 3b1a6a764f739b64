/*
 * Turns plain values into the text of a feeder configuration request. One function joins the
 * request's address from a filled-in query; the other works out the placement list that a caller
 * puts into that query beforehand as its "d" value. Neither keeps state between calls, so the
 * result depends on the arguments alone.
 */
#include "game/banners/FeederQuery.h"

#include "nxkit/core/PlaceholderFormat.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNative.h"

#include <algorithm>

namespace {

std::string encode(const std::string& text)
{
    return ZNative::urlEncode(ZString::createWithStdString(text))->getUtf8String();
}

std::string size(const char* placement, int32_t width, int32_t height)
{
    return NX::formatString(std::string(placement) + ":%1x%2", width, height);
}

} // namespace

std::string feederConfigurationUrl(const FeederQuery& q)
{
    std::string url = NX::formatString(
        "%1app=%2&platform=%3&d=%4&fv=%5&locale=%6&lang=%7&store=%8&osversion=%9&version=%10&tz=%11&net=%12&model=%13&carrier=%14&hash=%15",
        q.baseAddress + "/feeder/csp?", encode(q.app), encode(q.platform), encode(q.placements), 3, encode(q.locale),
        encode(q.lang), encode(q.store), encode(q.osVersion), encode(q.version), encode(q.timeZone), q.network,
        encode(q.model), q.carrier, q.hash.empty() ? std::string("0") : encode(q.hash));
    url += "&sister_apps=";
    // a sibling's published text is outside input: encoded, it cannot add parameters
    for (size_t i = 0; i < q.sisterApps.size(); ++i)
        url += (i ? "," : "") + encode(q.sisterApps[i]);
    // An age of -1 means unknown and leaves the parameter out; a gate of -1 means no gate. An age
    // below the gate is reported as 0: with a gate of 13, age 9 sends "&age=0" and age 13 sends
    // "&age=13".
    if (q.userAge != -1)
        url += "&age=" + std::to_string(q.ageGate != -1 && q.userAge < q.ageGate ? 0 : q.userAge);
    return url;
}

std::string feederPlacementSizes(int32_t resolutionClass, float screenWidth, float screenHeight)
{
    const float larger = std::max(screenWidth, screenHeight);
    const float smaller = std::min(screenWidth, screenHeight);
    // A screen without a positive smaller side gets ratio 0 instead of a division by zero, and so
    // ends in the 768x1024 interstitial.
    const double ratio = smaller > 0.0f ? static_cast<double>(larger) / smaller : 0.0;
    std::string sizes;
    if (resolutionClass == 1)
        sizes = size("curtain", 320, 200);
    else if (resolutionClass == 2)
        sizes = size("curtain", 640, 400);
    else
        sizes = size("curtain", 768, 400);
    // The widest ratio is tested first, since it would also pass the second test. A 2436x1125
    // screen (2.17) takes 640x1386, 1136x640 (1.78) takes 640x1136, and 2048x1536 (1.33) takes
    // 768x1024.
    if (ratio >= 2.0)
        sizes += "," + size("interstitial", 640, 1386);
    else if (ratio >= 1.5555555555555556)
        sizes += "," + size("interstitial", 640, 1136);
    else
        sizes += "," + size("interstitial", 768, 1024);
    const int32_t icon = resolutionClass == 1 ? 60 : resolutionClass == 2 ? 90 : 150;
    sizes += "," + size("more_games", icon, icon);
    // These start values stand for resolution classes other than 1 to 4. Class 3 shares its
    // full-screen size with class 2, though its curtain and icon are the larger ones.
    int32_t width = 1536;
    int32_t height = 2048;
    if (resolutionClass == 1) {
        width = 320;
        height = 480;
    } else if (resolutionClass == 2 || resolutionClass == 3) {
        width = 640;
        height = 960;
    } else if (resolutionClass == 4) {
        width = 1200;
        height = 1600;
    }
    for (const char* placement : {"daily_gift", "sponsorship", "mission", "magic_gift", "magic_offer"})
        sizes += "," + size(placement, width, height);
    return sizes;
}
