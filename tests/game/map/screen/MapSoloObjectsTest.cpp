/*
 * Builds a three-level map through the game's own map controller and checks what stands on it
 * besides the level nodes: the coins pot, the letter with its popup, the missions icon and the
 * sponsor's hero. The base fixture feeds banner XML, more-games values and scripted videos, then
 * enters the map; the derived fixtures add resources and event recorders. Tests press buttons
 * through their delegates and read back popups, posted events and opened links. What stands on the
 * map is settled when it is built, so banners and campaigns come before a build. Managers, clock
 * and reachability are shared between tests and are put back afterwards.
 */
#include "game/banners/BannerSystemManager.h"
#include "game/banners/BaseBannerSystem.h"
#include "game/banners/SponsorshipEvents.h"
#include "game/banners/SponsorshipManager.h"
#include "game/banners/SponsorshipSystem.h"
#include "game/shell/EnergyHelper.h"
#include "game/map/GatesNode.h"
#include "game/map/screen/AdsMapElement.h"
#include "game/map/screen/MapElement.h"
#include "game/map/screen/MapSelectController.h"
#include "game/map/screen/MissionsElement.h"
#include "game/map/MapStructure.h"
#include "game/map/TimerElementExt.h"
#include "game/map/popups/MissionsPopup.h"
#include "game/progression/missions/MissionClock.h"
#include "game/progression/missions/MissionConfig.h"
#include "game/progression/missions/MissionManager.h"
#include "game/map/screen/MoreGamesFtpElement.h"
#include "game/map/screen/SoloAppElement.h"
#include "game/map/screen/SponsorshipMapElement.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/menus/CoinsGiftPopup.h"
#include "game/online/AdConfig.h"
#include "game/shell/CoinsEvents.h"
#include "nxad/InterstitialSystem.h"
#include "nxad/AdsEvents.h"
#include "nxkit/core/EventBus.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/ui/Image.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/host/UrlLauncher.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Popup.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/TransformStack.h"
#include "tests/core/TestZip.h"
#include "tests/game/map/screen/MapScreenFixture.h"
#include "tests/ui/TestPng.h"
#include "tests/nxad/FakeAds.h"
#include "tests/game/progression/missions/MissionsSection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

/// A map of three levels with the coins pot, the letter and the missions icon, and a scripted video system.
class MapSoloObjectsTest : public MapScreenTest {
protected:
    // Order matters here: the banner system, its banners, the turn and the map document are in
    // place before enterNewMap, because the map decides while it is built whether the letter gets
    // an element. The recorder for coins is subscribed before the map is entered too, so no gain
    // is missed.
    void SetUp() override
    {
        MapScreenTest::SetUp();
        ASSERT_NE(manager->loadResource(FL_MAP_LETTER, true), nullptr);
        EnergyHelper::resetEnergy(true);
        // the letter is only built with a ready more-games banner when the more-games turn has come
        system = new BaseBannerSystem();
        system->initWithId(2, 4);
        BannerSystemManager::instance()->registerBannerSystem(system);
        setBanners({{"https://example.invalid/first", true}});
        allowMoreGames(true);
        loadMapDocument(mapDocument(levelChain({"1-1", "1-2", "1-3"}) + "<soloAds x=\"20\" y=\"6\"/>"
                                    "<soloApps x=\"40\" y=\"8\"/><missions x=\"60\"/>"));
        videos = std::make_unique<ScriptedVideos>();
        coins = NX3::getEventBus()->subscribeVoid<Events::CoinsGained>(
            [this](const Events::CoinsGained& e) { gains.emplace_back(e.amount, e.gainReason); });
        screen = enterNewMap();
        run(screen, 1.0f);
    }

    // The screen goes first, while the videos and the banners it was built on still exist; the
    // base fixture, which was set up first, is torn down last.
    void TearDown() override
    {
        screen->release();
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        videos.reset();
        // the manager keeps the system for good: later tests find it empty
        system->cacheWithXMLNode(nullptr);
        system->release();
        BannerSystemManager::instance()->setFeederValuesForTesting({});
        MapScreenTest::TearDown();
    }

    /// Allowed: the turn comes at once, every session; else only after the tenth level, never done here.
    static void allowMoreGames(bool allowed)
    {
        BannerSystemManager::FeederValues values;
        // The false case asks for ten levels while only one is completed below, so the turn cannot
        // come; the true case asks for none.
        values.moreGamesFirstShown = allowed ? 0 : 10;
        values.moreGamesSessionFrequency = allowed ? 0 : 1;
        BannerSystemManager::instance()->setFeederValuesForTesting(values);
        setLevelCompleted(0, 0, true);
    }

