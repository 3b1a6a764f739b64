#pragma once

#include "game/app/SaveFailureAlert.h"
#include "game/online/Mok2LocalNotifications.h"
#include "nxkit/app/Application.h"

#include <memory>

class RestoreLoadingController;

/// The product's application object: its launch set-up around the
/// framework's, the screens' pause and resume with the process, and the
/// restore screen while textures come back after a lost GL context.
class Mok2Application : public NX::Application {
public:
    /// Installs the product's application as the one `NX::Application::instance` makes.
    static void install();

    ~Mok2Application() override;

    void init(float width, float height) override;
    void terminate() override;
    void willSuspend() override;
    /// Holds the analytics reports for 10 s, then runs the base operation.
    void willEnterForeground() override;
    void didResume() override;
    /// The base's event, then the server's time is asked for again.
    void significantTimeChange() override;
    void onRebindingStarted() override;
    bool isRebinding() override;
    bool getBuildSettingA() override { return true; }
    int32_t getBuildSettingB() override { return 8; }
    std::vector<std::string> getSupportedLanguages() override;
    View* createRootController() override;
    ResourceMgr* createResourceMgr() override;
    Preferences* createPreferences() override;
    std::shared_ptr<NX::VideoPlayerStack> createPlayerCacheStorage() override;
    void registerFrameworkServices(const std::shared_ptr<NX3::Services>& services) override;
    void registerProductServices(const std::shared_ptr<NX3::Services>& services) override;

    RestoreLoadingController* getRestoreScreen() const { return restoreScreen; }

    /// The shortcut type that plays the next level.
    static constexpr const char* kPlayNextLevelShortcut = "PlayNextLevelWith3DTouch";
    /// The maker's prefix of the pasteboard name.
    static constexpr const char* kPasteboardPrefix = "org.nxkit";

private:
    /// Scheduled while the game is in the background; built at init.
    std::unique_ptr<Mok2LocalNotifications> notifications;
    /// One reference held while shown.
    RestoreLoadingController* restoreScreen = nullptr;
    /// Made with the preferences, so the launch's own save is heard.
    std::unique_ptr<SaveFailureAlert> saveFailureAlert;
};
