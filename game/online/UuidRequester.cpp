/*
 * Obtains a secure id from the progress server with one post and keeps it in the preferences, so
 * later requests are answered from there. A request queues its callback first; a stored id, or a
 * build without a registration address, then answers the queue at once, while a running post
 * answers it from loaderFinished. These paths meet in finish, which empties the queue. The loader
 * field doubles as the mark that a registration is running.
 */
#include "game/online/UuidRequester.h"

#include "game/online/JsonFields.h"
#include "game/online/ProgressQuery.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/ServiceAddresses.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Loader.h"

#include <json/json.h>

UuidRequester* UuidRequester::instance()
{
    static UuidRequester* requester = [] {
        auto* made = new UuidRequester();
        made->init();
        return made;
    }();
    return requester;
}

ZString* UuidRequester::secureIdKey()
{
    return PREFS_USER_ID_TEMPLATE;
}

std::string UuidRequester::secureId()
{
    ZString* stored = Preferences::instance ? Preferences::instance->getStringForKey(secureIdKey(), nullptr) : nullptr;
    return stored ? stored->getUtf8String() : std::string();
}

void UuidRequester::request(std::function<void(bool)> callback)
{
    callbacks.push_back(std::move(callback));
    // The new callback is already queued, so finish reaches it too, and it runs before request
    // returns.
    if (!secureId().empty()) {
        finish(true);
        return;
    }
    if (loader || !isSocialProgressEnabled())
        return;
    const std::string address = F2P_REGISTRATION_URL ? F2P_REGISTRATION_URL->getUtf8String() : std::string();
    if (address.empty()) {
        // no progress server in this build: nobody waits for an answer that never comes
        finish(false);
        return;
    }
    loader = new Loader();
    loader->init();
    loader->async = true;
    loader->timeout = 60.0f;
    loader->delegate = this;
    loader->name = "player id";
    loader->maxBodyBytes = NX3::Host::kShortReplyLimit;
    loader->post(ZString::createWithStdString(ProgressQuery::registrationUrl(address)), nullptr);
}

void UuidRequester::loaderFinished(ZData* data, ZString*, bool success)
{
    // The loader is dropped before the callbacks run: with the field null, a request made from one
    // of them can start a new registration.
    if (loader) {
        loader->delegate = nullptr;
        loader->release();
        loader = nullptr;
    }
    bool outcome = false;
    Json::Value reply;
    if (success && JsonFields::parse(JsonFields::bytesOf(data), reply)) {
        const Json::Value& id = JsonFields::member(reply, "secure_id");
        if (id.isString() && !id.asString().empty() && Preferences::instance) {
            // Stored before finish, so a callback that hears true can already read the id through
            // secureId.
            Preferences::instance->setStringForKey(ZString::createWithStdString(id.asString()), secureIdKey(), true);
            outcome = true;
        }
    }
    finish(outcome);
}

void UuidRequester::finish(bool outcome)
{
    // a callback may queue a new request: it waits for the next round
    std::vector<std::function<void(bool)>> waiting;
    waiting.swap(callbacks);
    for (const auto& callback : waiting) {
        if (callback)
            callback(outcome);
    }
}