    /// Banners 1 to n with the given links at "map_more_games", a picture for the ready ones.
    void setBanners(const std::vector<std::pair<std::string, bool>>& banners)
    {
        std::string text = "<r>";
        for (size_t i = 0; i < banners.size(); ++i) {
            const std::string id = std::to_string(i + 1);
            text += "<banner type=\"more_games\" location=\"map_more_games\" kind=\"cross_promo\" id=\"" + id +
                    "\" image_id=\"" + id + "\"><url>" + banners[i].first + "</url><text><en>Play " + id +
                    "</en></text></banner>";
            // A picture left by an earlier call would make a banner ready that should not be.
            // SetUp writes picture 1, for example, so a test that then passes one banner with
            // false must have that file removed first. Only pictures 1 to n are touched, n being
            // the number of banners passed.
            std::filesystem::remove(bannerImagePath(static_cast<int32_t>(i + 1)));
            if (banners[i].second) {
                // 4 by 2 pixels with four channels make the 32 bytes. Each is 220, the alpha too,
                // so the picture is a slightly translucent grey, which the drawing test at the end
                // relies on.
                ASSERT_TRUE(writePng(bannerImagePath(static_cast<int32_t>(i + 1)), 4, 2, std::vector<uint8_t>(32, 220)));
            }
        }
        text += "</r>";
        auto* parsed = new XMLDocument();
        parsed->init();
        parsed->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
        // The system reads the tree while the document still holds it, so the release comes after
        // this call. The new list replaces the one before it, which lets a test change banners
        // under a map that is already built.
        system->cacheWithXMLNode(parsed->root);
        parsed->release();
    }

    /// A new element of the object, as the map's next build makes it.
    static BaseElement* freshElement(SoloObject* object)
    {
        // The old element is dropped before a new one is made, so pointers to it must not be used
        // after this call. The missions test reads its first element for the last time before it
        // asks for the second.
        object->releaseElement();
        return object->createElement();
    }

    // Searches depth first and returns the first match: a child is tested before its own children,
    // and these before its next sibling. The parent itself is not tested. Null children are
    // skipped, but the parent must not be null. Classes derived from T match as well.
    template <class T>
    static T* find(BaseElement* parent)
    {
        for (int32_t i = 0; i < parent->childrenCount(); ++i) {
            BaseElement* child = parent->getChild(i);
            if (!child)
                continue;
            if (auto* found = dynamic_cast<T*>(child))
                return found;
            if (T* deeper = find<T>(child))
                return deeper;
        }
        return nullptr;
    }

    // Collects matches in the same order as find, and also looks inside an element that matched. A
    // null parent gives an empty list, which is why null children need no check of their own here.
    template <class T>
    static std::vector<T*> all(BaseElement* parent)
    {
        std::vector<T*> found;
        for (int32_t i = 0; parent && i < parent->childrenCount(); ++i) {
            if (auto* match = dynamic_cast<T*>(parent->getChild(i)))
                found.push_back(match);
            for (T* deeper : all<T>(parent->getChild(i)))
                found.push_back(deeper);
        }
        return found;
    }

    /// The newest popup on the map; null without one.
    Popup* newestPopup() const
    {
        // Children added later stand further back in the list, so the search runs from the end.
        // Only direct children of the screen count; a popup nested deeper is not found.
        for (int32_t i = screen->childrenCount() - 1; i >= 0; --i) {
            if (auto* popup = dynamic_cast<Popup*>(screen->getChild(i)))
                return popup;
        }
        return nullptr;
    }

    FakeInterstitial* deliverVideo() { return videos->deliver(); }

    // Calls the button's delegate directly instead of sending a touch, so the press does not
    // depend on where the pot is on the screen or how far the map is scrolled.
    void pressPot()
    {
        auto* pot = find<AdsMapElement>(screen->getMapElement());
        ASSERT_NE(pot, nullptr);
        static_cast<Button*>(pot->getPotButton())->delegate->onButtonPressed(0);
    }

    // Created in SetUp with one reference that the fixture holds until TearDown releases it.
    BaseBannerSystem* system = nullptr;
    std::unique_ptr<ScriptedVideos> videos;
    MapSelectController* screen = nullptr;
    NX3::Subscription coins;
    // One pair of amount and reason for each coins event, in the order they were posted.
    std::vector<std::pair<int32_t, int32_t>> gains;
};

} // namespace

