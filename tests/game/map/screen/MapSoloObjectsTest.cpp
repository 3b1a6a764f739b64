#include "game/economy/EnergyHelper.h"
#include "game/map/GatesNode.h"
#include "game/map/screen/AdsMapElement.h"
#include "game/map/screen/MapElement.h"
#include "game/map/screen/MapSelectController.h"
#include "game/map/screen/SoloAppElement.h"
#include "game/menus/CoinsGiftPopup.h"
#include "game/online/AdConfig.h"
#include "game/shell/CoinsEvents.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Popup.h"
#include "nxkit/ui/Timeline.h"
#include "tests/game/map/screen/MapScreenFixture.h"
#include "tests/nxad/FakeAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

/// A map of three levels with the coins pot, the letter and the missions icon, and a scripted video system.
class MapSoloObjectsTest : public MapScreenTest {
protected:
    void SetUp() override
    {
        MapScreenTest::SetUp();
        ASSERT_NE(manager->loadResource(FL_MAP_LETTER, true), nullptr);
        EnergyHelper::resetEnergy(true);
        loadMapDocument(mapDocument(levelChain({"1-1", "1-2", "1-3"}) + "<soloAds x=\"20\" y=\"6\"/>"
                                    "<soloApps x=\"40\" y=\"8\"/><missions x=\"60\"/>"));
        videos = std::make_unique<ScriptedVideos>();
        coins = NX3::getEventBus()->subscribeVoid<Events::CoinsGained>(
            [this](const Events::CoinsGained& e) { gains.emplace_back(e.amount, e.gainReason); });
        screen = MapSelectController::create();
        screen->retain();
        screen->initWithParent(nullptr);
        screen->onActivated();
        run(screen, 1.0f);
    }

    void TearDown() override
    {
        screen->release();
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        videos.reset();
        MapScreenTest::TearDown();
    }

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

    /// The newest popup on the map; null without one.
    Popup* newestPopup() const
    {
        for (int32_t i = screen->childrenCount() - 1; i >= 0; --i) {
            if (auto* popup = dynamic_cast<Popup*>(screen->getChild(i)))
                return popup;
        }
        return nullptr;
    }

    FakeInterstitial* deliverVideo() { return videos->deliver(); }

    void pressPot()
    {
        auto* pot = find<AdsMapElement>(screen->getMapElement());
        ASSERT_NE(pot, nullptr);
        static_cast<Button*>(pot->getPotButton())->delegate->onButtonPressed(0);
    }

    std::unique_ptr<ScriptedVideos> videos;
    MapSelectController* screen = nullptr;
    NX3::Subscription coins;
    std::vector<std::pair<int32_t, int32_t>> gains;
};

} // namespace

TEST_F(MapSoloObjectsTest, ThePotAndTheLetterStandAtTheirPlacesAndTheMissionsIconHasNone)
{
    MapElement* map = screen->getMapElement();
    auto* pot = find<AdsMapElement>(map);
    auto* letter = find<SoloAppElement>(map);
    ASSERT_NE(pot, nullptr);
    ASSERT_NE(letter, nullptr);
    EXPECT_FLOAT_EQ(pot->x, 40.0f);
    EXPECT_FLOAT_EQ(pot->y, SoloObject::verticalMargin() + 12.0f);
    EXPECT_FLOAT_EQ(letter->x, 80.0f);
    EXPECT_FLOAT_EQ(letter->width, SoloAppElement::kWidth);
    EXPECT_GT(pot->width, 0.0f) << "as wide as the pot";
    int32_t solos = 0;
    for (int32_t i = 0; i < pot->parent->childrenCount(); ++i)
        solos += dynamic_cast<SoloElement*>(pot->parent->getChild(i)) ? 1 : 0;
    EXPECT_EQ(solos, 2) << "the missions icon is not drawn on this map";
}

TEST_F(MapSoloObjectsTest, TheLetterStopsWavingAndCloses)
{
    auto* letter = find<SoloAppElement>(screen->getMapElement());
    ASSERT_NE(letter, nullptr);
    ASSERT_NE(letter->getLetter(), nullptr);
    Timeline* wave = letter->getLetter()->getTimeline(SoloAppElement::Wave);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->loopType, Timeline::TIMELINE_REPLAY);
    letter->onLetterTouched();
    EXPECT_EQ(wave->loopType, Timeline::TIMELINE_NO_LOOP);
    EXPECT_EQ(newestPopup(), nullptr) << "no more-games popup on this map yet";
    letter->closeLetter();
    EXPECT_FALSE(letter->hasFlag(BaseElement::FLAG_TOUCHABLE));
    EXPECT_TRUE(letter->getLetter()->isTimelinePlaying(SoloAppElement::Close));
}

TEST_F(MapSoloObjectsTest, ThePotOffersCoinsForAVideoWhenOneIsReady)
{
    struct Case {
        const char* name;
        bool ready;
        bool reachable;
        /// 0 no video asked, 1 shown, 2 failed
        int32_t video;
        int32_t coins;
    };
    const Case cases[] = {
        {"ready and shown: the coins and their gift", true, true, 1, 70},
        {"ready but failed: nothing", true, true, 2, 0},
        {"ready but offline: the message, no video", true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gains.clear();
        FakeInterstitial* video = c.ready ? deliverVideo() : nullptr;
        NX3::Host::setReachabilityOverride(c.reachable ? NX3::Host::ReachabilityOverride::Reachable
                                                       : NX3::Host::ReachabilityOverride::Unreachable);
        pressPot();
        Popup* offer = newestPopup();
        ASSERT_NE(offer, nullptr);
        EXPECT_FALSE(screen->isMapIdle()) << "the offer holds the map";
        run(screen, 1.0f);
        screen->popupCustomButtonPressed(offer, 2);
        if (c.video == 1) {
            video->reportWillBeShown();
            video->reportShown(true);
        } else if (c.video == 2) {
            video->reportError();
        }
        using Gains = std::vector<std::pair<int32_t, int32_t>>;
        const Gains expected = c.coins ? Gains{{c.coins, 6}} : Gains{};
        EXPECT_EQ(gains, expected);
        EXPECT_EQ(find<CoinsGiftPopup>(screen) != nullptr, c.coins > 0);
        run(screen, 2.0f);
        for (int32_t i = screen->childrenCount() - 1; i >= 0; --i) {
            if (auto* popup = dynamic_cast<Popup*>(screen->getChild(i)))
                screen->removeChild(popup);
        }
        EXPECT_TRUE(screen->isMapIdle()) << "the offer closed either way";
        if (video && c.video == 0)
            videos->system->discard();
    }
}

TEST_F(MapSoloObjectsTest, WithoutAReadyVideoThePotShowsTheNoAdsPopupAndLoadsOne)
{
    pressPot();
    Popup* popup = newestPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(screen->isMapIdle()) << "the no-ads popup is not an offer the map waits for";
    EXPECT_EQ(videos->journal, Journal{"start"}) << "a video asked for";
}
