#pragma once

#include "game/menus/LanguageDelegate.h"
#include "game/shell/view/Mok2View.h"
#include "nxkit/platform/ios/ScorerDelegate.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <functional>
#include <string>

class AnimatedToggleButton;

/// The menu's settings: the sound and music switches, the language button with the current flag, the progress and
/// about buttons and the two Game Center buttons; it hosts the language (child 0), progress (1) and about (2)
/// screens. While it exists after its first activation it hears game-service sign-ins and sign-outs.
class SettingsController : public Mok2View, public ScorerDelegate, public ButtonDelegate, public LanguageDelegate {
public:
    enum Button : int32_t {
        Sound = 0,
        Music = 1,
        Language = 2,
        Progress = 3,
        About = 4,
        Achievements = 5,
        Leaderboards = 6,
        Back = 7,
    };
    enum Child : int32_t { LanguageChild = 0, ProgressChild = 1, AboutChild = 2 };

    /// Autoreleased, not initialised.
    static SettingsController* create();
    /// Achieves a once-achievement: each id only once per process.
    static void achieveOnce(const std::string& id);
    /// The achievements granted through `achieveOnce`, in order; tests read and clear it.
    static std::vector<std::string>& onceAchieved();

    void dealloc() override;
    const char* className() const override { return "SettingsController"; }
    void show() override;
    View* initWithParent(View* parent) override;
    void onActivated() override;
    void onChildWillActivate(int32_t index) override;
    void onChildDeactivated(int32_t index) override;
    void onButtonPressed(int32_t buttonId) override;
    void onLanguageChanged(ZString* language) override;
    void scorerSignedIn() override { updateGameCenterButtons(); }
    void scorerSignedOut() override { updateGameCenterButtons(); }
    void scorerAuthenticated(bool) override {}

    /// Half opacity and no touches while the Game Center player is signed out; asks the progress screen to
    /// rebuild.
    void updateGameCenterButtons();

    AnimatedToggleButton* getSoundToggle() const { return soundToggle; }
    AnimatedToggleButton* getMusicToggle() const { return musicToggle; }
    BaseElement* getAchievementsButton() const { return achievementsButton; }
    BaseElement* getLeaderboardsButton() const { return leaderboardsButton; }

    /// Not owned.
    LanguageDelegate* languageDelegate = nullptr;

private:
    void createElements();
    BaseElement* createLanguageFlag();

    AnimatedToggleButton* soundToggle = nullptr;
    AnimatedToggleButton* musicToggle = nullptr;
    BaseElement* achievementsButton = nullptr;
    BaseElement* leaderboardsButton = nullptr;
};