TEST_F(MapSoloObjectsTest, ThePotTheLetterAndTheMissionsIconStandAtTheirPlaces)
{
    MapElement* map = screen->getMapElement();
    auto* pot = find<AdsMapElement>(map);
    auto* letter = find<SoloAppElement>(map);
    ASSERT_NE(pot, nullptr);
    ASSERT_NE(letter, nullptr);
    // Document coordinates are doubled on the map: x 20 becomes 40 for the pot, 40 becomes 80 for
    // the letter and 60 becomes 120 for the missions icon. For y the vertical margin is added
    // after doubling, so the pot's 6 becomes the margin plus 12.
    EXPECT_FLOAT_EQ(pot->x, 40.0f);
    EXPECT_FLOAT_EQ(pot->y, SoloObject::verticalMargin() + 12.0f);
    EXPECT_FLOAT_EQ(letter->x, 80.0f);
    EXPECT_FLOAT_EQ(letter->width, SoloAppElement::kWidth);
    EXPECT_GT(pot->width, 0.0f) << "as wide as the pot";
    {
        // the button's face lies exactly over the pot's front picture
        BaseElement* button = pot->getPotButton();
        BaseElement* face = static_cast<Button*>(button)->getChild(0);
        // The pictures are fetched by their index in the button's parent: 0 is the glow, 2 the
        // pot's front and 3 the camera badge. A change in the order of these children has to be
        // followed here and in the table below.
        BaseElement* front = button->parent->getChild(2);
        // Clears transforms left by earlier drawing, so that the three positions are worked out
        // from the same start. The button is handled before its face because the face is its
        // child.
        TransformStack::instance.reset();
        for (BaseElement* part : {button, face, front})
            part->calculateDrawPosition(false);
        EXPECT_FLOAT_EQ(face->drawX, front->drawX);
        EXPECT_FLOAT_EQ(face->drawY, front->drawY);
        // the glow behind it and the camera badge on its corner stand where the atlas lays them out round the pot
        const struct {
            const char* name;
            int32_t child;
            ResourceId quad;
        } pictures[] = {{"glow", 0, IMG_MAP_ASSETS_fx_glow_coins_pot}, {"camera badge", 3, IMG_MAP_ASSETS_icon_camera}};
        const Vector potCentre = Image::getQuadCenter(IMG_MAP_ASSETS_obj_gold_pot);
        for (const auto& picture : pictures) {
            SCOPED_TRACE(picture.name);
            BaseElement* drawn = button->parent->getChild(picture.child);
            ASSERT_NE(drawn, nullptr);
            drawn->calculateDrawPosition(false);
            const Vector quadCentre = Image::getQuadCenter(picture.quad);
            // Compares distances between centres, not absolute places: if a quad's centre lies 30
            // units right of the pot's in the atlas, the drawn picture must also be centred 30
            // units right of the pot's front. This holds wherever the pot stands and however much
            // the pictures differ in size.
            EXPECT_FLOAT_EQ(drawn->drawX + drawn->width / 2.0f - (front->drawX + front->width / 2.0f),
                            quadCentre.x - potCentre.x);
            EXPECT_FLOAT_EQ(drawn->drawY + drawn->height / 2.0f - (front->drawY + front->height / 2.0f),
                            quadCentre.y - potCentre.y);
        }
    }
    int32_t solos = 0;
    // Counts the direct children of the pot's parent, so the three objects of the document must be
    // siblings and none of them may be built twice.
    for (int32_t i = 0; i < pot->parent->childrenCount(); ++i)
        solos += dynamic_cast<SoloElement*>(pot->parent->getChild(i)) ? 1 : 0;
    EXPECT_EQ(solos, 3);
    auto* missions = find<MissionsElement>(map);
    ASSERT_NE(missions, nullptr);
    EXPECT_FLOAT_EQ(missions->x, 120.0f);
    EXPECT_FLOAT_EQ(missions->y, SoloObject::verticalMargin()) << "no \"y\": 0";
}

// The fault: the letter stood on the map with no banner for its popup, and the pot lay under the nodes' labels.
TEST_F(MapSoloObjectsTest, TheLetterNeedsAReadyBannerAndItsTurnWhileThePotAlwaysStandsOnTop)
{
    struct Row {
        const char* name = nullptr;
        std::vector<std::pair<std::string, bool>> banners;
        bool allowed = false;
        bool letter = false;
    };
    // The letter needs a banner, a ready picture for it and the turn. The first row meets the
    // three conditions, and each later row breaks one of them.
    const Row rows[] = {
        {"a ready banner and the turn come", {{"https://example.invalid/a", true}}, true, true},
        {"banners without a ready picture", {{"https://example.invalid/a", false}}, true, false},
        {"no banners", {}, true, false},
        {"a ready banner before the turn", {{"https://example.invalid/a", true}}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setBanners(row.banners);
        allowMoreGames(row.allowed);
        // The map on the screen was built in SetUp and does not change with the row, so a new one
        // is built after the row's banners and turn have been set.
        MapElement* map = MapElement::create();
        EXPECT_EQ(find<SoloAppElement>(map) != nullptr, row.letter);
        auto* pot = find<AdsMapElement>(map);
        ASSERT_NE(pot, nullptr);
        EXPECT_TRUE(map->getContainer()->isTopElement(pot)) << "drawn over the nodes";
    }
}

// The letter was built while a banner was ready and stays when the banners go, so touching it
// without any banner can really happen. The touch still ends the waving but opens no popup.
TEST_F(MapSoloObjectsTest, TheLetterStopsWavingAndCloses)
{
    auto* letter = find<SoloAppElement>(screen->getMapElement());
    ASSERT_NE(letter, nullptr);
    ASSERT_NE(letter->getLetter(), nullptr);
    Timeline* wave = letter->getLetter()->getTimeline(SoloAppElement::Wave);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->loopType, Timeline::TIMELINE_REPLAY);
    setBanners({});
    letter->onLetterTouched();
    // The wave is not required to stop at once: the test asks only that it no longer repeats, so
    // the running one may play to its end.
    EXPECT_EQ(wave->loopType, Timeline::TIMELINE_NO_LOOP);
    EXPECT_EQ(newestPopup(), nullptr) << "no more-games banner is ready";
    letter->closeLetter();
    // A closing letter no longer takes touches, so it cannot open its popup again while the
    // animation plays.
    EXPECT_FALSE(letter->hasFlag(BaseElement::FLAG_TOUCHABLE));
    EXPECT_TRUE(letter->getLetter()->isTimelinePlaying(SoloAppElement::Close));
}

