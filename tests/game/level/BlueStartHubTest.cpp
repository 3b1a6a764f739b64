/*
 * Builds the hub card of a level, as it stands on the map or on the result screen, and checks its
 * tabs, medals, play button, total panel, score frames and mission briefing. A test first sets up
 * the saved scores and the current level, then creates a hub, shows it for a tab and steps the
 * frame clock through its animations. The hub reports back through events collected in hubEvents,
 * while timelines are recognised by their numbers. Level mode, system clock, ad settings and
 * missions are shared by the whole program, so the tests that change them put them back at their
 * end.
 */
#include "game/online/AdConfig.h"
#include "game/progression/missions/MissionManager.h"
#include "game/progression/screen/MissionPanel.h"
#include "game/scene/LevelNeighbours.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/widgets/BaseElementHelper.h"
#include "nxkit/app/InputManager.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Image.h"
#include "tests/game/level/ResultScreenFixture.h"

#include <algorithm>
#include <string>

namespace {

/// The missions of a configuration with these mission elements, rebuilt and running.
void configureMissions(const std::string& missions)
{
    const std::string text = "<c><missions>" + missions + "</missions></c>";
    auto* document = new XMLDocument();
    document->init();
    document->autorelease();
    document->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
    MissionConfig::instance().parseSection(document->root);
    // The missions are rebuilt after the section has been parsed, since they are made from the
    // configuration it fills.
    MissionManager::instance()->rebuildMissions();
}

// Modes, tabs and medals share one index: 0 is the normal run, 1 the fruit challenge, 2 the level
// challenge. Hubs hang under root, and the tests that loop over cases remove each one before the
// next is made.
class BlueStartHubTest : public ResultScreenTest {
protected:
    BlueStartHub* makeHub(int32_t location)
    {
        BlueStartHub* hub = BlueStartHub::alloc()->initWithLocation(location);
        root->addChild(hub);
        return hub;
    }

    /// A result-screen hub after a run of the mode, its challenge met or not and its mode done before or not.
    BlueStartHub* showResult(int32_t mode, int32_t starPoints, bool met, bool doneBefore)
    {
        LevelChallenge& challenge = mode == 0   ? LevelChallenge::defaultInstance()
                                    : mode == 1 ? LevelChallenge::fruitChallengeInstance()
                                                : LevelChallenge::challengeInstance();
        // The three challenges are single shared objects, so what the previous case left is
        // cleared before this case's results and its done-before flag go in.
        challenge.resetDefault();
        challenge.setResults(met ? 3 : 0, 0, false, 0);
        challenge.setAlreadyCompleted(doneBefore);
        BlueStartHub* hub = makeHub(BlueStartHub::RESULT_SCREEN);
        // The results go in before the hub is shown, as the show is what plays them: the total
        // panel picks its clip from the star points and the challenge.
        hub->setResults(starPoints, 700, 0, met ? 2000 : 0, &challenge);
        hub->showForTab(mode, this, false);
        return hub;
    }

    static ResourceId iconOf(BaseElement* button)
    {
        // A button without an image child of that name gives an empty id, so a comparison fails
        // instead of following a null pointer.
        auto* icon = dynamic_cast<Image*>(button->getChildWithName(ZString::createWithUtf8("icon")));
        return icon ? icon->drawnQuad : ResourceId{};
    }

    /// A touch on the card's edge, once a drawn frame has placed it.
    void touchCardEdge(BlueStartHub* hub)
    {
        drawFrame();
        BaseElement* edge = hub->card->getChildWithName(ZString::createWithUtf8("edge_2"));
        const Vector at = BaseElementHelper::getCenter(edge);
        root->onTouchDown(NX::Touch{0, at.x, at.y, 1.0f});
    }

