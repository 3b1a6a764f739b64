/*
 * Answers ad requests from a table of scripts and plays the ads as timers. Loaders and managers
 * register themselves with the singleton on construction and leave it on destruction. Its update
 * ticks the loaders first, then the managers, and results reach the owner through delegate
 * callbacks. A callback may destroy the object that called it, so the registry doubles as the
 * check that a manager is still alive.
 */
#include "nxkit/platform/host/VastPlayer.h"

#include "nxkit/platform/host/JsonScript.h"

#include <vector>

VastPlayer& VastPlayer::instance()
{
    // Never deleted, so loaders and managers destroyed during process exit can still deregister.
    static VastPlayer* player = new VastPlayer();
    return *player;
}

void VastPlayer::setTagScript(const std::string& adTag, const VastTagScript& script) { scripts[adTag] = script; }

bool VastPlayer::setScriptJson(const std::string& text)
{
    Json::Value root;
    if (!parseScriptObject(text, root)) {
        return false;
    }
    for (const std::string& tag : root.getMemberNames()) {
        const Json::Value& entry = root[tag];
        if (!entry.isObject()) {
            // A malformed entry is passed over and the remaining tags still load.
            continue;
        }
        VastTagScript script;
        // The key's presence makes it an error, whatever its value; without it the default of true
        // is overwritten and the tag plays.
        script.error = entry.isMember("error");
        script.errorMessage = scriptText(entry, "error", "");
        script.duration = static_cast<float>(scriptNumber(entry, "duration", 0.0));
        script.clickAt = static_cast<float>(scriptNumber(entry, "clickAt", -1.0));
        script.skipAt = static_cast<float>(scriptNumber(entry, "skipAt", -1.0));
        scripts[tag] = script;
    }
    return true;
}

VastTagScript VastPlayer::scriptFor(const std::string& adTag) const
{
    const auto it = scripts.find(adTag);
    return it == scripts.end() ? VastTagScript() : it->second;
}

void VastPlayer::update(float seconds)
{
    // copies: a callback may make or destroy loaders and managers
    const std::vector<IMAAdsLoader*> loaderPass(loaders.begin(), loaders.end());
    for (IMAAdsLoader* loader : loaderPass) {
        // The copy may hold a pointer that an earlier callback in this pass has destroyed.
        if (loaders.contains(loader)) {
            loader->tick();
        }
    }
    // Copied after the loader pass, so a manager handed out in this update gets its first tick in
    // it too.
    const std::vector<IMAAdsManager*> managerPass(managers.begin(), managers.end());
    for (IMAAdsManager* manager : managerPass) {
        if (managers.contains(manager)) {
            manager->tick(seconds);
        }
    }
}

IMAAdsLoader::IMAAdsLoader() { VastPlayer::instance().add(this); }

IMAAdsLoader::~IMAAdsLoader() { VastPlayer::instance().remove(this); }

void IMAAdsLoader::requestAdsWithRequest(const std::string& adTagUrl)
{
    // A second request before the next tick replaces the first.
    pendingTag = adTagUrl;
    pending = true;
}

void IMAAdsLoader::tick()
{
    if (!pending) {
        return;
    }
    // Cleared before the delegate is called, so a request made inside the callback stays pending
    // for a later tick.
    pending = false;
    const VastTagScript script = VastPlayer::instance().scriptFor(pendingTag);
    if (delegate == nullptr) {
        return;
    }
    if (script.error) {
        delegate->adsLoaderFailedWithErrorData(this, ImaAdError {1, 1009, script.errorMessage});
    } else {
        // The delegate must keep the shared pointer, or the manager is destroyed when this call
        // ends.
        delegate->adsLoaderAdsLoadedWithData(this, std::make_shared<IMAAdsManager>(script));
    }
}

IMAAdsManager::IMAAdsManager(VastTagScript script)
    : script(std::move(script))
{
    VastPlayer::instance().add(this);
}

IMAAdsManager::~IMAAdsManager() { VastPlayer::instance().remove(this); }

void IMAAdsManager::initialize() { initializing = true; }

void IMAAdsManager::start()
{
    if (playing) {
        return;
    }
    playing = true;
    position = 0.0f;
    if (delegate != nullptr) {
        delegate->adsManagerDidRequestContentPause(this);
    }
    // The pause callback may have destroyed this manager, so no member is touched before this
    // check.
    if (VastPlayer::instance().has(this)) {
        report(ImaAdEventStarted, "Started");
    }
}

void IMAAdsManager::tick(float seconds)
{
    if (initializing) {
        initializing = false;
        report(ImaAdEventLoaded, "Loaded");
        // The loaded event takes the whole tick; playback time does not advance in it.
        return;
    }
    if (!playing) {
        return;
    }
    position += seconds;
    if (!clicked && script.clickAt >= 0.0f && position >= script.clickAt) {
        clicked = true;
        if (!report(ImaAdEventClicked, "Clicked")) {
            return;
        }
    }
    // A skip wins over the end: with duration 10 and skipAt 5, the tick that reaches 5 reports
    // Skipped.
    const bool skipped = script.skipAt >= 0.0f && position >= script.skipAt;
    if (skipped || position >= script.duration) {
        if (report(skipped ? ImaAdEventSkipped : ImaAdEventComplete, skipped ? "Skipped" : "Complete")) {
            finish();
        }
    }
}

bool IMAAdsManager::report(int type, const char* typeString)
{
    if (delegate != nullptr) {
        delegate->adsManagerDidReceiveAdEvent(this, ImaAdEvent {type, typeString});
    }
    return VastPlayer::instance().has(this);
}

void IMAAdsManager::finish()
{
    // Set before the callback, which may call start again or destroy this manager.
    playing = false;
    if (delegate != nullptr) {
        delegate->adsManagerDidRequestContentResume(this);
    }
}