TEST_F(MapSoloObjectsTest, ThePotOffersCoinsForAVideoWhenOneIsReady)
{
    struct Case {
        const char* name;
        bool ready;
        bool reachable;
        VideoEnd video;
        int32_t coins;
    };
    // Each row delivers a video first; the rows differ in how it ends and whether the network is
    // there. Zero coins means that no coins event at all may be posted.
    const Case cases[] = {
        {"ready and watched: the coins and their gift", true, true, VideoEnd::Watched, 70},
        {"ready but closed before its end: nothing", true, true, VideoEnd::Skipped, 0},
        {"ready but failed: nothing", true, true, VideoEnd::Failed, 0},
        {"ready but offline: the message, no video", true, false, VideoEnd::NotAsked, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one screen and one recorder, so gains from the row before have to be
        // dropped.
        gains.clear();
        // The video has to be delivered before the press, because the pot chooses at that moment
        // between its offer and the popup that says there are no ads.
        FakeInterstitial* video = c.ready ? deliverVideo() : nullptr;
        NX3::Host::setReachabilityOverride(c.reachable ? NX3::Host::ReachabilityOverride::Reachable
                                                       : NX3::Host::ReachabilityOverride::Unreachable);
        pressPot();
        Popup* offer = newestPopup();
        ASSERT_NE(offer, nullptr);
        EXPECT_FALSE(screen->isMapIdle()) << "the offer holds the map";
        run(screen, 1.0f);
        screen->popupCustomButtonPressed(offer, 2);
        endVideo(video, c.video);
        using Gains = std::vector<std::pair<int32_t, int32_t>>;
        // A row with 70 coins expects the single pair {70, 6}, a row with 0 expects an empty list.
        // Whole lists are compared, so a second gain or an event with an amount of 0 would fail as
        // well.
        const Gains expected = c.coins ? Gains{{c.coins, 6}} : Gains{};
        EXPECT_EQ(gains, expected);
        EXPECT_EQ(find<CoinsGiftPopup>(screen) != nullptr, c.coins > 0);
        run(screen, 2.0f);
        // Clears what the row left open, such as the coins gift or the connection message, so that
        // the next row starts on an idle map. The loop runs backwards because a removal shifts the
        // children behind it, and those have already been visited.
        for (int32_t i = screen->childrenCount() - 1; i >= 0; --i) {
            if (auto* popup = dynamic_cast<Popup*>(screen->getChild(i)))
                screen->removeChild(popup);
        }
        EXPECT_TRUE(screen->isMapIdle()) << "the offer closed either way";
        // In the offline row the video was delivered but not asked for, so it is still waiting. It
        // is thrown away here, otherwise a row added after this one would begin with a video
        // already at hand.
        if (video && c.video == VideoEnd::NotAsked)
            videos->system->discard();
    }
}

TEST_F(MapSoloObjectsTest, WithoutAReadyVideoThePotShowsTheNoAdsPopupAndLoadsOne)
{
    pressPot();
    Popup* popup = newestPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(screen->isMapIdle()) << "the no-ads popup is not an offer the map waits for";
    // The whole journal is compared, so the press must ask for exactly one video and do nothing
    // else with the video system.
    EXPECT_EQ(videos->journal, Journal{"start"}) << "a video asked for";
}

namespace {

void configureMapMissions(const std::string& missions)
{
    // The section is read first because the manager then rebuilds its missions from it. Tests can
    // call this again to replace the missions on a map that is already standing.
    readMissionsSection(missions);
    MissionManager::instance()->rebuildMissions();
}

} // namespace

TEST_F(MapSoloObjectsTest, TheMissionsIconFollowsTheNearestDeadlineOnlyWhileAMissionIsActive)
{
    ASSERT_NE(manager->loadResource(FL_MAP_MISSION, true), nullptr);
    SoloObject* object = nullptr;
    // The map structure owns its solo objects; the pointer kept here is only borrowed. Were there
    // several of the missions kind, the last one would win.
    for (const std::unique_ptr<SoloObject>& solo : MapStructure::instance()->getSoloObjects())
        object = solo->getKind() == SoloObject::Missions ? solo.get() : object;
    ASSERT_NE(object, nullptr);
    auto* idle = dynamic_cast<MissionsElement*>(freshElement(object));
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(idle->isEnabled()) << "no mission: neither drawn nor touched";

    // 4 October 2024, 10:00 UTC
    Missions::setClock([] { return int64_t{1728000000 + 10 * 3600}; });
    configureMapMissions("<m id=\"1\" queue=\"1\" type=\"rope_cut\" count=\"2\"/>");
    ASSERT_TRUE(MissionManager::instance()->hasActiveMissions());
    EXPECT_FALSE(idle->isEnabled()) << "a mission started later waits for the map's next build";
    // The object gets its second element only now, when a mission is active. The first was built
    // without one and stays disabled even after the mission has started.
    auto* active = dynamic_cast<MissionsElement*>(freshElement(object));
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active->isEnabled());
    ASSERT_NE(active->getButton(), nullptr);
    EXPECT_GE(active->getMarkerIndex(), 0);
    EXPECT_EQ(all<TimerElementExt>(active).size(), 2u) << "one timer per face";
    for (TimerElementExt* timer : all<TimerElementExt>(active))
        EXPECT_TRUE(timer->useNearestMissionTimeout);
    active->getButton()->delegate->onButtonPressed(0);
    EXPECT_NE(dynamic_cast<MissionsPopup*>(newestPopup()), nullptr) << "the press opens the missions popup";

    configureMapMissions("");
    // The end of a mission is noticed in the next update, unlike a start, which needs a new
    // element. A step of 0 seconds shows that the change does not depend on time passing.
    active->update(0.0f);
    EXPECT_FALSE(active->isEnabled()) << "hidden once the last mission has ended";
    Missions::setClock(nullptr);
}

