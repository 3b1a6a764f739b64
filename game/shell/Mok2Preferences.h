#pragma once

#include "nxkit/core/Preferences.h"
#include "nxkit/platform/ios/LocalNotifications.h"

#include <cstdint>

/// The product's preferences: the framework store with the product's first-launch
/// defaults, the upgrade of data saved by older versions, the push token and the
/// in-memory play-next-level request. Made with `(new Mok2Preferences())->init()`.
class Mok2Preferences : public Preferences, public ZNative::PushesDelegate {
public:
    /// The format version this build writes.
    static constexpr int32_t kFormatVersion = 9;

    /// Base init, then the first-launch defaults when no format version is stored,
    /// or the upgrade steps of a stored version 1 to 9. A newer stored version
    /// leaves the file untouched: the run plays from defaults and saves nothing.
    /// Any other stored version (damaged) keeps the data as it is, with a warning.
    Mok2Preferences* init() override;
    void dealloc() override;
    const char* className() const override { return "Mok2Preferences"; }

    /// Stores the token under PREFS_PUSH_TOKEN without flushing.
    virtual void setPushToken(ZString* token);
    /// The stored token, or null.
    ZString* getPushToken();
    void onPushToken(ZString* token) override { setPushToken(token); }
    void onPushReceived() override {}

    /// Set at launch by the play-next-level shortcut; never stored.
    void requestPlayNextLevel() { playNextLevelRequested = true; }
    bool isPlayNextLevelRequested() const { return playNextLevelRequested; }

    /// The player popup's video link; none of these flush.
    void setVideoLinkPopup(ZString* link);
    bool hasVideoLinkPopup();
    /// The stored link, or an empty string while the flag is off; clear turns the flag off.
    ZString* takeVideoLinkPopup(bool clear);
    void clearVideoLinkPopup();

    /// The ad-popup view counter, wrapping from 9999 to 0.
    void incrementDisableAdPopupViews();
    int32_t getDisableAdPopupViews();

private:
    void keepNewerFormatUntouched();
    void upgradeFrom(int32_t version);
    void writeFirstLaunchDefaults();

    bool playNextLevelRequested = false;
};
