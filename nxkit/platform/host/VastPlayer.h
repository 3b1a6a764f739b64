#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

/// Ad event types the VAST player reports.
enum ImaAdEventType : int {
    ImaAdEventClicked = 4,
    ImaAdEventComplete = 5,
    ImaAdEventLoaded = 8,
    ImaAdEventSkipped = 12,
    ImaAdEventStarted = 13,
};

struct ImaAdEvent {
    int type = 0;
    std::string typeString;
};

struct ImaAdError {
    int type = 1;
    int code = 0;
    std::string message;
};

class IMAAdsLoader;
class IMAAdsManager;

class IMAAdsLoaderDelegate {
public:
    virtual ~IMAAdsLoaderDelegate() = default;
    virtual void adsLoaderAdsLoadedWithData(IMAAdsLoader* loader, std::shared_ptr<IMAAdsManager> manager) = 0;
    virtual void adsLoaderFailedWithErrorData(IMAAdsLoader* loader, const ImaAdError& error) = 0;
};

class IMAAdsManagerDelegate {
public:
    virtual ~IMAAdsManagerDelegate() = default;
    virtual void adsManagerDidReceiveAdEvent(IMAAdsManager* manager, const ImaAdEvent& event) = 0;
    virtual void adsManagerDidReceiveAdError(IMAAdsManager* manager, const ImaAdError& error) = 0;
    virtual void adsManagerDidRequestContentPause(IMAAdsManager* manager) = 0;
    virtual void adsManagerDidRequestContentResume(IMAAdsManager* manager) = 0;
};

/// What one ad tag answers: an error, or a video of a duration with optional click and
/// skip times (seconds from the start; negative: never).
struct VastTagScript {
    bool error = true;
    std::string errorMessage = "No ads";
    float duration = 0.0f;
    float clickAt = -1.0f;
    float skipAt = -1.0f;
};

/// A scripted stand-in for the VAST video-ad player. Tags without a script answer with an
/// error. Loaders and managers move on `update`, on the main thread; no video is decoded.
class VastPlayer {
public:
    static VastPlayer& instance();

    void setTagScript(const std::string& adTag, const VastTagScript& script);
    /// {"tag": {"error": "message"} | {"duration": s, "clickAt": s, "skipAt": s}, ...}
    bool setScriptJson(const std::string& text);
    VastTagScript scriptFor(const std::string& adTag) const;

    void update(float seconds);

    void add(IMAAdsLoader* loader) { loaders.insert(loader); }
    void remove(IMAAdsLoader* loader) { loaders.erase(loader); }
    void add(IMAAdsManager* manager) { managers.insert(manager); }
    void remove(IMAAdsManager* manager) { managers.erase(manager); }
    bool has(const IMAAdsManager* manager) const { return managers.contains(const_cast<IMAAdsManager*>(manager)); }

private:
    std::map<std::string, VastTagScript> scripts;
    std::set<IMAAdsLoader*> loaders;
    std::set<IMAAdsManager*> managers;
};

/// Requests ads for a tag; answers on the next update.
class IMAAdsLoader {
public:
    IMAAdsLoader();
    ~IMAAdsLoader();
    IMAAdsLoader(const IMAAdsLoader&) = delete;
    IMAAdsLoader& operator=(const IMAAdsLoader&) = delete;

    void setDelegate(IMAAdsLoaderDelegate* value) { delegate = value; }
    void requestAdsWithRequest(const std::string& adTagUrl);
    void tick();

private:
    IMAAdsLoaderDelegate* delegate = nullptr;
    std::string pendingTag;
    bool pending = false;
};

/// Plays one loaded ad over frame time once initialised and started.
class IMAAdsManager {
public:
    explicit IMAAdsManager(VastTagScript script);
    ~IMAAdsManager();
    IMAAdsManager(const IMAAdsManager&) = delete;
    IMAAdsManager& operator=(const IMAAdsManager&) = delete;

    void setDelegate(IMAAdsManagerDelegate* value) { delegate = value; }
    /// Reports the loaded event on the next update.
    void initialize();
    /// Pauses the content and starts the ad at once.
    void start();
    void tick(float seconds);

private:
    /// False when the delegate let go of this manager while hearing the event.
    bool report(int type, const char* typeString);
    void finish();

    IMAAdsManagerDelegate* delegate = nullptr;
    VastTagScript script;
    bool initializing = false;
    bool playing = false;
    bool clicked = false;
    float position = 0.0f;
};
