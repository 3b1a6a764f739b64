/*
 * Plays back a script in place of an ad network. Answers that take client time go through later
 * into the pending list; update moves the clock and hands the due ones to onThread, which runs
 * each on a new thread. Shows, closes and log lines skip the clock and go to onThread directly.
 * One mutex guards the script, the record and the ad flags, and waitForCallbacks joins the
 * threads, so a caller that wants to see results updates first and then waits.
 */
#include "nxkit/platform/host/MediationClient.h"

#include "nxkit/core/BackgroundWork.h"
#include "nxkit/platform/host/JsonScript.h"

#include <memory>

namespace {

const MediationError kNoFill {1, "No fill"};
const MediationError kShowWithoutLoad {509, "showIS without calling loadIS first"};

} // namespace

MediationClient& MediationClient::instance()
{
    // Allocated once and never deleted, so the client outlives static destruction at exit.
    static MediationClient* client = new MediationClient();
    return *client;
}

// Destroying a thread that is still joinable would terminate the program.
MediationClient::~MediationClient() { waitForCallbacks(); }

void MediationClient::setScript(const MediationScript& value)
{
    std::lock_guard<std::mutex> lock(mutex);
    script = value;
}

bool MediationClient::setScriptJson(const std::string& text)
{
    Json::Value root;
    if (!parseScriptObject(text, root)) {
        return false;
    }
    // Starts from a fresh script, so a member left out of the text gets its default instead of
    // keeping the earlier script's value.
    MediationScript parsed;
    const Json::Value interstitial = scriptObject(root, "interstitial");
    parsed.interstitialDelay = static_cast<float>(scriptNumber(interstitial, "delay", 0.0));
    parsed.interstitialOutcome = scriptText(interstitial, "outcome", "no fill");
    parsed.showErrorCode = static_cast<int32_t>(scriptNumber(interstitial, "showError", 0));
    const Json::Value video = scriptObject(root, "rewardedVideo");
    parsed.videoAvailableAfter = static_cast<float>(scriptNumber(video, "availableAfter", -1.0));
    setScript(parsed);
    return true;
}

void MediationClient::setConsent(bool consent)
{
    std::lock_guard<std::mutex> lock(mutex);
    recorded.consent = consent;
    recorded.consentSet = true;
}

void MediationClient::setUserId(const std::string& userId)
{
    std::lock_guard<std::mutex> lock(mutex);
    recorded.userId = userId;
}

void MediationClient::initWithAppKey(const std::string& appKey)
{
    float availableAfter = 0.0f;
    {
        std::lock_guard<std::mutex> lock(mutex);
        recorded.appKey = appKey;
        initialized = true;
        // Copied out because later locks the same mutex, which is not recursive.
        availableAfter = script.videoAvailableAfter;
    }
    // A delay of 0 still waits for the next update; a negative one queues nothing, so
    // videoAvailable stays false.
    if (availableAfter >= 0.0f) {
        later(availableAfter, [this] {
            {
                std::lock_guard<std::mutex> lock(mutex);
                videoAvailable = true;
            }
            // The flag is set and the lock released before the delegate is told, so the delegate
            // can call hasRewardedVideo without a deadlock and sees true.
            if (videoDelegate != nullptr) {
                videoDelegate->rewardedVideoHasChangedAvailability(true);
            }
        });
    }
}

std::string MediationClient::sdkVersion() const { return "7.0-scripted"; }

void MediationClient::setAdaptersDebug(bool debug)
{
    std::lock_guard<std::mutex> lock(mutex);
    recorded.adaptersDebug = debug;
}

void MediationClient::setLogDelegate(MediationLogDelegate* delegate)
{
    std::lock_guard<std::mutex> lock(mutex);
    logDelegate = delegate;
}

void MediationClient::validateIntegration()
{
    std::lock_guard<std::mutex> lock(mutex);
    recorded.integrationValidated = true;
}

void MediationClient::setInterstitialDelegate(MediationInterstitialDelegate* delegate)
{
    std::lock_guard<std::mutex> lock(mutex);
    interstitialDelegate = delegate;
}

void MediationClient::setRewardedVideoDelegate(MediationRewardedVideoDelegate* delegate)
{
    std::lock_guard<std::mutex> lock(mutex);
    videoDelegate = delegate;
}

void MediationClient::loadInterstitial()
{
    std::string outcome;
    float delay = 0.0f;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++recorded.interstitialLoads;
        // Before initWithAppKey the scripted outcome is ignored and the load fails, though still
        // after the scripted delay.
        outcome = initialized ? script.interstitialOutcome : "no fill";
        delay = script.interstitialDelay;
    }
    if (outcome == "silent") {
        return;
    }
    // Any text other than "fill" and "silent" counts as no fill.
    const bool fill = outcome == "fill";
    later(delay, [this, fill] {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // A failed load does not take away an interstitial that an earlier load brought.
            interstitialLoaded = interstitialLoaded || fill;
        }
        if (interstitialDelegate == nullptr) {
            return;
        }
        if (fill) {
            interstitialDelegate->interstitialDidLoad();
        } else {
            interstitialDelegate->interstitialDidFailToLoadWithError(kNoFill);
        }
    });
}

