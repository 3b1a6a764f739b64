/*
 * Plays a real level screen through what surrounds a level: music fading, tutorials, store visits,
 * first-frame offers, win reports, cloud saves and links. A typical test sets preferences,
 * settings or replaceable static hooks, triggers something through the controller, scene or game
 * state, steps frames until the effect has had time to arrive, and then reads the state back. Many
 * tests are tables whose rows share one screen, so a row ends by closing, restarting or resetting
 * what it opened. Preferences, hooks and singletons are global state: what a test changes there is
 * seen by the code that runs after it, which is why old values are saved and put back.
 */
#include "game/banners/BannerPlayerFacts.h"
#include "game/banners/BaseBanner.h"
#include "game/banners/IronfrayBannerSystem.h"
#include "game/shell/PurchaseHelper.h"
#include "game/features/coinfruits/Configuration.h"
#include "game/features/coinfruits/State.h"
#include "game/level/CharacterIntroPopup.h"
#include "game/level/ExtraHintsPopup.h"
#include "game/level/GameController.h"
#include "game/level/LevelWin.h"
#include "game/level/PauseBannerHost.h"
#include "game/level/hud/GameHud.h"
#include "game/level/hud/PauseScreen.h"
#include "game/online/ExtraHintsConfig.h"
#include "game/online/HardLevelsConfig.h"
#include "game/progression/achievements/AchievementGameReports.h"
#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameProgress.h"
#include "game/shell/GameRandom.h"
#include "game/shell/Mok2ResourceMgr.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/ScreenIndex.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/store/screen/StoreF2pController.h"
#include "game/widgets/Mok2Popup.h"
#include "nxkit/app/ISoundBackend.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/app/SoundResources.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/CloudKeyValueStore.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/ios/CloudStorage.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/RectangleElement.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/level/LevelScreenTest.h"
#include "tests/game/progression/missions/MissionTally.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Parses the text and hands back its root node. The document is autoreleased, so a caller has
// nothing to release; callers pass the node straight on to a parser and do not keep it.
XMLNode* document(const std::string& text)
{
    auto* parsed = new XMLDocument();
    parsed->init();
    parsed->autorelease();
    parsed->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
    return parsed->root;
}

/// The level screen with its first frames counted.
class LevelOffersTest : public LevelScreenTest {
protected:
    void SetUp() override
    {
        LevelScreenTest::SetUp();
        // A failed ASSERT in the base set-up only returns from that function, so the failure has
        // to be asked for here before anything is built on a level screen that may not exist.
        if (HasFatalFailure())
            return;
        // Subscribed after the base set-up, so first frames announced during that set-up are not
        // in the count.
        subscription = NX3::getEventBus()->subscribeVoid<Events::Game::GameFirstFrameUpdated>(
            [this](const Events::Game::GameFirstFrameUpdated&) { ++firstFrames; });
    }

    void TearDown() override
    {
        // The handler writes to this fixture, so the subscription is given up before the base
        // class takes the screen down. The line also runs after a failed set-up, where the
        // subscription is still the empty one.
        subscription = {};
        // Connection override and hard-level list outlive a test. They are cleared here and not at
        // the end of the tests that set them, because a failed ASSERT leaves the test body early
        // but still gets to this point.
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        HardLevelsConfig::instance()->parse(nullptr);
        LevelScreenTest::TearDown();
    }

    // Looks the caption up by its element name among the level's children, so the result is null
    // while no caption is up. The level keeps ownership of what is returned.
    BaseElement* caption() const { return level()->getChildWithName(ZString::createWithUtf8("tutorial_caption")); }

    // Null when the store is not open, and also when the child in that place is of another type,
    // so one null check tells a test whether the store is open.
    StoreF2pController* store() const
    {
        return dynamic_cast<StoreF2pController*>(level()->getChildView(GameController::CHILD_STORE));
    }

    /// Back from the store's category once the iris is open again, then out of the store.
    void leaveStore()
    {
        store()->onKeyDown(0);
        frames(60);
        store()->onKeyDown(0);
        frames(30);
        EXPECT_EQ(level()->getActiveChildView(), nullptr) << "the store closed";
    }

    NX3::Subscription subscription;
    // Runs on through restarts and new entries within a test. Tests therefore note the value
    // before an action and compare against that, never against a fixed number.
    int32_t firstFrames = 0;
};

/// A sound backend that only keeps the music volume, the last music it was asked to play and whether the game music
/// plays.
class VolumeBackend : public ISoundBackend {
public:
    // Music of any kind is remembered in lastMusic, but musicPlaying turns true only for the track
    // that is the level's game music at the moment of the call. Menu music thus changes the first
    // and leaves the second alone.
    void play(int64_t number, int32_t, float) override
    {
        if (SoundResources::isMusic(SoundResources::kind(number)))
            lastMusic = number;
        if (number == getGameMusicId())
            musicPlaying = true;
    }
    // Stopping a single sound is ignored even if it is the game music; musicPlaying falls only
    // through stopAll or stopMusic.
    void stop(int64_t, int32_t) override {}
    void stopAll() override { musicPlaying = false; }
    void stopAllSounds() override {}
    void stopMusic() override { musicPlaying = false; }
    void suspend() override {}
    void resume() override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void setVolume(int64_t, float) override {}
    void setMusicVolume(float gain) override { musicVolume = gain; }
    float getMusicVolume() override { return musicVolume; }
    void stopBuffer(uint32_t) override {}
    // Every buffer gets the same non-zero id. Nothing in this class tells buffers apart, as
    // stopping and deleting them do nothing.
    uint32_t createBuffer(const SoundSamples&) override { return 1; }
    void deleteBuffer(uint32_t) override {}

    float musicVolume = 1.0f;
    bool musicPlaying = false;
    // Stays at -1 until some music has been asked for.
    int64_t lastMusic = -1;
};

// Runs the level screen on a VolumeBackend, so that tests can cast the sound manager's backend to
// it and read what the level did with the music.
class MusicFaderTest : public LevelOffersTest {
protected:
    void SetUp() override
    {
        // Has to be in place before the base set-up, which brings up the game and with it the
        // sound manager that gets its backend from this factory. Set later, the static casts in
        // the tests would meet a backend of another type.
        ISoundBackend::factory = [] { return static_cast<ISoundBackend*>((new VolumeBackend())->init()); };
        LevelOffersTest::SetUp();
    }