namespace {

/// A drawn part that says when it is drawn.
class DrawnPart : public BaseElement {
public:
    // Overrides draw without calling the base, so it paints nothing and only appends its label.
    // The list belongs to the test and is held by reference, so it has to live as long as the part
    // is drawn.
    DrawnPart(std::vector<std::string>& target, const char* label) : calls(target), name(label) { BaseElement::init(); }
    void draw() override { calls.push_back(name); }
    std::vector<std::string>& calls;
    std::string name;
};

} // namespace

// The missions icon is drawn in two passes: the icon without its timer among the batched bodies, the timer alone
// in the pass after the level and gate labels, so that no node covers it; each pass leaves the parts as they were.
TEST_F(MapSoloObjectsTest, TheMissionsTimerIsDrawnInAPassOfItsOwn)
{
    ASSERT_NE(manager->loadResource(FL_MAP_MISSION, true), nullptr);
    // A fixed time keeps the mission's state independent of the day the test runs. It is set
    // before the missions are configured, so that they are built against this clock, and it is
    // global, so the test puts the real one back at its end.
    Missions::setClock([] { return int64_t{1728000000 + 10 * 3600}; });
    configureMapMissions("<m id=\"1\" queue=\"1\" type=\"rope_cut\" count=\"2\"/>");
    SoloObject* object = nullptr;
    for (const std::unique_ptr<SoloObject>& solo : MapStructure::instance()->getSoloObjects())
        object = solo->getKind() == SoloObject::Missions ? solo.get() : object;
    ASSERT_NE(object, nullptr);
    auto* icon = dynamic_cast<MissionsElement*>(freshElement(object));
    ASSERT_NE(icon, nullptr);
    ASSERT_GE(icon->getMarkerIndex(), 0);
    std::vector<std::string> calls;
    BaseElement* face = icon->getButton()->getChild(0);
    ASSERT_TRUE(face->visible) << "the up face shows";
    // Hangs one recording part under each child of the face, labelled by whether that child is the
    // timer at the marker index. The parts become grandchildren of the face, so its child count
    // does not change during the loop.
    for (int32_t i = 0; i < face->childrenCount(); ++i) {
        auto* part = new DrawnPart(calls, i == icon->getMarkerIndex() ? "timer" : "icon");
        part->autorelease();
        face->getChild(i)->addChild(part);
    }
    // False draws the icon's body and true the timer. Since whole lists are compared, each pass
    // must reach exactly one part, which also means that the face has two children: with a third,
    // the body pass would record "icon" twice.
    icon->drawLayer(false);
    EXPECT_EQ(calls, std::vector<std::string>{"icon"});
    calls.clear();
    icon->drawLayer(true);
    EXPECT_EQ(calls, std::vector<std::string>{"timer"});
    // Checked after both passes: a part left hidden by one of them would be missing from the next
    // frame.
    for (int32_t i = 0; i < face->childrenCount(); ++i)
        EXPECT_TRUE(face->getChild(i)->visible) << "part " << i << " shown again";
    Missions::setClock(nullptr);
}

namespace {

/// The map with a more-games banner system: banners 1 to n at "map_more_games", a picture for the ready ones.
class MapMoreGamesTest : public MapSoloObjectsTest {
protected:
    // The base fixture has already entered the map when the popup's resources are loaded; that is
    // early enough, as the popup is only made when the letter is touched. The recorders begin
    // empty, with nothing posted before this point in them.
    void SetUp() override
    {
        MapSoloObjectsTest::SetUp();
        ASSERT_NE(manager->loadResource(FL_MAP_MORE_GAMES, true), nullptr);
        ASSERT_NE(manager->loadResource(IMG_MAP_MORE_GAMES, true), nullptr);
        watchedSubscription = NX3::getEventBus()->subscribeVoid<Events::AdsAdWatched>(
            [this](const Events::AdsAdWatched& e) { watched.push_back(e); });
        pressedSubscription = NX3::getEventBus()->subscribeVoid<Events::AdsAdPressed>(
            [this](const Events::AdsAdPressed& e) { pressed.push_back(e); });
    }

    SoloAppElement* letter() const { return find<SoloAppElement>(screen->getMapElement()); }

