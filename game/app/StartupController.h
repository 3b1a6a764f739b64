#pragma once

#include "nxkit/app/ResourceMgrDelegate.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/PopupDelegate.h"
#include "nxkit/ui/TimelineDelegate.h"
#include "nxkit/ui/View.h"

#include <atomic>
#include <functional>
#include <string>

class CroppedImage;
class Image;

/// Child 0 of the root, the first screen of every launch: a flask fills from
/// the bottom while the first real screen's resources load, then the maker's
/// splash plays with its bubble sound; an installed version older than the
/// announced minimum stops here with the update popup, changed legal pages
/// show the terms first. It deactivates itself when done.
class StartupController : public View,
                          public ResourceMgrDelegate,
                          public TimelineDelegate,
                          public ButtonDelegate,
                          public PopupDelegate {
public:
    enum State : int32_t { Loading = 0, SplashPlaying = 1, Finished = 3 };
    static constexpr float kLoadedHold = 0.5f;
    static constexpr float kSoundDelay = 0.3f;

    /// Autoreleased, not initialised.
    static StartupController* create();

    void dealloc() override;
    const char* className() const override { return "StartupController"; }
    void update(float delta) override;
    bool onKeyDown(int32_t key) override;
    View* initWithParent(View* parent) override;
    void onActivated() override;
    void onDeactivated() override;
    void onResourceLoaded(int64_t) override {}
    /// On the loader's thread.
    void onAllResourcesLoaded() override { resourcesLoaded = true; }
    void timelineFinished(Timeline* timeline) override;
    void onButtonPressed(int32_t buttonId) override;
    void popupCustomButtonPressed(Popup* popup, int32_t buttonId) override;
    /// Accepting the terms closes their popup.
    void popupCloseButtonPressed(Popup* popup) override;

    void onSplashFinished();
    /// The device maker's store gift, once, in an ads build for that store.
    static bool isDeviceGiftDue();
    void finish();
    void openStorePage();

    State getState() const { return state; }
    bool areResourcesLoaded() const { return resourcesLoaded; }
    bool isUpdateRequired() const { return updateRequired; }
    CroppedImage* getProgressImage() const { return progressImage; }
    BaseElement* getSplash() const { return splash; }

    /// The loading percent shown by the flask; tests hold it.
    static std::function<float()> progressSource;
    /// The store page's host; empty logs instead of opening.
    static inline std::string storeHost;

private:
    void forgetFlask();
    void showUpdatePopup();
    void startSplash();
    /// Ends the screen, or first shows the device gift when it is due.
    void finishOrShowDeviceGift();
    /// The gift: its coins, and its popup where the platform has one (else the screen ends at once).
    void showDeviceGift();

    CroppedImage* progressImage = nullptr;
    Image* backgroundImage = nullptr;
    BaseElement* splash = nullptr;
    State state = Loading;
    float soundDelay = 0.0f;
    float timeLoaded = 0.0f;
    std::atomic<bool> resourcesLoaded{false};
    bool updateRequired = false;
    /// A developer start in the level picker went on without the splash.
    bool splashSkipped = false;
};