    void TearDown() override
    {
        LevelOffersTest::TearDown();
        // Cleared only after the level is gone, so that tests outside this fixture do not get a
        // VolumeBackend.
        ISoundBackend::factory = nullptr;
    }
};

TEST_F(MusicFaderTest, TheMusicFaderLowersTheGameMusicToHalfAndBack)
{
    SoundMgr* sounds = SoundMgr::instance();
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(sounds->getBackend(), nullptr);
    level()->getScene()->onLevelWon();
    // the win reaches the controller after the scene's next step
    frames(1);
    EXPECT_EQ(level()->getMusicFaderTimeline(), 0);
    frames(30);
    // The way from 1.0 down to 0.5 takes about 60 frames, so some 30 frames in the volume is near
    // 0.75. The tolerance is wider here than at the ends because a frame more or less still moves
    // the value.
    EXPECT_NEAR(sounds->getMusicVolume(), 0.75f, 0.05f) << "half way down";
    frames(40);
    // By now 70 frames have passed since the fader started, more than the fade needs, so this
    // checks the value it rests at.
    EXPECT_NEAR(sounds->getMusicVolume(), 0.5f, 0.01f);
    level()->getResultScreen()->sendEvent(ResultScreenFtp::RESTART_NORMAL);
    // Timeline 0 is the way down and 1 the way back up. The restart switches to the second within
    // the same call, before any frame is stepped.
    EXPECT_EQ(level()->getMusicFaderTimeline(), 1);
    frames(70);
    EXPECT_NEAR(sounds->getMusicVolume(), 1.0f, 0.01f);
}

TEST_F(MusicFaderTest, ALevelEnteredAfterTheMenusMusicPlaysTheGameMusic)
{
    SoundMgr* sounds = SoundMgr::instance();
    ASSERT_NE(sounds, nullptr);
    auto* backend = static_cast<VolumeBackend*>(sounds->getBackend());
    ASSERT_NE(backend, nullptr);
    ASSERT_NO_FATAL_FAILURE(enterFromMenu(0, 1));
    frames(2);
    // The expected track is read after the entry and not before, since a new level screen draws
    // its track again and an id taken earlier could name another one.
    EXPECT_EQ(backend->lastMusic, getGameMusicId());
}

// Each new level screen draws one of the three game tracks, stores it and loads that track alone.
TEST_F(LevelOffersTest, EachNewLevelScreenDrawsOneGameTrackAndLoadsOnlyThatOne)
{
    // The order matters: the stored preference is an index from 0 to 2 into this list.
    const int64_t tracks[] = {SND_MUSIC_GAME_1, SND_MUSIC_GAME_2, SND_MUSIC_GAME_3};
    // A fixed seed makes the six draws the same in each run, so the check for more than one track
    // at the end cannot fail by chance. With evenly spread free draws, all six would agree about
    // once in 243 runs.
    GameRandom::seed(2027);
    std::set<int32_t> drawn;
    for (int32_t entry = 0; entry < 6; ++entry) {
        SCOPED_TRACE(entry);
        ASSERT_NO_FATAL_FAILURE(enterFromMenu(0, 1));
        const int32_t track = readPrefsInt(ZString::createWithUtf8("PREFS_GAME_MUSIC"));
        ASSERT_GE(track, 0);
        ASSERT_LE(track, 2);
        drawn.insert(track);
        // The comparison with the stored index is itself the expected value, so the loop checks
        // the two absent tracks as well as the loaded one. For a stored 1 the three expectations
        // are false, true, false.
        for (int32_t k = 0; k < 3; ++k)
            EXPECT_EQ(currentResourceMgr()->isResourceLoaded(tracks[k]), k == track) << "track " << k + 1;
    }
    EXPECT_GT(drawn.size(), 1u) << "a new level screen may play another track";
}

TEST_F(MusicFaderTest, ThePauseScreenKeepsTheGameMusicSilentUntilPlayGoesOn)
{
    SoundMgr* sounds = SoundMgr::instance();
    ASSERT_NE(sounds, nullptr);
    auto* backend = static_cast<VolumeBackend*>(sounds->getBackend());
    ASSERT_NE(backend, nullptr);
    GameController* controller = level();
    // A precondition: without music playing here, the silence checked after the pause would prove
    // nothing.
    ASSERT_TRUE(backend->musicPlaying) << "the level plays its music";
    GameState::instance()->pause();
    ASSERT_TRUE(controller->isPaused());
    EXPECT_FALSE(backend->musicPlaying) << "the pause screen stops it";
    // The sound button is a toggle, so the same event is sent twice: the first switches sound off,
    // the second switches it on again. The interesting moment is after the second, when sound is
    // enabled but the game is still paused.
    controller->onPauseScreenEvent(PauseScreen::SOUND);
    EXPECT_FALSE(sounds->isEnabled(1));
    controller->onPauseScreenEvent(PauseScreen::SOUND);
    EXPECT_TRUE(sounds->isEnabled(1));
    EXPECT_FALSE(backend->musicPlaying) << "sound switched back on leaves the music for the return to play";
    controller->onPauseScreenEvent(PauseScreen::RESUME);
    frames(1);
    EXPECT_TRUE(backend->musicPlaying);
}

TEST_F(LevelOffersTest, AHardLevelEnteredFromOutsidePlaysItsBadgeBeforeTheFirstFrame)
{
    // the map's first level carries sequence number 1
    HardLevelsConfig::instance()->parse(document("<response><parameters><hard_levels>1</hard_levels></parameters></response>"));
    // The hard-level list is filled before this entry because the level is entered as a hard one
    // only if its number is already listed.
    enterFromMenu(0, 0);
    GameController* controller = level();
    ASSERT_TRUE(controller->isHardLevel());
    // Taken while the badge still holds the level back, so the first frame of this entry is not in
    // it yet. The entry then brings the count to before + 1 and the later restart to before + 2.
    const int32_t before = firstFrames;
    int32_t waited = 0;
    // The limit of 120 frames keeps a badge that never ends from hanging the test. Afterwards the
    // counter tells the cases apart: 0 means the badge never played, 120 that it did not end in
    // time.
    while (controller->isHardLevelAnimationPlaying() && waited < 120) {
        EXPECT_TRUE(controller->isFrozen());
        EXPECT_TRUE(controller->getHardLevelAnimation()->isEnabled());
        EXPECT_EQ(firstFrames, before) << "the first frame waits for the badge";
        frames(1);
        ++waited;
    }
    EXPECT_GT(waited, 0) << "the badge played";
    EXPECT_LT(waited, 120) << "and ended";
    frames(2);
    EXPECT_EQ(firstFrames, before + 1);
    EXPECT_FALSE(controller->isFrozen());
    EXPECT_FALSE(controller->getHardLevelAnimation()->isEnabled());
    // a restart is no start from outside: no badge
    GameState::instance()->stop(GameController::STOP_FREE);
    frames(40);
    EXPECT_FALSE(controller->isHardLevelAnimationPlaying());
    EXPECT_EQ(firstFrames, before + 2);
}

