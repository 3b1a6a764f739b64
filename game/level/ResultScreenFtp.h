#pragma once

#include "game/level/BlueStartHub.h"
#include "game/level/ResultScreen.h"
#include "game/progression/missions/MissionManagerDelegate.h"

#include <cstdint>
#include <initializer_list>
#include <functional>

class LevelChallenge;
class StatusBar;

namespace mok2::resultscreenftp {

/// The coins won, on a tag over the character: the event's tag in a coin-fruit level's fruit challenge.
class CoinsTag : public BaseElement {
public:
    /// Initialised and autoreleased; disabled until shown.
    static CoinsTag* create();
    const char* className() const override { return "CoinsTag"; }
    void show(int32_t coins, int32_t gameMode);
    using BaseElement::show;

    BaseElement* tag = nullptr;

private:
    CoinsTag() = default;
};

} // namespace mok2::resultscreenftp

/// The result screen after every won level: the character's reaction, the start hub counting the scores and
/// offering replay, next and back, the coins flying into the status bar, a hint offer and at most one follow-up
/// action per show. It waits for mission notices before the banner layer hears that the result is on screen.
class ResultScreenFtp : public ResultScreen, public BlueStartHubDelegate, public MissionManagerDelegate {
public:
    /// The element file's pieces, by part and timeline number.
    enum Piece : int32_t {
        BACKGROUND = 0,
        RAYS_IN = 1,
        RAYS_LOOP = 2,
        FX_FRONT = 3,
        PANEL = 4,
        RESULT_ANIMATION = 5,
        COINS_TAG = 35,
        COINS_TAG_EVENT = 36,
        COINS_FLIGHT = 37,
        HINT_FRAME = 49,
    };

    /// Constructed and autoreleased; the caller runs `initWith`.
    static ResultScreenFtp* alloc();
    const char* className() const override { return "ResultScreenFtp"; }
    ResultScreenFtp* initWith(ResultScreenDelegate* newDelegate) override;
    void dealloc() override;

    /// Clears the stencil first: the status bar's gauge draws with it.
    void draw() override;
    void update(float delta) override;
    bool onKeyDown(int32_t key) override;
    void hide() override;
    using BaseElement::show;
    void notifyDelegate(int32_t eventId) override;
    void updateLayout() override {}
    void onShowWith(bool recordImproved, bool newBestStars, float time, int32_t timeScore, int32_t starScore,
                    bool noHint) override;
    void timelineFinished(Timeline* timeline) override;
    void onStartHubEvent(int32_t event) override;
    void missionNotificationsFinished() override;

    /// At most one follow-up action per show; true when one started.
    bool tryToPerformActionsAfterAnimations();
    void showCrossPromo(bool automatic);
    void createCrossPromoButton();
    BaseElement* createCrossPromoIcon(std::function<void()> onPressed);
    void showCrossPromoButton();
    static bool isMissionsTutorialDue(int32_t pack, int32_t level);

    BlueStartHub* startHub = nullptr;
    mok2::resultscreenftp::CoinsTag* coinsTag = nullptr;
    BaseElement* coinsFlight = nullptr;
    StatusBar* statusBar = nullptr;
    BaseElement* crossPromoIcon = nullptr;
    BaseElement* hintButton = nullptr;
    int32_t timeScore = 0;
    int32_t starScore = 0;
    int32_t levelCoins = 0;
    int32_t pack = 0;
    int32_t level = 0;
    int32_t gameMode = 0;
    LevelChallenge* challenge = nullptr;
    bool actionsPending = false;
    int32_t confettiCommand = -1;
    int32_t endSoundCommand = -1;
    int32_t starSoundCommands[3] = {-1, -1, -1};

private:
    ResultScreenFtp() = default;
    BaseElement* layers(std::initializer_list<int32_t> clips);
    void buildHintOffer();
    void showHintOffer();
    void startConfettiAfter(float delay);
    void afterAnimations();
};