    static BaseElement* shade(BlueStartHub* hub, const char* name)
    {
        // The shade lies over a tab that is on offer but not the current one. A hub with one tab
        // therefore shows none, and the current tab has none in either case. Callers use the
        // result unchecked, so the name must exist in the header.
        return hub->header->getChildWithName(ZString::createWithUtf8(name));
    }
};

// Pack and level count from zero, so level 3 is the "level 4" of a case's name. A levelsMode of 1
// stands for the map's levels and 0 for a level off the map.
struct SingleTabCase {
    const char* name = nullptr;
    int32_t levelsMode = 0;
    int32_t location = 0;
    int32_t pack = 0;
    int32_t level = 0;
    bool single = false;
};

TEST_F(BlueStartHubTest, TheFirstFourLevelsOfTheFirstPackOfferTheNormalTabOnly)
{
    const SingleTabCase cases[] = {
        {"result screen, level 1", 1, BlueStartHub::RESULT_SCREEN, 0, 0, true},
        {"result screen, level 4", 1, BlueStartHub::RESULT_SCREEN, 0, 3, true},
        {"result screen, level 5", 1, BlueStartHub::RESULT_SCREEN, 0, 4, false},
        {"result screen, second pack", 1, BlueStartHub::RESULT_SCREEN, 1, 0, false},
        {"result screen, level 1 off the map", 0, BlueStartHub::RESULT_SCREEN, 0, 0, false},
        {"map, level 1", 1, BlueStartHub::MAP, 0, 0, true},
        {"map, level 4", 1, BlueStartHub::MAP, 0, 3, true},
        {"map, level 5", 1, BlueStartHub::MAP, 0, 4, false},
    };
    // Held at true for all the cases, so that mode, location, pack and level are the things that
    // vary.
    writePrefsBool(PREFS_FTP_2ND_3RD_MEDALS_INTRODUCED, true);
    for (const SingleTabCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Mode and level are in place before the hub is made, so it meets the case's values from
        // its creation on.
        LevelNeighbours::setLevelsMode(c.levelsMode);
        setCurrentPackAndLevel({c.pack, c.level});
        BlueStartHub* hub = makeHub(c.location);
        hub->setResults(1000, 500, 0, 0, &LevelChallenge::defaultInstance());
        hub->showForTab(0, this, false);
        // Two seconds let the show animation run out before the tabs and medals are looked at.
        step(2.0f);
        EXPECT_EQ(hub->singleTab, c.single);
        for (const char* tab : {"tab_2", "tab_3"})
            EXPECT_EQ(shade(hub, tab)->visible, !c.single) << tab;
        EXPECT_FALSE(shade(hub, "tab_1")->visible);
        EXPECT_EQ(hub->medals[1]->isEnabled(), !c.single);
        EXPECT_EQ(hub->medals[2]->isEnabled(), !c.single);
        EXPECT_TRUE(hub->medals[0]->isEnabled());
        root->removeChild(hub);
    }
    // The mode is global and would otherwise carry over into the tests that run later.
    LevelNeighbours::setLevelsMode(0);
}

TEST_F(BlueStartHubTest, ThePlayButtonResumesAModeNeverPlayedAndRestartsAPlayedOne)
{
    // Only mode 0 gets a score, so on the result hub tab 0 offers a restart and tab 1 a resume.
    setLevelScore(1, 3, 0, 2500);
    BlueStartHub* result = makeHub(BlueStartHub::RESULT_SCREEN);
    result->setResults(2000, 500, 0, 0, &LevelChallenge::defaultInstance());
    result->showForTab(0, this, false);
    EXPECT_EQ(iconOf(result->playButton), IMG_MENU_BUTTON_ROUND_icon_restart);
    // Tab taps are ignored until the first medal has appeared, so the test waits before it selects
    // one.
    step(2.0f);
    result->selectTab(1);
    EXPECT_EQ(result->currentTab, 1);
    EXPECT_EQ(iconOf(result->playButton), IMG_MENU_BUTTON_ROUND_icon_resume);
    EXPECT_EQ(hubEvents.back(), BlueStartHub::TAB_FRUIT_CHALLENGE_SELECTED);

    BlueStartHub* map = makeHub(BlueStartHub::MAP);
    map->showForTab(0, this, false);
    // The same tab of the same level showed the restart icon on the result hub, so the icon
    // depends on more than the saved score.
    EXPECT_EQ(iconOf(map->playButton), IMG_MENU_BUTTON_ROUND_icon_resume);
}

// Timelines 27 to 29 stand for no, one and two stars, one star for each full 1000 points: 2999
// points give 27 + 2 = 29. Three stars play 30 when the medal is new and 31 when it was owned. In
// the two challenge modes 32 is a challenge newly met, and 33 covers both one met before and one
// missed.
struct TotalCase {
    const char* name = nullptr;
    int32_t mode = 0;
    int32_t starPoints = 0;
    bool met = false;
    bool doneBefore = false;
    int32_t timeline = 0;
};

TEST_F(BlueStartHubTest, TheTotalPanelPlaysTheResultOfTheRun)
{
    const TotalCase cases[] = {
        {"three stars, medal new", 0, 3000, true, false, 30},
        {"three stars, medal owned", 0, 3000, true, true, 31},
        {"2999 star points are two stars", 0, 2999, false, false, 29},
        {"one star", 0, 1000, false, false, 28},
        {"no star", 0, 0, false, false, 27},
        {"challenge newly met", 2, 0, true, false, 32},
        {"challenge met before", 2, 0, true, true, 33},
        {"fruit challenge missed", 1, 0, false, false, 33},
    };
    setCurrentPackAndLevel({1, 3});
    for (const TotalCase& c : cases) {
        SCOPED_TRACE(c.name);
        hubEvents.clear();
        BlueStartHub* hub = showResult(c.mode, c.starPoints, c.met, c.doneBefore);
        // the header's show (0.3 s) starts the total
        step(0.35f);
        // The clip is looked up 0.35 s after the show, soon after its start, because the check
        // sees only a clip that is still playing. By 0.85 s the hub must have reported that it is
        // shown.
        EXPECT_EQ(playingClip(hub->totalPanel, 27, 33), c.timeline);
        step(0.5f);
        ASSERT_FALSE(hubEvents.empty());
        EXPECT_EQ(hubEvents.back(), BlueStartHub::SHOWN);
        root->removeChild(hub);
    }
}

// There is one gap for each scored mode: those between the frames, and a last one from the final
// frame to the settle. With gaps 2.15, 0.5 and 1.0 and 0.3 s for each appearance, the frames start
// at 0, 2.45 and 3.25 s and the settle at 4.55 s.
struct FrameCase {
    const char* name = nullptr;
    int32_t playedScores[3]{};
    int32_t selectTab = 0;
    std::vector<float> gaps;
};

TEST_F(BlueStartHubTest, ScoreFramesFollowOneAnotherAfterTheirDelays)
{
    // each gap: from the end of a frame's appear timeline (0.3 s) to the next frame showing, the last to the settle
    const FrameCase cases[] = {
        {"one frame on the played tab", {1500, 0, 0}, 0, {2.3f}},
        {"three frames on the played tab", {1500, 800, 900}, 0, {2.15f, 0.5f, 1.0f}},
        {"three frames on another tab", {1500, 800, 900}, 1, {0.3f, 0.3f, 0.6f}},
    };
    setCurrentPackAndLevel({1, 3});
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All three modes are written, zeros included, so no score of the previous case brings in
        // an extra frame.
        for (int32_t mode = 0; mode < 3; ++mode)
            setLevelScore(1, 3, mode, c.playedScores[mode]);
        BlueStartHub* hub = showResult(0, 2000, false, false);
        step(1.5f);
        // Without the tabs released, the selectTab below would be ignored and the case would
        // measure the wrong tab.
        ASSERT_EQ(hub->tabLock, 1);
        if (c.selectTab != hub->playedTab)
            hub->selectTab(c.selectTab);
        // Puts the card on its front side, so that the touch turns it to the scores and not away
        // from them.
        hub->cardFlipped = 0;
        hub->revealCard();
        // a touch on the card's edge turns it to the score side
        touchCardEdge(hub);
        ASSERT_EQ(hub->cardFlipped, 1);
        std::vector<float> starts;
        bool seen[3] = {};
        bool settled = false;
        // Looks once a frame, before stepping, and notes the first frame on which each timeline
        // plays. Timeline 15 + m is the appearance of mode m's frame, and 18 on the first frame is
        // the settle, which ends the loop. The 8 s limit keeps a missing settle from looping
        // forever.
        for (float t = 0.0f; t < 8.0f && !settled; t += kFrame) {
            for (int32_t m = 0; m < 3; ++m) {
                if (!seen[m] && hub->medalFrames[m]->isEnabled() && hub->medalFrames[m]->isTimelinePlaying(15 + m)) {
                    seen[m] = true;
                    starts.push_back(now);
                }
            }
            if (hub->medalFrames[0]->isTimelinePlaying(18)) {
                settled = true;
                starts.push_back(now);
            }
            step(kFrame);
        }
        // Checked before the loop reads starts[i + 1], so a missing frame ends the test instead of
        // reading past the end.
        ASSERT_EQ(starts.size(), c.gaps.size() + 1);
        // Starts are seen at frame steps, so either end of a gap can be off by about a frame. The
        // tolerance of 2.5 frames covers both.
        for (size_t i = 0; i < c.gaps.size(); ++i)
            EXPECT_NEAR(starts[i + 1] - starts[i], 0.3f + c.gaps[i], 2.5f * kFrame) << "gap " << i;
        root->removeChild(hub);
    }
}