TEST_F(LevelOffersTest, TutorialKindsPointAndCaption)
{
    struct Row {
        const char* name = nullptr;
        int32_t kind = 0;
        bool caption = false;
        float frameWidth = 0.0f;
        bool forceExpand = false;
    };
    // Caption and forced expansion are separate columns because they do not go together: kind 3
    // has a caption but leaves the power list alone, while kinds 1 and 5 do both.
    const Row rows[] = {
        {"0 ends any tutorial", 0, false, 0.0f, false},
        {"1: the store, with the first caption", 1, true, 220.0f, true},
        {"2: the store, no caption", 2, false, 0.0f, false},
        {"3: the store, with the wider second caption", 3, true, 250.0f, false},
        {"5: as 1", 5, true, 220.0f, true},
        {"6 and above: nothing", 6, false, 0.0f, false},
    };
    GameController* controller = level();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starting a tutorial may set this preference, and it stays set. Without the reset, the
        // row for kind 2 would read the true left behind by kind 1.
        writePrefsBool(ZString::createWithUtf8("PREFS_HUD_POWERLIST_FORCE_EXPAND"), false);
        controller->startTutorial(row.kind);
        BaseElement* shown = caption();
        EXPECT_EQ(shown != nullptr, row.caption);
        if (shown) {
            EXPECT_FLOAT_EQ(shown->width, row.frameWidth);
            // Taken out by hand so that the next row, which searches by name, can find only a
            // caption of its own.
            shown->parent->removeChild(shown);
        }
        EXPECT_EQ(readPrefsBool(ZString::createWithUtf8("PREFS_HUD_POWERLIST_FORCE_EXPAND")), row.forceExpand);
        const bool touchable = (controller->getScene()->flags & BaseElement::FLAG_TOUCHABLE) != 0;
        // Kinds 1 to 5 take touches away from the scene while the pointer is up; 0 and anything
        // above 5 leave the scene touchable.
        EXPECT_EQ(touchable, row.kind == 0 || row.kind > 5);
        // Ends the row's tutorial, which also gives the scene its touches back before the next row
        // starts.
        controller->startTutorial(0);
    }
    // a caption in the texts of the strings file
    Mok2Popup* popup = GameController::createTutorialCaption(3);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GameController::createTutorialCaption(4), nullptr);
}

TEST_F(LevelOffersTest, ClosingTheStoreMovesATutorialPointerOnOrEndsIt)
{
    struct Row {
        const char* name = nullptr;
        int32_t kind = 0;
        int32_t tutorialAfter = 0;
        bool touchable = false;
    };
    const Row rows[] = {{"kind 1 moves on to the balloons", 1, 1, false},
                        {"kind 3 moves on to the hint", 3, 3, false},
                        {"kind 5 ends", 5, 0, true}};
    GameController* controller = level();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The scene's state and the started tutorial get the same kind, since closing the store
        // acts on the tutorial in progress. Kinds 1 and 3 keep their state and a pointer; kind 5
        // drops to 0, clears the pointer and makes the scene touchable again.
        controller->getScene()->tutorialState = row.kind;
        controller->startTutorial(row.kind);
        controller->onStoreClosed();
        EXPECT_EQ(controller->getScene()->tutorialState, row.tutorialAfter);
        EXPECT_EQ((controller->getScene()->flags & BaseElement::FLAG_TOUCHABLE) != 0, row.touchable);
        EXPECT_EQ(controller->getHud()->getPointerTarget() == nullptr, row.tutorialAfter == 0);
        if (BaseElement* shown = caption())
            shown->parent->removeChild(shown);
        controller->startTutorial(0);
    }
}

// The fault: during the balloons tutorial the HUD's shop button opened the main store, and closing it left the
// pointer off the balloons button.
TEST_F(LevelOffersTest, TheShopButtonOpensTheBalloonsPageDuringTheBalloonsTutorial)
{
    struct Row {
        const char* name = nullptr;
        int32_t kind = 0;
        int32_t category = 0;
        int32_t subCategory = 0;
        int32_t tutorialType = 0;
    };
    const Row rows[] = {{"balloons tutorial: the balloons page in tutorial mode", 5, 2, 1, 1},
                        {"no tutorial: the main store", 0, 5, 0, 0}};
    GameController* controller = level();
    GameHud* hud = controller->getHud();
    // Points at the balloons button only to learn which element that is. The element is compared
    // with the pointer's target later, after the store has closed.
    hud->setPointerTarget(GameHud::POINTER_BALLOONS, false);
    BaseElement* balloonsButton = hud->getPointerTarget();
    ASSERT_NE(balloonsButton, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        controller->getScene()->tutorialState = row.kind;
        controller->startTutorial(row.kind);
        BaseElement* shown = caption();
        EXPECT_EQ(shown != nullptr, row.kind == 5);
        controller->onHudEvent(GameHud::STORE);
        // The caption was fetched before the event and is read again before any frame is stepped,
        // while it is only marked for removal. After the frames below, the pointer must not be
        // used any more.
        if (shown) {
            EXPECT_TRUE(shown->markedForRemoval) << "the caption goes with the store's opening";
        }
        frames(30);
        ASSERT_NE(store(), nullptr);
        EXPECT_EQ(store()->getRequestedCategory(), row.category);
        EXPECT_EQ(store()->getRequestedSubCategory(), row.subCategory);
        EXPECT_EQ(store()->getTutorialType(), row.tutorialType);
        // the tutorial's store takes no back key: leaving its page closes it
        if (View* page = store()->getActiveChildView())
            page->deactivate();
        else
            store()->onKeyDown(0);
        frames(60);
        ASSERT_EQ(store(), nullptr) << "the store closed";
        if (row.kind == 5) {
            EXPECT_EQ(hud->getPointerTarget(), balloonsButton) << "closed: the pointer shows the balloons";
        }
        // Both are cleared: the scene's state and the running tutorial are separate, and the next
        // row's shop button acts on what it finds there.
        controller->getScene()->tutorialState = 0;
        controller->startTutorial(0);
    }
}

