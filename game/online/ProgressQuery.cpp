/*
 * Builds the addresses of the progress server's requests from preferences, device facts and
 * purchase counts. Both URL functions set the base, add the shared identity, then their own
 * parameters, with the device token last; the order of the calls is the order in the query. An
 * empty address gives an empty result, because the builder returns nothing without a base.
 */
#include "game/online/ProgressQuery.h"

#include "game/online/QueryStringBuilder.h"
#include "game/online/UuidRequester.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/Md5.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/DeviceInformation.h"

namespace {

// Turns a null string into an empty one, so a missing value still produces its parameter, with
// nothing after the "=".
std::string textOf(ZString* text)
{
    return text ? text->getUtf8String() : std::string();
}

std::string stringPreference(ZString* key)
{
    return Preferences::instance ? textOf(Preferences::instance->getStringForKey(key, nullptr)) : std::string();
}

// what every request carries: who is asking, with which build
void addIdentity(QueryStringBuilder& query)
{
    const std::string secureId = UuidRequester::secureId();
    query.addIf("secure_id", secureId, !secureId.empty());
    query.add("protocol", "4");
    const std::string device = textOf(ZNative::getDeviceUUID());
    // The device id goes out as the hex MD5 of its UTF-8 bytes. A missing id hashes the empty
    // text, so the parameter is present either way.
    query.add("mac", md5HexDigest(reinterpret_cast<const uint8_t*>(device.data()), device.size()));
    query.add("application", isAdsFreeBuild() ? "mok2" : "mok2_f2p");
    // Calling an empty std::function throws, so the hook is tested first.
    query.add("version", ProgressQuery::applicationVersion ? ProgressQuery::applicationVersion() : std::string());
}

void addDeviceToken(QueryStringBuilder& query)
{
    const std::string token = stringPreference(PREFS_PUSH_TOKEN);
    // An underage user's token is left out even when one is stored.
    query.addIf("device_token", token, !token.empty() && !isUserUnderage());
}

} // namespace

namespace ProgressQuery {

int32_t haveBought()
{
    for (const char* item : {"candyrain", "balloons", "hints", "teleports", "bombs", "coins"}) {
        // One nonzero count settles the answer, so the later items are not looked up.
        if (PurchaseHelper::getBoughtCount(PurchaseHelper::makeItemId(item)) != 0)
            return 1;
    }
    return 0;
}

std::string registrationUrl(const std::string& address)
{
    QueryStringBuilder query;
    query.setBase(address);
    addIdentity(query);
    query.add("language", stringPreference(Preferences::localeKey()));
    query.add("age", std::to_string(getUserAge()));
    query.add("country", textOf(ZNative::getCountryCode()));
    query.add("timezone", textOf(ZNative::getTimeZoneOffset()));
    query.add("platform", textOf(ZNative::getPlatformName()));
    query.add("have_bought", std::to_string(haveBought()));
    addDeviceToken(query);
    return query.build();
}

std::string friendsUrl(const std::string& address)
{
    QueryStringBuilder query;
    query.setBase(address);
    addIdentity(query);
    addDeviceToken(query);
    return query.build();
}

} // namespace ProgressQuery