bool MediationClient::hasInterstitial()
{
    std::lock_guard<std::mutex> lock(mutex);
    return interstitialLoaded;
}

void MediationClient::showInterstitialWithViewController(const std::shared_ptr<void>&)
{
    // Without a delegate the show is neither counted nor does it use up the loaded ad.
    if (interstitialDelegate == nullptr) {
        return;
    }
    bool loaded = false;
    int32_t errorCode = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++recorded.interstitialShows;
        loaded = interstitialLoaded;
        errorCode = script.showErrorCode;
        // The ad is used up even when the script makes the show fail, so each further show needs
        // another load.
        interstitialLoaded = false;
    }
    if (!loaded || errorCode != 0) {
        // Code 0 gets here only when nothing was loaded and is reported as 509. A scripted code of
        // 3 is reported as 3 with "Show failed", whether or not an ad was loaded.
        const MediationError error = errorCode == 0 || errorCode == 509 ? kShowWithoutLoad
                                                                        : MediationError {errorCode, "Show failed"};
        onThread([this, error] { interstitialDelegate->interstitialDidFailToShowWithError(error); });
        return;
    }
    // Both calls share one thread to keep their order; on two threads the second could overtake
    // the first.
    onThread([this] {
        interstitialDelegate->interstitialDidOpen();
        interstitialDelegate->interstitialDidShow();
    });
}

bool MediationClient::hasRewardedVideo()
{
    std::lock_guard<std::mutex> lock(mutex);
    return videoAvailable;
}

void MediationClient::showRewardedVideoWithViewController(const std::shared_ptr<void>&)
{
    if (videoDelegate == nullptr) {
        return;
    }
    bool available = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++recorded.videoShows;
        // Unlike an interstitial, the video stays available after a show.
        available = videoAvailable;
    }
    if (!available) {
        onThread([this] { videoDelegate->rewardedVideoDidFailToShowWithError(kNoFill); });
        return;
    }
    onThread([this] {
        videoDelegate->rewardedVideoDidOpen();
        videoDelegate->rewardedVideoDidStart();
    });
}

void MediationClient::closeInterstitial(bool clicked)
{
    if (interstitialDelegate == nullptr) {
        return;
    }
    onThread([this, clicked] {
        if (clicked) {
            interstitialDelegate->didClickInterstitial();
        }
        interstitialDelegate->interstitialDidClose();
    });
}

void MediationClient::closeRewardedVideo(bool watched)
{
    if (videoDelegate == nullptr) {
        return;
    }
    onThread([this, watched] {
        // The reward is given only for a watched video, and before the close is reported.
        if (watched) {
            videoDelegate->rewardedVideoDidEnd();
            videoDelegate->didReceiveRewardForPlacement("DefaultRewardedVideo");
        }
        videoDelegate->rewardedVideoDidClose();
    });
}

void MediationClient::emitLog(const std::string& message, int32_t level, int32_t tag)
{
    onThread([this, message, level, tag] {
        if (logDelegate != nullptr) {
            logDelegate->sendLog(message, level, tag);
        }
    });
}

void MediationClient::update(float seconds)
{
    // Due calls are moved out under the lock and started after it, because onThread locks the
    // mutex too. With the clock at 1.0, a call due at 1.5 stays through update(0.25) and starts at
    // the next update(0.25).
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(mutex);
        now += seconds;
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->due <= now) {
                due.push_back(std::move(it->call));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& call : due) {
        onThread(std::move(call));
    }
}

void MediationClient::waitForCallbacks()
{
    // The list is taken out before joining, since callbacks may need the mutex to finish. A thread
    // started meanwhile lands in the emptied list and is left for the next call. Must not be
    // called from a delegate callback, as a thread cannot join itself.
    std::vector<std::thread> running;
    {
        std::lock_guard<std::mutex> lock(mutex);
        running.swap(callbacks);
    }
    for (std::thread& thread : running) {
        thread.join();
    }
}

void MediationClient::reset()
{
    // Running callbacks must end first, or one could set an ad flag again after it was cleared. It
    // also has to come before the lock, which waitForCallbacks takes itself.
    waitForCallbacks();
    std::lock_guard<std::mutex> lock(mutex);
    script = MediationScript();
    recorded = Record();
    now = 0.0f;
    initialized = false;
    interstitialLoaded = false;
    videoAvailable = false;
    pending.clear();
}

MediationClient::Record MediationClient::record()
{
    std::lock_guard<std::mutex> lock(mutex);
    return recorded;
}

void MediationClient::later(float delay, std::function<void()> call)
{
    std::lock_guard<std::mutex> lock(mutex);
    // The due time is absolute client time: a delay of 2 queued at 3.5 is due at 5.5.
    pending.push_back({now + delay, std::move(call)});
}

void MediationClient::onThread(std::function<void()> call)
{
    // the network's callbacks come on threads of their own; headless frames wait for them
    std::thread thread([call = std::move(call), work = std::make_unique<NX3::BackgroundWork>()] { call(); });
    std::lock_guard<std::mutex> lock(mutex);
    // A finished thread stays in the list too, until waitForCallbacks joins it.
    callbacks.push_back(std::move(thread));
}