TEST_F(LevelOffersTest, TheFirstFruitTutorialShowsItsPopupAndThenLeavesOnlyThePowerUpsWorking)
{
    GameController* controller = level();
    // The popup is still due only while this preference is false; showing it sets the preference,
    // as checked further down.
    ASSERT_FALSE(readPrefsBool(ZString::createWithUtf8("PREFS_INITIAL_POWERUPS_INCREASE")));
    GameState::instance()->setGameMode(1);
    // the second start of the same fruit challenge
    for (int32_t start = 0; start < 2; ++start) {
        // Stopping restarts the level, and the 40 frames let the restart finish. The first pass
        // makes this the last played fruit challenge, the second is then a repeated start of the
        // same one.
        GameState::instance()->stop(GameController::STOP_FREE);
        frames(40);
    }
    auto* popup = dynamic_cast<Popup*>(controller->getPopupLayer()->getChild(GameController::POPUP_POWER_UPS_TUTORIAL));
    ASSERT_NE(popup, nullptr);
    // While the popup is up the level is frozen and its scene does not update. Dismissing the
    // popup lifts the freeze but puts the blackout in place, with the power list open.
    EXPECT_TRUE(controller->isFrozen());
    EXPECT_FALSE(controller->getScene()->updateable);
    EXPECT_TRUE(readPrefsBool(ZString::createWithUtf8("PREFS_INITIAL_POWERUPS_INCREASE")));
    controller->popupDismissed(popup);
    EXPECT_FALSE(controller->isFrozen());
    EXPECT_TRUE(controller->getBlackout()->isEnabled()) << "only the power-up buttons work";
    EXPECT_TRUE(controller->getHud()->isPowerListOpen());
}

TEST_F(LevelOffersTest, TheDimmedShopTutorialFadesInThenLocksAllButTheStore)
{
    // a tenth level, power-ups used up, the second loss in a row
    for (const char* name : {"bombs", "teleports", "balloons"}) {
        // One is added before everything is spent, so the count ends at 0 for a player who had the
        // power-up and used it, whatever was there before. From 0 it goes to 1 and back to 0.
        ZString* counter = PurchaseHelper::makeItemId(name);
        PurchaseHelper::addAmount(counter, 1, 12, false);
        PurchaseHelper::spendAmount(counter, PurchaseHelper::getItemCount(counter));
    }
    enterFromMenu(0, 10);
    GameController* controller = level();
    // Written after the entry, so that the restart on the next line is what finds two losses in a
    // row.
    writePrefsInt(ZString::createWithUtf8("PREFS_LOSE_SEQUENCE_COUNTER"), 2);
    GameState::instance()->stop(GameController::STOP_FREE);
    const int32_t before = firstFrames;
    // Stops on the very frame the level announces its first frame, because the fade starts there
    // and the alpha is compared with exactly 0 below. Stepping a fixed number of frames could land
    // inside the fade.
    for (int32_t i = 0; i < 120 && firstFrames == before; ++i)
        frames(1);
    ASSERT_TRUE(controller->isShopTutorialPending());
    RectangleElement* blackout = controller->getBlackout();
    EXPECT_TRUE(blackout->isEnabled());
    EXPECT_FALSE(controller->getHud()->isStoreTutorialLocked()) << "still fading in";
    EXPECT_FLOAT_EQ(blackout->rectColor.a, 0.0f);
    // Enough for the whole fade: the alpha has arrived at its end value of 0.5, and only then does
    // the HUD lock its other buttons.
    frames(45);
    EXPECT_NEAR(blackout->rectColor.a, 0.5f, 0.01f);
    EXPECT_TRUE(controller->getHud()->isStoreTutorialLocked());
    controller->onHudEvent(GameHud::PAUSE);
    EXPECT_FALSE(controller->isPaused()) << "every button but the store is ignored";
    // The one button that still works ends the tutorial at once: the blackout goes and the
    // preference is stored before the store has finished opening.
    controller->onHudEvent(GameHud::STORE);
    EXPECT_FALSE(blackout->isEnabled());
    EXPECT_FALSE(controller->isShopTutorialPending());
    EXPECT_TRUE(readPrefsBool(ZString::createWithUtf8("PREFS_TUTORIAL_SHOP_SHOWN_FTP")));
    frames(30);
    ASSERT_NE(store(), nullptr);
    // The same category the balloons tutorial asks for, not the 5 that the shop button asks for
    // outside a tutorial.
    EXPECT_EQ(store()->getRequestedCategory(), 2);
}

/// What took the level's first frame: the names of the offers and tutorials on show.
std::vector<std::string> firstFrameShows(GameController* controller)
{
    // Names are added in this fixed order, whatever order things came up in, so a test can compare
    // the whole list. An empty list means that nothing took the first frame, and two entries mean
    // that two things did.
    std::vector<std::string> shown;
    BaseElement* popups = controller->getPopupLayer();
    if (popups->getChild(GameController::POPUP_POWER_UPS_TUTORIAL))
        shown.emplace_back("power-ups tutorial");
    if (popups->getChild(GameController::POPUP_USE_POWER_UPS))
        shown.emplace_back("use power-ups");
    if (controller->getBlackout()->isEnabled())
        shown.emplace_back("dimmed shop");
    // The extra-hint popup is a child of the level itself and has no place of its own in the popup
    // layer, so it is searched for by type. Each one found adds an entry, so a doubled popup would
    // show up in the comparison.
    for (int32_t i = 0; i < controller->childrenCount(); ++i) {
        if (dynamic_cast<ExtraHintsPopup*>(controller->getChild(i)))
            shown.emplace_back("extra hint");
    }
    return shown;
}

/// The server's extra-hint section for one test.
struct ExtraHintOfferScope {
    // Changes the shared configuration for as long as the object lives. The old values are already
    // saved when this body runs, because the member initialisers come first.
    explicit ExtraHintOfferScope(int32_t attempts)
    {
        offers->type = ExtraHintsConfig::FreeHints;
        offers->attemptCount = attempts;
    }
    // Puts the old values back when the test's scope ends, also when a failed ASSERT returns from
    // the test early.
    ~ExtraHintOfferScope()
    {
        offers->type = savedType;
        offers->attemptCount = savedAttempts;
    }
    // Has to stay ahead of the two saved values: members are initialised in the order they are
    // declared, and both of the others read through this pointer.
    ExtraHintsConfig* offers = ExtraHintsConfig::instance();
    int32_t savedType = offers->type;
    int32_t savedAttempts = offers->attemptCount;
};