    // Goes the way a player does, through the letter. Null means either that the map has no letter
    // or that the newest popup is not the more-games one, so tests that expect a popup check the
    // result first.
    MoreGamesFtpElement* openPopup()
    {
        SoloAppElement* opener = letter();
        if (!opener)
            return nullptr;
        opener->onLetterTouched();
        return dynamic_cast<MoreGamesFtpElement*>(newestPopup());
    }

    // Counts buttons with the id at any depth below the parent. A null parent counts as 0, which
    // also ends the recursion at null children.
    static int32_t buttonsWithId(BaseElement* parent, int32_t id)
    {
        int32_t found = 0;
        for (int32_t i = 0; parent && i < parent->childrenCount(); ++i) {
            auto* button = dynamic_cast<Button*>(parent->getChild(i));
            found += button && button->buttonId == id ? 1 : 0;
            found += buttonsWithId(parent->getChild(i), id);
        }
        return found;
    }

    NX3::Subscription watchedSubscription;
    NX3::Subscription pressedSubscription;
    std::vector<Events::AdsContext> watched;
    std::vector<Events::AdsContext> pressed;
};

} // namespace

TEST_F(MapMoreGamesTest, NoPopupWithoutABannerWhosePictureIsReady)
{
    for (const auto& banners : {std::vector<std::pair<std::string, bool>>{},
                                std::vector<std::pair<std::string, bool>>{{"https://example.invalid/a", false}}}) {
        // The letter from SetUp still stands on the map after its banners are replaced, so the
        // touch does reach it and the missing popup is due to the banners alone.
        setBanners(banners);
        EXPECT_EQ(openPopup(), nullptr) << banners.size();
    }
    EXPECT_TRUE(watched.empty());
}

TEST_F(MapMoreGamesTest, OneBannerShowsNoArrowsAndItsCloseClosesTheLetter)
{
    setBanners({{"https://example.invalid/b", true}});
    MoreGamesFtpElement* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getCurrentIndex(), 0);
    EXPECT_EQ(buttonsWithId(popup, MoreGamesFtpElement::Previous), 0);
    EXPECT_EQ(buttonsWithId(popup, MoreGamesFtpElement::Next), 0);
    EXPECT_EQ(buttonsWithId(popup, Popup::kCloseButtonId), 1);
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0], (Events::AdsContext{5, 3, 9, false, "", 3}));
    EXPECT_EQ(watched[0].bannerId, "1");
    EXPECT_EQ(watched[0].bannerKind, 1) << "a cross-promotion banner";
    run(screen, 1.0f);
    // Closing the popup also closes the letter it was opened from: the letter stops taking touches
    // and plays its closing animation. The popup itself is gone after the second that runs below.
    popup->onButtonPressed(Popup::kCloseButtonId);
    EXPECT_FALSE(letter()->hasFlag(BaseElement::FLAG_TOUCHABLE));
    EXPECT_TRUE(letter()->getLetter()->isTimelinePlaying(SoloAppElement::Close));
    run(screen, 1.0f);
    EXPECT_EQ(newestPopup(), nullptr);
}

TEST_F(MapMoreGamesTest, PagingWrapsAroundSkipsPicturesNotReadyAndPostsOneWatchPerDisplay)
{
    setBanners({{"https://example.invalid/a", true}, {"https://example.invalid/b", false}, {"lk:cartoons", true}});
    MoreGamesFtpElement* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(buttonsWithId(popup->getContent(), MoreGamesFtpElement::Previous), 1);
    EXPECT_EQ(buttonsWithId(popup->getContent(), MoreGamesFtpElement::Next), 1);
    // Banners 0 and 2 have pictures, banner 1 has none. From 0, Previous wraps round to the last,
    // 2; Next wraps back to 0; the second Next passes over 1 and lands on 2.
    const std::vector<std::pair<int32_t, int32_t>> steps = {
        {MoreGamesFtpElement::Previous, 2}, {MoreGamesFtpElement::Next, 0}, {MoreGamesFtpElement::Next, 2}};
    for (const auto& [button, index] : steps) {
        popup->onButtonPressed(button);
        EXPECT_EQ(popup->getCurrentIndex(), index) << button;
    }
    // One watch for opening the popup and one for each of the three steps make four. The last
    // shown is index 2, whose id is "3" because ids count from 1.
    ASSERT_EQ(watched.size(), 4u);
    EXPECT_EQ(watched.back().bannerId, "3");
    EXPECT_EQ(popup->getContent()->parent, popup) << "one content at a time";
    int32_t contents = 0;
    // Paging must swap the content rather than add to it, so the current one has to be found
    // exactly once among the popup's children.
    for (int32_t i = 0; i < popup->childrenCount(); ++i)
        contents += popup->getChild(i) == popup->getContent() ? 1 : 0;
    EXPECT_EQ(contents, 1);
}