TEST_F(BlueStartHubTest, TabsWaitForTheFirstMedalAndTheBackKeyIsTheResultScreens)
{
    setCurrentPackAndLevel({1, 3});
    BlueStartHub* hub = showResult(0, 2000, false, false);
    hub->selectTab(2);
    EXPECT_EQ(hub->currentTab, 0) << "a tap before medal 0 has appeared";
    EXPECT_TRUE(hubEvents.empty());
    step(1.0f);
    hub->selectTab(2);
    EXPECT_EQ(hub->currentTab, 2);
    EXPECT_FALSE(hub->onKeyDown(NX::InputManager::kBackKey)) << "the result screen handles its back key";

    BlueStartHub* map = makeHub(BlueStartHub::MAP);
    map->showForTab(0, this, false);
    // Cleared so that the close event stands alone in the comparison below.
    hubEvents.clear();
    EXPECT_TRUE(map->onKeyDown(NX::InputManager::kBackKey));
    EXPECT_EQ(hubEvents, std::vector<int32_t>{BlueStartHub::CLOSE});
}

TEST_F(BlueStartHubTest, TheBriefingShowsItsCountPerWindowOnly)
{
    AdConfig* config = AdConfig::instance();
    // Two briefings are allowed in 600 s. The third hub at the start gets none, a hub 599 s later
    // still gets none, and one more second completes the 600 and opens a new window.
    config->briefingCount = 2;
    config->briefingIntervalSeconds = 600;
    // past 2038, where the seconds outgrow 32 bits
    NX3::setSystemClock(2'200'000'000.0);
    configureMissions("<m id=\"1\" queue=\"1\" type=\"pop_balloon\" count=\"5\"/>");
    writePrefsBool(PREFS_MISSION_WIDGET_ENABLED, true);
    setCurrentPackAndLevel({1, 3});
    std::vector<bool> shown;
    for (int32_t i = 0; i < 3; ++i) {
        BlueStartHub* hub = makeHub(BlueStartHub::MAP);
        hub->showForTab(0, this, false);
        shown.push_back(hub->missionPanel->isEnabled());
        root->removeChild(hub);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false}));
    NX3::advanceSystemClock(599);
    BlueStartHub* within = makeHub(BlueStartHub::MAP);
    within->showForTab(0, this, false);
    EXPECT_FALSE(within->missionPanel->isEnabled()) << "the window is not over";
    root->removeChild(within);
    // a new window counts again
    NX3::advanceSystemClock(1);
    BlueStartHub* hub = makeHub(BlueStartHub::MAP);
    hub->showForTab(0, this, false);
    EXPECT_TRUE(hub->missionPanel->isEnabled());
    // The clock, the ad settings and the missions outlive this fixture, so all of them go back
    // before the next test.
    NX3::clearSystemClock();
    config->briefingCount = 0;
    config->briefingIntervalSeconds = 0;
    configureMissions("");
}