// The fault: the extra-hint offer took the first frame before the fruit challenge's tutorials and the dimmed shop
// tutorial, which then never showed. Every row has the offer due (two losses in a row) and at most one thing shows.
TEST_F(LevelOffersTest, TheFirstFrameGoesToTheTutorialsBeforeTheExtraHintOffer)
{
    // Two attempts match the loss counter of 2 that each row writes before its restart, which is
    // what makes the offer due in every row.
    const ExtraHintOfferScope offer(2);
    const auto pref = [](const char* name) { return ZString::createWithUtf8(name); };
    // Writes the preferences as the given number of earlier starts on this level would have left
    // them. A second start passes 1 and stores a counter of 0; a third passes 2 and stores 1. The
    // last fruit level is stored as its number plus one, so the lambda fits only rows that play
    // the first level.
    const auto sameFruitChallenge = [pref](int32_t starts, bool tutorialShown, bool giftGiven) {
        writePrefsInt(pref("PREFS_LAST_FRUIT_MISSION"), getLevelNumber({0, 0}) + 1);
        writePrefsInt(pref("PREFS_USE_POWERUP_COUNTER"), starts - 1);
        writePrefsInt(pref("PREFS_FRUIT_MISSION_BEFORE_POPUP"), 0);
        writePrefsBool(pref("PREFS_FRUIT_MISSION_COMPLETED_OR_POWERUPS"), false);
        writePrefsBool(pref("PREFS_FRUIT_MISSION_TUTORIAL_SHOWN"), tutorialShown);
        writePrefsBool(pref("PREFS_INITIAL_POWERUPS_INCREASE"), giftGiven);
    };
    struct Row {
        const char* situation;
        int32_t level;
        int32_t gameMode;
        std::function<void()> arrange;
        std::vector<std::string> shown;
    };
    // The row with the gift already given expects an empty list: the offer is due there too, yet
    // it does not step in when the tutorial stays away. Only the last row, outside a fruit
    // challenge and with no tutorial due, ends with the extra hint.
    const Row rows[] = {
        {"second start of a fruit challenge", 0, 1, [&] { sameFruitChallenge(1, false, false); },
         {"power-ups tutorial"}},
        {"second start, the tutorial's gift already given", 0, 1, [&] { sameFruitChallenge(1, false, true); }, {}},
        {"third start without power-ups", 0, 1, [&] { sameFruitChallenge(2, true, true); }, {"use power-ups"}},
        {"second loss with the power-ups used up", 10, 0,
         [] {
             for (const char* name : {"bombs", "teleports", "balloons"}) {
                 ZString* counter = PurchaseHelper::makeItemId(name);
                 PurchaseHelper::addAmount(counter, 1, 12, false);
                 PurchaseHelper::spendAmount(counter, PurchaseHelper::getItemCount(counter));
             }
         },
         {"dimmed shop"}},
        {"nothing else due", 0, 0, [] {}, {"extra hint"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.situation);
        // the entry itself starts a new fruit challenge and arms nothing
        writePrefsInt(pref("PREFS_LAST_FRUIT_MISSION"), 0);
        ASSERT_NO_FATAL_FAILURE(enterFromMenu(0, row.level, row.gameMode));
        // Comes after the entry, which is itself a start and writes fruit-challenge preferences of
        // its own; arranged earlier, the row's values would be lost. The restart further down is
        // the start that is being tested.
        row.arrange();
        writePrefsInt(pref("PREFS_LOSE_SEQUENCE_COUNTER"), 2);
        // Read just before the restart, so that the wait below ends with the restart's first frame
        // and not with one that the entry already brought.
        const int32_t before = firstFrames;
        GameState::instance()->stop(GameController::STOP_FREE);
        // the next row leaves for the menu, which waits for the restart's screen change
        ASSERT_TRUE(runUntil([&] { return firstFrames > before && !root()->isTransitionActive(); }));
        EXPECT_EQ(firstFrameShows(level()), row.shown);
    }
}

TEST_F(LevelOffersTest, TheLevelFilesStoreTutorialIsMarkedShownForAnOwnerOfTheFirstSeasonalItem)
{
    struct Row {
        const char* name = nullptr;
        int32_t owned = 0;
        bool shown = false;
    };
    const Row rows[] = {{"not owned: the tutorial is still due", 0, false}, {"owned", 1, true}, {"selected", 2, true}};
    GameController* controller = level();
    ZString* shownKey = ZString::createWithUtf8("TUTORIAL_SHOP_SHOWN");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The mark is never taken back by the tutorial, so each row clears it first; otherwise a
        // row could pass on the mark of the one before.
        writePrefsBool(shownKey, false);
        PurchaseHelper::setAmount(PurchaseHelper::makeItemId("hat9"), row.owned);
        controller->startShopTutorial();
        EXPECT_EQ(readPrefsBool(shownKey), row.shown);
        // The pointer is expected in all rows: owning the item changes only whether the tutorial
        // counts as shown, not whether it runs.
        EXPECT_NE(controller->getHud()->getPointerTarget(), nullptr) << "the pointer shows the store";
        EXPECT_EQ(caption(), nullptr);
        controller->startTutorial(0);
    }
    // another seasonal item is not the first
    writePrefsBool(shownKey, false);
    // The last row left this item at 2, selected. Back at 0, it cannot set the mark, so the check
    // below depends on the other item alone.
    PurchaseHelper::setAmount(PurchaseHelper::makeItemId("hat9"), 0);
    PurchaseHelper::setAmount(PurchaseHelper::makeItemId("hat7"), 1);
    controller->startShopTutorial();
    EXPECT_FALSE(readPrefsBool(shownKey));
    controller->startTutorial(0);
}