TEST_F(MapMoreGamesTest, TheCartoonsCaptionOpensTheVideoScreenOnlineAndPostsOnePressEach)
{
    setBanners({{"lk:cartoons", true}});
    MoreGamesFtpElement* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    int32_t opened = 0;
    // Replaces the link that the map filled in, so the test counts openings instead of leaving for
    // the video screen.
    popup->openCartoons = [&opened] { ++opened; };
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    popup->onButtonPressed(MoreGamesFtpElement::Caption);
    EXPECT_EQ(opened, 0) << "offline: the connection message instead";
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
    popup->onButtonPressed(MoreGamesFtpElement::Caption);
    EXPECT_EQ(opened, 1);
    // Empties the list while the popup is still open. The caption must cope with its banner being
    // gone: it opens nothing, yet still posts a press, with an empty banner id.
    system->cacheWithXMLNode(nullptr);
    popup->onButtonPressed(MoreGamesFtpElement::Caption);
    EXPECT_EQ(opened, 1) << "the banner list has gone";
    ASSERT_EQ(pressed.size(), 3u) << "one press event per caption press, even without banners";
    EXPECT_EQ(pressed[0].bannerId, "1");
    EXPECT_TRUE(pressed[2].bannerId.empty());
    EXPECT_EQ(pressed[2].bannerKind, 3);
}

// The letter opens the channel's own screen: no cartoon of the map plays, so the root's player flag is left as it was
// and deferred purchases are not held back.
TEST_F(MapMoreGamesTest, TheLettersCartoonsLinkLeavesThePlayerFlagAlone)
{
    setBanners({{"lk:cartoons", true}});
    std::vector<bool> flags;
    // The hook is static and the recorder refers to a local list, so the hook is cleared again
    // before the test returns. The popup's own link is kept here, since the point is what the
    // map's real one does.
    MapSelectController::setExternalPurchasesAllowed = [&flags](bool allowed) { flags.push_back(allowed); };
    MoreGamesFtpElement* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->openCartoons) << "the map fills the popup's link";
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
    popup->onButtonPressed(MoreGamesFtpElement::Caption);
    EXPECT_TRUE(flags.empty());
    MapSelectController::setExternalPurchasesAllowed = nullptr;
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
}

namespace {

/// The solo objects during a sponsorship campaign (31, pack 4) whose pack the test writes, with or without the map's
/// hero picture.
class MapSponsorHeroTest : public MapSoloObjectsTest {
protected:
    void SetUp() override
    {
        MapSoloObjectsTest::SetUp();
        ASSERT_NE(manager->loadResource(FL_MAP_SOLO_ELEMENTS, true), nullptr);
        // Records links instead of opening a browser; returning true reports each one as opened.
        NX3::Host::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        sponsorEvents.push_back(NX3::getEventBus()->subscribeVoid<Events::Sponsorship::Pressed>(
            [this](const Events::Sponsorship::Pressed& e) { pressed.emplace_back(e.place, e.bannerId); }));
    }

    void TearDown() override
    {
        // Stays null when a test never starts a campaign, so there is then nothing to undo.
        // Otherwise the empty document has to be fed before the images are refreshed, so that the
        // sponsorship manager sees the campaign gone.
        if (system) {
            // the manager keeps the system for good: later tests find it without a campaign
            feed("<remotedata/>");
            refreshSponsorImages();
            system->release();
        }
        sponsorEvents.clear();
        NX3::Host::setUrlOpener(nullptr);
        MapSoloObjectsTest::TearDown();
    }

    static void refreshSponsorImages()
    {
        // The flag is raised first so that the call looks at the pack again; without it a pack
        // written or removed during the test could go unnoticed.
        SponsorshipManager::instance()->needsUpdate = true;
        SponsorshipManager::instance()->updateImageExistence();
    }

    /// The campaign arrives with its pack on disk, holding these pictures (one colour each).
    void startCampaign(const std::vector<std::string>& pictures)
    {
        TestPng png;
        // 40 by 30 pixels with four channels give the 4800 samples below. The hero test expects
        // the element to take exactly this size.
        png.width = 40;
        png.height = 30;
        png.samples.assign(40 * 30 * 4, 220);
        const std::vector<uint8_t> bytes = encodeTestPng(png);
        std::vector<TestZipEntry> entries;
        for (const std::string& name : pictures)
            entries.push_back({name, std::string(bytes.begin(), bytes.end()), true});
        // The pack is written before the campaign is fed, so its pictures are found at the refresh
        // that ends this method. The folder is made first because writing a file does not create
        // it.
        std::filesystem::create_directories(std::filesystem::path(SponsorshipSystem::packPath(4)).parent_path());
        ASSERT_TRUE(writeTestZip(SponsorshipSystem::packPath(4), entries));
        // the feeder's cycle ends at once offline: the campaign counts as active from then on
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
        BannerSystemManager::instance()->requestConfiguration(ZString::createWithUtf8("mok2phone"));
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        system = (new SponsorshipSystem())->initWithLocation(5);
        BannerSystemManager::instance()->registerBannerSystem(system);
        // The pack id 4 matches the path written above, and the banner id 31 is the one that the
        // press events carry.
        feed("<remotedata><banner id=\"31\" type=\"sponsorship\" location=\"sponsorship\" pack_id=\"4\">"
             "<url>https://sponsor.example.test/</url></banner></remotedata>");
        refreshSponsorImages();
    }

    void feed(const std::string& text)
    {
        auto* parsed = new XMLDocument();
        parsed->init();
        parsed->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
        system->cacheWithXMLNode(parsed->root);
        parsed->release();
    }

