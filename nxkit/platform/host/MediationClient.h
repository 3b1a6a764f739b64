#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// An error the mediation client reports: a code and a readable description.
struct MediationError {
    int32_t code = 0;
    std::string description;
};

/// Interstitial callbacks; each arrives on a thread of its own.
class MediationInterstitialDelegate {
public:
    virtual ~MediationInterstitialDelegate() = default;
    virtual void interstitialDidLoad() = 0;
    virtual void interstitialDidFailToLoadWithError(const MediationError& error) = 0;
    virtual void interstitialDidOpen() = 0;
    virtual void interstitialDidShow() = 0;
    virtual void interstitialDidFailToShowWithError(const MediationError& error) = 0;
    virtual void didClickInterstitial() = 0;
    virtual void interstitialDidClose() = 0;
};

/// Rewarded-video callbacks; each arrives on a thread of its own.
class MediationRewardedVideoDelegate {
public:
    virtual ~MediationRewardedVideoDelegate() = default;
    virtual void rewardedVideoHasChangedAvailability(bool available) = 0;
    virtual void rewardedVideoDidOpen() = 0;
    virtual void rewardedVideoDidStart() = 0;
    virtual void rewardedVideoDidEnd() = 0;
    virtual void rewardedVideoDidClose() = 0;
    virtual void rewardedVideoDidFailToShowWithError(const MediationError& error) = 0;
    virtual void didReceiveRewardForPlacement(const std::string& placement) = 0;
    virtual void didClickRewardedVideo(const std::string& placement) = 0;
};

/// The client's own log lines.
class MediationLogDelegate {
public:
    virtual ~MediationLogDelegate() = default;
    virtual void sendLog(const std::string& message, int32_t level, int32_t tag) = 0;
};

/// How the scripted network answers. Without a script nothing ever fills.
struct MediationScript {
    /// Seconds of client time from `loadInterstitial` to its answer.
    float interstitialDelay = 0.0f;
    /// "fill", "no fill" or "silent" (never answers).
    std::string interstitialOutcome = "no fill";
    /// Non-zero: showing fails with this code (509: shown without a load).
    int32_t showErrorCode = 0;
    /// Seconds from initialisation until rewarded videos become available; negative: never.
    float videoAvailableAfter = -1.0f;
};

/// A scripted stand-in for the ad-mediation service client. It keeps its own clock,
/// moved by `update`; every delegate call it makes runs on a new thread, so its users
/// must move what they do to their own thread. No ad is ever drawn.
class MediationClient {
public:
    /// The process-wide client.
    static MediationClient& instance();

    MediationClient() = default;
    ~MediationClient();
    MediationClient(const MediationClient&) = delete;
    MediationClient& operator=(const MediationClient&) = delete;

    /// A script for the client; replaces the earlier one.
    void setScript(const MediationScript& script);
    /// The script of a JSON object text ({"interstitial": {"delay", "outcome", "showError"},
    /// "rewardedVideo": {"availableAfter"}}); false, with the script unchanged, for bad text.
    bool setScriptJson(const std::string& text);

    void setConsent(bool consent);
    void setUserId(const std::string& userId);
    void initWithAppKey(const std::string& appKey);
    std::string sdkVersion() const;
    void setAdaptersDebug(bool debug);
    void setLogDelegate(MediationLogDelegate* delegate);
    void validateIntegration();
    void setInterstitialDelegate(MediationInterstitialDelegate* delegate);
    void setRewardedVideoDelegate(MediationRewardedVideoDelegate* delegate);
    void loadInterstitial();
    bool hasInterstitial();
    /// `viewController` is where the ad would be drawn; unused here.
    void showInterstitialWithViewController(const std::shared_ptr<void>& viewController);
    bool hasRewardedVideo();
    void showRewardedVideoWithViewController(const std::shared_ptr<void>& viewController);

    /// The player closes the shown interstitial.
    void closeInterstitial(bool clicked);
    /// The player closes the shown video, watched to its end or not.
    void closeRewardedVideo(bool watched);
    /// A line of the client's own log, through the log delegate when one is set.
    void emitLog(const std::string& message, int32_t level, int32_t tag);

    /// Moves the client's clock and sends the answers that are due.
    void update(float seconds);
    /// Waits until every delegate call made so far has returned.
    void waitForCallbacks();
    /// Back to a client that was never set up: no script, record, clock, ads or pending answers.
    /// The delegates stay: the wrappers register once per process.
    void reset();

    /// What the program handed over, for tests.
    struct Record {
        bool consent = false;
        bool consentSet = false;
        std::string userId;
        std::string appKey;
        bool adaptersDebug = false;
        bool integrationValidated = false;
        int32_t interstitialLoads = 0;
        int32_t interstitialShows = 0;
        int32_t videoShows = 0;
    };
    Record record();

private:
    struct Pending {
        float due = 0.0f;
        std::function<void()> call;
    };

    void later(float delay, std::function<void()> call);
    void onThread(std::function<void()> call);

    std::mutex mutex;
    MediationScript script;
    Record recorded;
    float now = 0.0f;
    bool initialized = false;
    bool interstitialLoaded = false;
    bool videoAvailable = false;
    MediationInterstitialDelegate* interstitialDelegate = nullptr;
    MediationRewardedVideoDelegate* videoDelegate = nullptr;
    MediationLogDelegate* logDelegate = nullptr;
    std::vector<Pending> pending;
    std::vector<std::thread> callbacks;
};
