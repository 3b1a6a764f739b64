#pragma once

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class BaseElement;
class FBLevelLeaderboard;
class LevelChallenge;
class MissionPanel;
class RectangleElement;
class Text;
class ZString;

/// Told everything the player does on the start hub, as a `BlueStartHub::Event`.
class BlueStartHubDelegate {
public:
    virtual ~BlueStartHubDelegate() = default;
    virtual void onStartHubEvent(int32_t event) = 0;
};

/// The panel that presents one level in its three modes (tabs): the goals, the best scores with their total,
/// the medals and a play button; on the result screen it also counts the run's scores, on the map it shows the
/// level's title and the missions briefing or the friends' strip. It reports to its delegate and never starts a
/// level itself.
class BlueStartHub : public BaseElement, public TimelineDelegate, public ButtonDelegate {
public:
    enum Location : int32_t { RESULT_SCREEN = 0, MAP = 1 };
    enum Tab : int32_t { NORMAL = 0, FRUIT_CHALLENGE = 1, CHALLENGE = 2 };
    enum Event : int32_t {
        BACK = 0,
        NEXT = 1,
        PLAY_NORMAL = 2,
        PLAY_FRUIT_CHALLENGE = 3,
        PLAY_CHALLENGE = 4,
        CLOSE = 5,
        SHOWN = 6,
        CARD_FLIPPED = 7,
        TAB_NORMAL_SELECTED = 8,
        TAB_FRUIT_CHALLENGE_SELECTED = 9,
        TAB_CHALLENGE_SELECTED = 10,
    };

    /// One row of the score panel: a label and a value that counts up to its target.
    class ScoreLine : public BaseElement {
    public:
        /// One counting step; duration −1 marks the last.
        struct Tuple {
            ZString* label = nullptr;
            int32_t value = 0;
            float duration = 0.0f;
        };
        enum State : int32_t { STATIC = 0, COUNTING = 1, WAITING = 2 };

        static ScoreLine* create();
        ScoreLine* init() override;
        void dealloc() override;
        const char* className() const override { return "ScoreLine"; }
        void update(float delta) override;
        void showStatic(ZString* label, int32_t value);
        void showDynamic(const std::vector<Tuple>& tuples);

        int32_t state = STATIC;
        Text* label = nullptr;
        Text* value = nullptr;
        BaseElement* frame = nullptr;
        float duration = 0.0f;
        float elapsed = 0.0f;
        int32_t target = 0;
        int32_t deferredTimeline = -1;
        std::vector<Tuple> tuples;

    private:
        ScoreLine() = default;
        void takeTuple();
        void setLabel(ZString* text);
        void releaseTuples();
    };

    /// Constructed and autoreleased; the caller runs `initWithLocation`.
    static BlueStartHub* alloc();
    const char* className() const override { return "BlueStartHub"; }
    virtual BlueStartHub* initWithLocation(int32_t location);
    /// Releases the score lines it keeps while they are out of the panel.
    void dealloc() override;

    void update(float delta) override;
    void hide() override;
    bool onKeyDown(int32_t key) override;
    void timelineFinished(Timeline* timeline) override;
    void onButtonPressed(int32_t id) override;

    /// The finished run's values; set before `showForTab` on the result screen.
    void setResults(int32_t starPoints, int32_t timePoints, int32_t fruitPoints, int32_t challengeBonus,
                    LevelChallenge* challenge);
    /// Fills the hub for the current pack and level and starts its show with `tab` played and selected.
    void showForTab(int32_t tab, BlueStartHubDelegate* delegate, bool missionTutorial);
    void selectTab(int32_t tab);
    void close();
    void missionTutorialSelectTab();
    void pointTutorialAtPlayButton();
    void revealCard();
    /// True when the missions tutorial swallows the result screen's event.
    bool filterResultScreenEvent(int32_t eventId);
    /// Whether modes 1 and 2 are offered for the level.
    static bool isChallengeTabsAvailable(int32_t pack, int32_t level);

    int32_t location = RESULT_SCREEN;
    int32_t playedTab = 0;
    int32_t currentTab = 0;
    int32_t tabLock = 0;
    int32_t cardFlipped = 0;
    BlueStartHubDelegate* delegate = nullptr;
    bool singleTab = false;
    bool modeDone[3] = {};
    int32_t scores[3] = {};
    float frameDelay = 0.0f;
    bool firstReveal = false;
    int32_t starCount = 0;
    int32_t starPoints = 0;
    int32_t timePoints = 0;
    int32_t fruitPoints = 0;
    int32_t challengeBonus = 0;
    LevelChallenge* challenge = nullptr;
    RectangleElement* dim = nullptr;
    BaseElement* panel = nullptr;
    BaseElement* overlay = nullptr;
    BaseElement* title = nullptr;
    BaseElement* header = nullptr;
    BaseElement* card = nullptr;
    BaseElement* totalPanel = nullptr;
    BaseElement* goalBoxes[3] = {};
    BaseElement* medals[3] = {};
    /// Each tab's pictogram over its place on the header, shaded or not, shown whenever the tabs are.
    BaseElement* tabIcons[3] = {};
    BaseElement* scorePanel = nullptr;
    BaseElement* medalFrames[3] = {};
    ScoreLine* scoreLines[3] = {};
    std::vector<int32_t> frameOrder;
    int32_t frameCount = 0;
    BaseElement* plank = nullptr;
    BaseElement* playButton = nullptr;
    BaseElement* backButton = nullptr;
    BaseElement* nextButton = nullptr;
    BaseElement* closeButton = nullptr;
    int32_t nextBounceIndex = 0;
    FBLevelLeaderboard* leaderboard = nullptr;
    MissionPanel* missionPanel = nullptr;
    bool missionTutorial = false;
    bool playTutorialActive = false;
    BaseElement* tutorialFinger = nullptr;
    Timeline* tutorialBounce = nullptr;
    BaseElement* tutorialBounceTarget = nullptr;
    /// Timeline slots the hub adds to its pieces.
    int32_t medalAppearIndex = -1;
    int32_t totalAppearIndex = -1;
    int32_t frameTimelineIndex = -1;

private:
    BlueStartHub() = default;
    BaseElement* part(std::initializer_list<int32_t> clips);
    void buildPanel();
    void buildPieces();
    void buildPlank();
    void createPlayButton(int32_t tab);
    void buildGoalBoxes();
    BaseElement* createGoalBox(const LevelChallenge& challenge);
    void loadChallengesForCurrentLevel();
    void showTitle();
    bool shouldShowBriefing();
    void startMedalsAnimation();
    void showTotal();
    void showScoreLines();
    void showNextFrame();
    /// Whether the card's back counts the played tab's score up: on the result screen, on that tab.
    bool countsThePlayedScore() const;
    void flipCard();
    void fillTotal(BaseElement* holder);
    void stopPieces();
    void showOnlyGoalBox(int32_t tab);
    void setButtonsTouchable(bool touchable);
    void addFinger(BaseElement* parent, float x, float y);
    bool isMedalOwned(int32_t i) const;
};