// A new player is asked to sign in to the game service only after a win past the first two levels.
TEST_F(LevelOffersTest, AWinPastTheFirstLevelsChoosesTheGameServiceForANewPlayer)
{
    struct Row {
        const char* name = nullptr;
        bool chosen = false;
        bool firstLaunch = false;
        int32_t level = 0;
        bool chooses = false;
    };
    const Row rows[] = {
        {"a new player's win of the third level", false, true, 2, true},
        {"the second level is too early", false, true, 1, false},
        {"a returning player is not asked by a win", false, false, 4, false},
        {"a chosen back-end stays", true, true, 4, false},
    };
    const auto savedChosen = GameController::gameServiceChosen;
    const auto savedChoose = GameController::chooseGameService;
    int32_t choices = 0;
    GameController::chooseGameService = [&choices] { ++choices; };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        choices = 0;
        // The hook refers to an element of rows, which lives until the test ends, and the saved
        // hook is put back before that.
        GameController::gameServiceChosen = [&row] { return row.chosen; };
        writePrefsBool(ZString::createWithUtf8("PREFS_IS_FIRST_LAUNCH"), row.firstLaunch);
        // Changes only which level counts as current; the first level stays loaded and is the one
        // that is won. That lets a row test a later level without entering it.
        setCurrentPackAndLevel({0, row.level});
        level()->getScene()->onLevelWon();
        frames(1);
        EXPECT_EQ(choices, row.chooses ? 1 : 0);
        // Set back before the restart, so that the restart plays the first level again and not the
        // row's level.
        setCurrentPackAndLevel({0, 0});
        level()->getResultScreen()->sendEvent(ResultScreenFtp::RESTART_NORMAL);
        frames(40);
    }
    GameController::gameServiceChosen = savedChosen;
    GameController::chooseGameService = savedChoose;
    EXPECT_TRUE(GameController::gameServiceChosen()) << "the root chose the game service at start-up";
}

TEST_F(LevelOffersTest, MovingOnFromALevelPastTheFirstAsksForRemoteNotifications)
{
    struct Row {
        const char* name = nullptr;
        int32_t level = 0;
        bool asked = false;
    };
    // The order of the rows matters: once the request is stored it stays stored, so the row that
    // expects no request has to come first.
    const Row rows[] = {
        {"moving on from the first level asks nothing", 0, false},
        {"moving on from the fourth level asks", 3, true},
    };
    const auto asked = [] { return readPrefsBool(ZString::createWithUtf8("PREFS_PUSH_SERVER_REGISTRATION_REQUESTED")); };
    // The table starts from a preference that is not set; if it were set already, the second row
    // would pass without the level having asked.
    ASSERT_FALSE(asked());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(enterFromMenu(0, row.level));
        frames(2);
        level()->getScene()->onLevelWon();
        frames(1);
        level()->getResultScreen()->sendEvent(ResultScreenFtp::NEXT);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Map));
        EXPECT_EQ(asked(), row.asked);
    }
}

