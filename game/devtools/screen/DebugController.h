#pragma once

#include "game/devtools/screen/DebugScreen.h"
#include "game/shell/view/Mok2View.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/PopupDelegate.h"

#include <cstdint>
#include <string>

class DebugScreenHost;
class Mok2Popup;
class Popup;
class Text;
class VBox;

/// The main menu's child 1 in a build with the debug switch: a scrolling column of toggles over the developer
/// preferences and of buttons that change progress, purchases, achievements and cloud data, start test flows
/// and open the developer menu, the popup showcase and the energy tuning. With the switch off it stays empty.
class DebugController : public Mok2View, public ButtonDelegate, public PopupDelegate {
public:
    enum Button : int32_t {
        DebugInfo = 0, StartInGame = 1, LocalLevels = 2, FetchMap = 3, FetchStore = 4, PlayServerLevels = 6,
        UnlockPacks = 7, ReloadMap = 8, StartWithIntro = 9, ResetPurchases = 10, Popups = 11, Achievements = 12,
        ResetAchievements = 13, UnlockAchievements = 14, ResetCloud = 15, TuneEnergy = 16, DailySpin = 17,
        Loading = 18, Medals = 19, NativeCrash = 22, SendPush = 23, ShowCrossPromo = 24, ResetCrossPromo = 25,
        Back = 26, CompleteAllLevels = 27
    };
    static constexpr int32_t kPickerLevelsMode = 2;
    static constexpr int32_t kNormalLevelsMode = 1;
    static constexpr int32_t kLoadingPictures = 9;
    static constexpr int32_t kMedalSteps = 3;

    /// Not owned; the root controller sets it while it lives.
    static inline DebugScreenHost* host = nullptr;
    /// The next "Achievements" press shows the achievement at this index; lasts for the process.
    static inline uint32_t achievementCursor = 0;
    /// Empty until start-up installs it through `DebugScreen::setShowcaseBuilder`.
    static inline DebugScreen::ShowcaseBuilder showcaseEntry;
    /// The store's royal-bundle reset switch: off in the shipped configuration.
    static inline bool royalBundleResetSwitch = false;
    static constexpr int32_t kShowcaseEntries = DebugScreen::kShowcaseEntries;

    /// Autoreleased, not initialised.
    static DebugController* create();
    /// "GUBBO" … "FIREBALL" for 0 to 7, "DEFAULT" for 8.
    static const char* loadingPictureName(int32_t picture);

    const char* className() const override { return "DebugController"; }
    View* initWithParent(View* parent) override;
    void onChildDeactivated(int32_t index) override;
    void onButtonPressed(int32_t buttonId) override;
    /// A showcase entry: its popup, when one is built, shown with the `PopupCloser` as its delegate.
    void popupCustomButtonPressed(Popup* popup, int32_t buttonId) override;
    /// The showcase or the energy tuning has hidden: the closer unloads what the showcase loaded.
    void popupDismissed(Popup* popup) override;

    /// The numbered list of the game's popups; not shown.
    Mok2Popup* createPopupShowcase();
    /// Minus and plus for the energy pool, the refuel level and the refuel speed; not shown.
    Mok2Popup* createTuneEnergyPopup();

    VBox* getColumn() const { return column; }
    Text* getLoadingLabel() const { return loadingLabel; }
    /// ">> NEW MENU <<": shows the developer menu when its service is registered.
    void openDeveloperMenu();
    /// The loading label's click: the next picture setting, shown on the label.
    void nextLoadingPicture();

private:
    void createDebugView();
    void addToggle(const char* off, const char* on, int32_t id, const char* key);
    BaseElement* addCaptionButton(const char* caption, int32_t id);
    void addLoadingButton();
    void addMedals();
    void showNextAchievement();
    void unlockAchievements();
    void showDailySpin();
    void showCrossPromo();
    void addRoyalBundleReset();

    VBox* column = nullptr;
    Text* loadingLabel = nullptr;
};

/// Empties both cloud dictionaries and synchronises.
void resetCloudProgress();