TEST_F(BlueStartHubTest, TheMedalEarnedNowRingsOneSecondBeforeItsTimelineEnds)
{
    setCurrentPackAndLevel({1, 3});
    BlueStartHub* hub = showResult(2, 0, true, false);
    // Gives the moment at which the medal's earned timeline starts. The sound's times are
    // subtracted from it below, so both run on the same clock.
    const float started = timeUntil([&] { return hub->medals[2]->isTimelinePlaying(40); }, 1.0f);
    ASSERT_GT(started, 0.0f);
    Timeline* earned = hub->medals[2]->getTimeline(40);
    // A timeline of a second or less would put the expected ring at or before its own start.
    ASSERT_GT(earned->getLength(), 1.0f);
    step(2.0f);
    const std::vector<float> rings = sounds->timesOf(SND_MENU_END_SCREEN_MEDAL);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_NEAR(rings[0] - started, earned->getLength() - 1.0f, 3.0f * kFrame);
}

} // namespace

struct BackCase {
    const char* name = nullptr;
    int32_t scores[3]{};
    int32_t selectTab = 0;
    /// The mode whose line stands first on the back.
    int32_t firstLine = 0;
};

TEST_F(BlueStartHubTest, TheMapsCardTurnsOverToAScoreLineEvenForALevelNeverPlayed)
{
    const BackCase cases[] = {
        {"never played, the tab it opened on", {0, 0, 0}, 0, 0},
        {"never played, another tab", {0, 0, 0}, 1, 1},
        {"only the scored mode when there is one", {0, 800, 0}, 0, 1},
        {"played", {1200, 0, 0}, 0, 0},
    };
    setCurrentPackAndLevel({1, 3});
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t mode = 0; mode < 3; ++mode)
            setLevelScore(1, 3, mode, c.scores[mode]);
        BlueStartHub* hub = makeHub(BlueStartHub::MAP);
        hub->showForTab(0, this, false);
        step(2.0f);
        ASSERT_EQ(hub->tabLock, 1);
        if (c.selectTab != hub->currentTab)
            hub->selectTab(c.selectTab);
        touchCardEdge(hub);
        ASSERT_EQ(hub->cardFlipped, 1);
        // The turn and the lines' entrance must be over and a new frame drawn, since the pixels
        // below come from the last drawn frame.
        step(3.0f);
        drawFrame();
        BaseElement* slot = hub->scorePanel->getChildWithName(ZString::createWithUtf8("_medal_frame_1"));
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(hub->scoreLines[c.firstLine]->parent, slot);
        // the line's band across the card, where an empty back shows the bare paper a line's height below it
        const Vector line = BaseElementHelper::getCenter(slot);
        const Pixel band = readPixel(static_cast<int32_t>(line.x), static_cast<int32_t>(line.y));
        const Pixel paper = readPixel(static_cast<int32_t>(line.x), static_cast<int32_t>(line.y + 80.0f));
        EXPECT_FALSE(samePixel(band, paper, 20)) << "band " << band << " paper " << paper;
        root->removeChild(hub);
    }
}