TEST_F(LevelOffersTest, AFruitChallengeOnACoinFruitLevelAddsItsCoinsToTheEventsTotal)
{
    const auto services = NX3::Services::instance();
    const auto configuration = services->get<mok2::coinfruits::Configuration>();
    ASSERT_NE(configuration, nullptr);
    ASSERT_NE(services->get<mok2::coinfruits::State>(), nullptr);
    // Values is filled field by field through the getters, because a configuration can only be
    // replaced as a whole. The copy also serves as the base for the test's own settings, so that
    // nothing but the two changed fields differs.
    mok2::coinfruits::Configuration::Values saved;
    saved.enabled = configuration->isEnabled();
    saved.fixedRewardEnabled = configuration->isFixedRewardEnabled();
    saved.fixedRewards = {configuration->getFixedReward(0), configuration->getFixedReward(1),
                          configuration->getFixedReward(2)};
    saved.coinMultiplier = configuration->getCoinMultiplier();
    saved.levelInterval = configuration->getLevelInterval();
    mok2::coinfruits::Configuration::Values on = saved;
    on.enabled = true;
    on.levelInterval = 0;
    configuration->replace(on);
    ZString* totalKey = ZString::createWithUtf8(mok2::coinfruits::State::kBonusCoinsKey);
    // Starts above 0, so that a win which overwrote the total instead of adding to it would be
    // noticed. The rows look at differences, since the total carries over from one to the next.
    writePrefsInt(totalKey, 5);
    struct Row {
        const char* name = nullptr;
        int32_t level = 0;
        int32_t mode = 0;
        bool paid = false;
    };
    const Row rows[] = {
        {"a fruit challenge on the first coin level: its coin fruits", 5, 1, true},
        {"a normal win there: no coin-fruit coins", 5, 0, false},
        {"a fruit challenge elsewhere: none", 6, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        enterFromMenu(0, row.level, row.mode);
        EXPECT_EQ(LevelWin::isCoinFruitLevel(0, row.level), row.level == 5);
        // four more than the coin fruits taken in play before the win
        for (int32_t fruit = 0; fruit < 4; ++fruit)
            GameState::instance()->coinFruitCollected();
        // a fruit challenge is won with the fruit its goal asks for
        for (int32_t fruit = 0; row.mode == 1 && fruit < LevelChallenge::fruitChallengeInstance().minFruits; ++fruit)
            GameState::instance()->fruitCollected();
        const int32_t before = readPrefsInt(totalKey);
        // Read before the win, together with the total. If no coin fruit was taken in play this is
        // 4, and the first row takes the total from 5 to 9; the other two rows leave it as it was.
        const int32_t collected = GameState::instance()->getCoinFruits();
        level()->getScene()->onLevelWon();
        frames(1);
        EXPECT_EQ(readPrefsInt(totalKey) - before, row.paid ? collected : 0);
    }
    configuration->replace(saved);
}

TEST_F(LevelOffersTest, AWinTellsThePacksAchievementsItsStarsAndItsCompletion)
{
    // the second pack: 23 of its levels won with two stars
    for (int32_t level = 0; level < 23; ++level) {
        setLevelStars(1, level, 2);
        setLevelCompleted(1, level, true);
    }
    acSandPerfect()->report();
    acSandCompleted()->report();
    AchievementGameReports::reportPackAchievements(1);
    // 23 levels with two stars each make 46. The completion is a separate achievement and still
    // waits for the level with index 23.
    EXPECT_EQ(acSandPerfect()->getPending(), std::optional<int32_t>(46));
    EXPECT_FALSE(acSandCompleted()->isPending()) << "one level is still open";
    setLevelStars(1, 23, 3);
    setLevelCompleted(1, 23, true);
    AchievementGameReports::reportPackAchievements(1);
    // 46 and the three new stars make 49. The pending value is the pack's whole count and replaces
    // the earlier one; the two reports are not added up.
    EXPECT_EQ(acSandPerfect()->getPending(), std::optional<int32_t>(49)) << "the last count";
    EXPECT_TRUE(acSandCompleted()->isPending());
    // no pack of the map: nothing
    const size_t queued = Mok2Achievement::queuedCount();
    // One index above the map's packs and one below zero: neither may add to the queue of
    // achievements.
    AchievementGameReports::reportPackAchievements(7);
    AchievementGameReports::reportPackAchievements(-1);
    EXPECT_EQ(Mok2Achievement::queuedCount(), queued);
    // a real win of the first level reports the forest's
    acForestPerfect()->report();
    level()->getScene()->onLevelWon();
    frames(1);
    // Only the presence of a count is checked, as the number itself depends on the stars this win
    // earns.
    EXPECT_TRUE(acForestPerfect()->getPending().has_value());
}

TEST_F(LevelOffersTest, ThePauseCurtainReportsToThePauseScreenAndItsLinksToTheLevel)
{
    PauseBannerHost* host = level()->getPauseBanner();
    ASSERT_NE(host, nullptr);
    // The two curtain calls that follow are made on the host directly, as a banner would make
    // them, so the test needs no banner to exist.
    EXPECT_EQ(host->createBanner(), nullptr) << "no curtain banners have arrived";
    EXPECT_FALSE(host->isBannerShowing());
    host->onPromoBannerRolledDown(true);
    EXPECT_TRUE(readPrefsBool(ZString::createWithUtf8("PREFS_OPEN_PROMOBANNER"))) << "left open for the next pause";
    // Rolling up clears what rolling down stored, so a curtain the player has closed does not come
    // back by itself at the next pause.
    host->onPromoBannerRolledUp();
    EXPECT_FALSE(readPrefsBool(ZString::createWithUtf8("PREFS_OPEN_PROMOBANNER")));
    // a hint link without hints opens the store's hints
    host->onPromoBannerLink(ZString::createWithUtf8("lk:hints"));
    frames(30);
    ASSERT_NE(store(), nullptr);
    EXPECT_EQ(store()->getRequestedCategory(), 3);
}

// The sample levels that show the level screen's features, played from their files on the map's road.
TEST_F(LevelOffersTest, TheSampleLevelsBringTheirIntroTimerAndHintJournal)
{
    // the third pack's tenth level presents the frog a second after it starts
    enterFromMenu(2, 9);
    frames(10);
    auto* intro =
        dynamic_cast<CharacterIntroPopup*>(level()->getPopupLayer()->getChild(GameController::POPUP_CHARACTER_INTRO));
    ASSERT_NE(intro, nullptr);
    // The card is in its layer before it starts, so finding it is not enough; the loop waits for
    // the start and gives up after 120 frames.
    for (int32_t i = 0; i < 120 && !intro->isStarted(); ++i)
        frames(1);
    EXPECT_TRUE(intro->isStarted());
    EXPECT_TRUE(level()->isFrozen()) << "the card holds the level";

    // the next one is a challenge with a 90 s timer
    enterFromMenu(2, 10, 2);
    EXPECT_EQ(GameState::instance()->currentChallenge().timer, 90);
    // The HUD shows minutes and two-digit seconds: 90 is one minute and 30 seconds.
    EXPECT_EQ(level()->getHud()->getTimerText()->getString()->getUtf8String(), "1:30");

    // the first pack's eighth level introduces the power-ups: it ships a hint, which is not to be used there
    enterFromMenu(0, 7);
    ASSERT_TRUE(GameController::isPowerUpIntroLevel());
    EXPECT_TRUE(level()->hasHintSolution());
    // A hint is put in stock first, so that the refusal below comes from the level and not from an
    // empty stock. A count still at 1 and power-up mode 0 show that nothing was spent or started.
    PurchaseHelper::addAmount(PurchaseHelper::makeItemId("hints"), 1, 12, false);
    level()->useHint(true);
    frames(30);
    EXPECT_EQ(PurchaseHelper::getItemCount(PurchaseHelper::makeItemId("hints")), 1);
    EXPECT_EQ(level()->getPowerUpMode(), 0);
}

TEST_F(LevelOffersTest, LeavingForTheMapWritesTheProgressToTheCloud)
{
    struct Row {
        const char* name = nullptr;
        int32_t leaveKind = 0;
        bool written = false;
    };
    // 0 the pause screen's map button, 1 the result screen's back, 2 no energy, 3 the next level on the map
    const Row rows[] = {{"from the pause screen: nothing", 0, false},
                        {"back from the result screen", 1, true},
                        {"out of energy", 2, true},
                        {"on to the next level", 3, true}};
    const bool cloudWasOn = isCloudStorageOn();
    setCloudStorageOn(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The first row finds the level already open. Every later one starts on the map, where the
        // row before it ended, and has to come back first.
        if (activeChild() != ScreenIndex::Level) {
            root()->switchToChild(ScreenIndex::Level, nullptr);
            ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
        }
        // an empty cloud of its own for each row: what it holds after the leave is this leave's write
        CloudStorage::setStore(
            std::make_shared<NX3::Host::CloudKeyValueStore>((freshTestFolder() / "cloud-kvs.nxps").string(), "device"));
        GameState::instance()->leaveLevel(row.leaveKind);
        // Read before any frame is stepped, so the progress has to be written within the leaving
        // call itself, not at some point during the change to the map.
        EXPECT_EQ(CloudStorage::readProgress() != nullptr, row.written);
        EXPECT_TRUE(runUntilChild(ScreenIndex::Map));
    }
    // The test's store is taken away before the old switch position comes back, so nothing after
    // this test writes into its folder.
    CloudStorage::setStore(nullptr);
    setCloudStorageOn(cloudWasOn);
}

// The social network and the cloud save after a win: the friends beaten, the merge prompt, and the progress
// report when the player moves on. Their answers are the test's.
TEST_F(LevelOffersTest, AWinAsksTheFriendsAndTheCloudAndTheNextLevelReportsTheProgress)
{
    struct Row {
        const char* name = nullptr;
        std::vector<int32_t> friends;
        bool beaten = false;
    };
    // The win's score lies above 100 and below 12000. In the last row two of the three friends are
    // beaten, and the mission still counts one.
    const Row rows[] = {
        {"logged out, or no friend with progress", {}, false},
        {"every friend scored more", {90000, 12000}, false},
        {"one friend scored less: one report however many", {100, 90000, 50}, true},
    };
    const auto savedFriends = GameController::friendScores;
    const auto savedPrompt = GameController::promptCloudMerge;
    const auto savedReport = GameController::reportSocialProgress;
    int32_t prompts = 0;
    std::vector<std::pair<int32_t, int32_t>> reported;
    GameController::promptCloudMerge = [&prompts] { ++prompts; };
    GameController::reportSocialProgress = [&reported](int32_t pack, int32_t level) { reported.emplace_back(pack, level); };
    MissionTally tally({"beat_friend"});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Called with the pack and level just won. It refers to an element of rows, not to the
        // loop variable's lifetime, so the final win after the loop can still call it and get the
        // last row's friends.
        GameController::friendScores = [&row](int32_t pack, int32_t level) {
            EXPECT_EQ(pack, 0);
            EXPECT_EQ(level, 0);
            return row.friends;
        };
        // The tally spans the whole loop, so it is emptied for each row, as is the number of
        // prompts.
        tally.clear();
        prompts = 0;
        level()->getScene()->onLevelWon();
        frames(1);
        EXPECT_EQ(tally.count(0), row.beaten ? 1 : 0);
        EXPECT_EQ(prompts, 1) << "the merge prompt comes with the result screen";
        level()->getResultScreen()->sendEvent(ResultScreenFtp::RESTART_NORMAL);
        frames(40);
    }
    EXPECT_TRUE(reported.empty()) << "a restart reports nothing";
    level()->getScene()->onLevelWon();
    frames(1);
    level()->getResultScreen()->sendEvent(ResultScreenFtp::NEXT);
    frames(5);
    // Exactly one report, and it names the level that was won, not the one the player moves on to.
    // The list was never cleared, so the wins followed by a restart are covered too.
    EXPECT_EQ(reported, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
    GameController::friendScores = savedFriends;
    GameController::promptCloudMerge = savedPrompt;
    GameController::reportSocialProgress = savedReport;
}

TEST_F(LevelOffersTest, TheSiblingGamesFirstPromotionPutsTheCloudMergePromptOff)
{
    IronfrayBannerSystem::instance()->cacheWithXMLNode(
        document("<remotedata><banner id=\"77\" type=\"no_media\" code=\"ironfray\">"
                 "<url>https://ironfray.example.test/</url></banner></remotedata>"));
    const auto savedLevels = BannerPlayerFacts::completedLevels;
    const auto savedPrompt = GameController::promptCloudMerge;
    // Stands in for the player's real progress, so that the promotion is due without playing that
    // many levels.
    BannerPlayerFacts::completedLevels = [] { return 3; };
    int32_t prompts = 0;
    GameController::promptCloudMerge = [&prompts] { ++prompts; };
    level()->getScene()->onLevelWon();
    frames(1);
    EXPECT_EQ(prompts, 0) << "the promotion comes first";
    level()->getResultScreen()->sendEvent(ResultScreenFtp::RESTART_NORMAL);
    // The level has to be running again before it can be won a second time.
    frames(40);
    writePrefsBool(key("PREFS_CROSS_PROMO_ALREADY_SHOWN"), true);
    level()->getScene()->onLevelWon();
    frames(1);
    // The count is not reset between the two wins, so 1 means that the second win alone brought
    // the prompt.
    EXPECT_EQ(prompts, 1) << "once it was shown, the prompt comes with the result screen";
    BannerPlayerFacts::completedLevels = savedLevels;
    GameController::promptCloudMerge = savedPrompt;
}

// Needs no level screen, since the filter takes the banner and the kind of level as arguments.
TEST(PauseBannerFilter, HintLinksAreRefusedOnlyOnThePowerUpIntroduction)
{
    struct Row {
        const char* name = nullptr;
        const char* url = nullptr;
        bool introLevel = false;
        bool accepted = false;
    };
    // The rows fix the match at the start of the link: a longer link beginning with the hint link
    // is refused as well, while the same text further along is not. A banner without a link is
    // accepted even on the introduction.
    const Row rows[] = {
        {"a hint link on the introduction", "lk:hints", true, false},
        {"a longer hint link on the introduction", "lk:hints_more", true, false},
        {"a hint link elsewhere", "lk:hints", false, true},
        {"another link on the introduction", "lk:cartoons", true, true},
        {"hints later in the text", "http://example.org/lk:hints", true, true},
        {"no link", nullptr, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* banner = new BaseBanner();
        if (row.url) {
            banner->url = ZString::createWithUtf8(row.url);
            // The banner holds the string in a plain field, so the reference it keeps has to be
            // taken here; the string from the factory is not owned by the caller.
            banner->url->retain();
        }
        EXPECT_EQ(PauseBannerHost::acceptsBanner(banner, row.introLevel), row.accepted);
        // Gives up the reference from new, which no one else has taken in this test.
        banner->release();
    }
}

TEST_F(LevelOffersTest, LinksOpenTheirScreensOrSayWhyNot)
{
    GameController* controller = level();
    // no connection: a message instead of the cartoons
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    // Counted first, because the message is added at the end: its index is then the old count.
    const int32_t children = controller->childrenCount();
    controller->onLinkPressed("lk:cartoons");
    EXPECT_EQ(controller->childrenCount(), children + 1);
    EXPECT_NE(dynamic_cast<Mok2Popup*>(controller->getChild(children)), nullptr);
    // Nothing leaves the level inside the link call even with a connection, so a few frames have
    // to pass before staying on the level says anything.
    frames(5);
    EXPECT_EQ(activeChild(), ScreenIndex::Level);
    // the store overlays cannot be built yet: the level stays as it was
    controller->onLinkPressed("lk:blueshop");
    controller->onLinkPressed("lk:greenshop");
    EXPECT_EQ(controller->getOverlay(), nullptr);
    EXPECT_FALSE(controller->isFrozen());
    // with a connection the cartoons leave the level for the video channel
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
    controller->onLinkPressed("lk:cartoons");
    EXPECT_FALSE(root()->isTransitionActive() || activeChild() != ScreenIndex::Level)
        << "nothing leaves inside the handler that heard the link";
    // The move itself follows in later frames; the connection override is cleared by the fixture's
    // tear-down.
    EXPECT_TRUE(runUntilChild(ScreenIndex::VideoPlayer));
}

} // namespace