    // Hides the base fixture's member of the same name. Code here works on the campaign's system,
    // while setBanners and the base TearDown still use the more-games one; each is released by its
    // own fixture.
    SponsorshipSystem* system = nullptr;
    std::vector<NX3::Subscription> sponsorEvents;
    std::vector<std::string> opened;
    std::vector<std::pair<int32_t, int32_t>> pressed;
};

} // namespace

TEST_F(MapSponsorHeroTest, TheSponsorsHeroTakesThePotsPlaceAndCountsEveryPress)
{
    startCampaign({"map_hero.png"});
    ASSERT_TRUE(SponsorshipManager::instance()->isSponsorshipActive());
    // The screen's map was built in SetUp, before the campaign began, and still has its pot. Only
    // a map built now can hold the hero.
    MapElement* map = MapElement::create();
    EXPECT_EQ(find<AdsMapElement>(map), nullptr) << "no pot";
    auto* hero = find<SponsorshipMapElement>(map);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->getButton(), nullptr);
    EXPECT_FLOAT_EQ(hero->width, 40.0f) << "as large as the sponsor's picture";
    EXPECT_FLOAT_EQ(hero->height, 30.0f);
    BaseElement* place = hero->getButton()->getChild(0)->getChildWithName(ZString::createWithUtf8("_sponsor_character"));
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->childrenCount(), 1) << "the picture in the hero's place";

    const int32_t children = hero->childrenCount();
    hero->onSponsorHeroPressed();
    EXPECT_EQ(opened, std::vector<std::string>{"https://sponsor.example.test/"});
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    BaseElement* holder = hero->parent;
    // Counted just before the offline press, because the message is added beside the hero, to its
    // parent, and not to the hero itself, whose child count must stay the same.
    const int32_t besideHero = holder->childrenCount();
    hero->onSponsorHeroPressed();
    EXPECT_EQ(opened.size(), 1u) << "offline the link stays shut";
    EXPECT_EQ(holder->childrenCount(), besideHero + 1) << "the no-connection message instead";
    EXPECT_EQ(hero->childrenCount(), children);
    // The press is counted before or regardless of the network check: one link was opened, but two
    // events with place 7 and banner 31 were posted.
    EXPECT_EQ(pressed, (std::vector<std::pair<int32_t, int32_t>>{{7, 31}, {7, 31}})) << "both presses counted";
}

TEST_F(MapSponsorHeroTest, WithoutTheHerosPictureThePotStays)
{
    // The pack holds another picture but no "map_hero.png". The campaign is active all the same,
    // so being active is not enough to replace the pot.
    startCampaign({"store_banner.png"});
    ASSERT_TRUE(SponsorshipManager::instance()->isSponsorshipActive());
    MapElement* map = MapElement::create();
    EXPECT_EQ(find<SponsorshipMapElement>(map), nullptr);
    EXPECT_NE(find<AdsMapElement>(map), nullptr);
}

// Drawn headless on a 640-unit square read back at a tenth of its size (a probe at (x, y) reads the design point
// (10x, 10y)): the banner's picture in the middle, the close cross at its corner, the caption button below it, no
// arrows for a single banner, and the map around the popup dimmed.
TEST_F(MapMoreGamesTest, ThePopupIsDrawnWithItsBannerOverTheDimmedMap)
{
    setBanners({{"https://example.invalid/b", true}});
    ScreenSizeMgr::setScreenSize(640, 640);
    ScreenSizeMgr::setDrawableSize(kRenderSize, kRenderSize);
    root->setSize(640, 640);
    // Made directly and shown in the root instead of through a touch on the letter, so the popup
    // is laid out for the square size set just above.
    MoreGamesFtpElement* popup = MoreGamesFtpElement::create(letter());
    ASSERT_NE(popup, nullptr);
    popup->showIn(root);
    run(root, 1.0f);
    drawFrame();
    struct Probe {
        const char* part = nullptr;
        int32_t x = 0;
        int32_t y = 0;
        Pixel expected;
    };
    const Pixel dimmed{0, 0, 0, 64};
    // Black over black keeps its colour, so the dimming shows only in the alpha of 64. Over it,
    // the picture's alpha of 220 gives 220 * 220 / 255 + 64 * 35 / 255, about 199, which is the
    // value expected in the middle. The arrow's probe must read the same as the plain dimmed map.
    const Probe probes[] = {
        {"the dimmed map", 2, 2, dimmed},
        {"the banner's picture (translucent grey) over the dimming", 32, 32, {163, 163, 163, 199}},
        {"the close cross: the white ✕ on its disc", 49, 24, {255, 255, 255, 255}},
        {"the caption button", 32, 40, {40, 114, 171, 255}},
        {"no arrow beside a single banner", 14, 32, dimmed},
    };
    for (const Probe& probe : probes)
        EXPECT_PIXEL(readPixel(probe.x, probe.y), probe.expected, 3) << probe.part;
    // The popup leaves the root before the viewport is set again, so nothing laid out for the
    // square size stays behind.
    root->removeAllChildren();
    setRenderViewport();
}
