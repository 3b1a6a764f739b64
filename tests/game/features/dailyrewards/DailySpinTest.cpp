#include "game/shell/EconomyEvents.h"
#include "game/shell/PurchaseHelper.h"
#include "game/features/dailyrewards/DailySpin.h"
#include "game/online/DailySpinConfig.h"
#include "game/shell/CoinsEvents.h"
#include "game/shell/GameRandom.h"
#include "game/shell/Mok2Preferences.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/ElementFactoryHooks.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Timeline.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"
#include "tests/ui/render/WidgetRenderSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Animation is advanced in steps of this length, so the timings in the tests are exact to about
// one frame.
constexpr float kDailySpinFrame = 1.0f / 60.0f;

// Both key frames hold the same position, so nothing moves, but the timeline still takes the given
// time to finish. That gives code waiting for the end of a clip a predictable delay.
Timeline* dailySpinStill(float seconds)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    timeline->addKeyFrame(KeyFrame::makePosition(0.0f, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    timeline->addKeyFrame(KeyFrame::makePosition(0.0f, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, seconds));
    return timeline;
}

/// The daily spin's element file: twelve clips of 0.4 s, one layer per part, the butterfly's body and the plate's
/// two text places named.
FlashAnimation* makeDailySpinFile()
{
    FlashAnimation* file = FlashAnimation::create();
    file->setSize(640.0f, 960.0f);
    // The file itself has a timeline for each of the twelve clip numbers, while a layer has one
    // only for the clips it appears in.
    for (int32_t clip = 0; clip < 12; ++clip)
        file->addTimelineWithIndex(dailySpinStill(0.4f), clip);
    // Each layer with the clip numbers it takes part in: the body and wings share clips 0 and 1,
    // and the two text places share 9 and 10.
    const std::vector<std::pair<const char*, std::vector<int32_t>>> layers = {
        {"butterfly_body", {0, 1}}, {"wings", {0, 1}},        {"card_in", {2}},      {"card_turn", {3}},
        {"card_out", {4}},          {"other_in", {5}},        {"other_turn", {6}},   {"other_out", {7}},
        {"backdrop", {8}},          {"_daily_reward", {9, 10}}, {"_discription_txt", {9, 10}}, {"curtain", {11}}};
    for (const auto& [name, clips] : layers) {
        BaseElement* layer = BaseElement::createWithSize(40.0f, 20.0f);
        layer->setName(ZString::createWithUtf8(name));
        for (int32_t clip : clips)
            layer->addTimelineWithIndex(dailySpinStill(0.4f), clip);
        file->addChild(layer);
    }
    // This reference belongs to the fixture, which gives it up in TearDown; the element hook hands
    // out the same file without adding one.
    file->retain();
    return file;
}

// Both callbacks write to one list, so a single comparison checks their order as well as that
// neither came twice.
class RecordingDailySpinDelegate : public DailySpinDelegate {
public:
    void onDailySpinOpened() override { calls.push_back("opened"); }
    void onDailySpinClosed() override { calls.push_back("closed"); }
    std::vector<std::string> calls;
};

/// The daily spin over the sample bundle with fixture art the bundle lacks (its element file and its marker
/// atlas, the butterflies flying from the left edge to a row), preferences of its own and four distinct
/// booster sectors.
class DailySpinTest : public BundleWidgetsTest {
protected:
    void SetUp() override
    {
        BundleWidgetsTest::SetUp();
        // The fresh store is installed before the preferences are created, and TearDown releases
        // the preferences before it removes the store.
        NX3::PropertyStore::setStandard(
            std::make_shared<NX3::PropertyStore>((freshTestFolder() / "userdefaults.nxps").string()));
        prefs = (new Mok2Preferences())->init();
        ASSERT_NE(manager->loadResource(FNT_SMALL_FONT, true), nullptr);
        DailySpinConfig* config = DailySpinConfig::instance();
        // The configuration is a shared instance, so its sectors and total are kept here and
        // restored for the tests that follow.
        savedSectors = config->sectors;
        savedTotal = config->totalProbability;
        // The counts 3, 2, 4 and 5 all differ, so the number on a card identifies its sector even
        // though Balloons appears twice. Assigning the sectors directly means the total has to be
        // set by hand: four sectors of 1 give 4.
        config->sectors = {{DailySpinConfig::Balloons, 3, 1, 1}, {DailySpinConfig::CandyRain, 2, 1, 1},
                           {DailySpinConfig::Hints, 4, 1, 1}, {DailySpinConfig::Balloons, 5, 1, 1}};
        config->totalProbability = 4;
        boosters = NX3::getEventBus()->subscribeVoid<Events::BoostersGained>(
            [this](const Events::BoostersGained& e) { gains.push_back({e.type, e.amount, e.reason}); });
    }

    void TearDown() override
    {
        // The handler captures the fixture, so it is detached before anything it could touch goes
        // away.
        boosters.unsubscribe();
        // The file is set only by installArt, which also saves the previous hooks. Without this
        // test, a case that ran without art would overwrite the global hooks with empty functions.
        if (file) {
            ElementFactoryHooks::loadedElement = previousElement;
            ImageResources::texture = previousTexture;
            ImageResources::loadedTexture = previousLoaded;
            file->release();
        }
        DailySpinConfig::instance()->sectors = savedSectors;
        DailySpinConfig::instance()->totalProbability = savedTotal;
        prefs->release();
        NX3::PropertyStore::setStandard(nullptr);
        BundleWidgetsTest::TearDown();
    }

    /// The fixture art in place of the missing files.
    void installArt()
    {
        file = makeDailySpinFile();
        // There must be more quads than the highest marker index, because the loop below writes
        // offsets by index.
        std::vector<Rect> quads(40, Rect{0, 0, 12, 12});
        atlas = makeWhiteAtlas(IMG_DAILY_SPIN, quads);
        atlas->quadOffsets.assign(40, Vector{});
        for (int32_t i = 0; i < DailySpin::kButterflies; ++i) {
            // Butterfly i starts at the left edge at height 100 * i and ends in a row at height
            // 400, 120 apart. Butterfly 3, for example, flies from (0, 300) to (460, 400).
            atlas->quadOffsets[quadIndex(starts()[i])] = Vector{0.0f, 100.0f * static_cast<float>(i)};
            atlas->quadOffsets[quadIndex(ends()[i])] = Vector{120.0f * static_cast<float>(i) + 100.0f, 400.0f};
        }
        previousElement = ElementFactoryHooks::loadedElement;
        // Only the daily spin's file is replaced; other resources go to the earlier hook if there
        // was one, so the bundle's own elements keep loading.
        ElementFactoryHooks::loadedElement = [this](int64_t resource) -> BaseElement* {
            return resource == FL_DAILY_SPIN ? file : previousElement ? previousElement(resource) : nullptr;
        };
        previousTexture = ImageResources::texture;
        // The hook returns a plain pointer, so the atlas member has to hold the texture for as
        // long as the hook is installed.
        ImageResources::texture = [this](int64_t resource) {
            return resource == IMG_DAILY_SPIN ? atlas.get() : previousTexture(resource);
        };
        previousLoaded = ImageResources::loadedTexture;
        ImageResources::loadedTexture = [this](int64_t resource) {
            return resource == IMG_DAILY_SPIN ? atlas.get() : previousLoaded(resource);
        };
    }

    // The low 16 bits of a quad's identifier are its index in the atlas, which is also its place
    // in quadOffsets.
    static size_t quadIndex(ResourceId quad) { return static_cast<size_t>(quad.value & 0xFFFF); }
    static std::vector<ResourceId> starts()
    {
        return {IMG_DAILY_SPIN_M_butterfle_01_start, IMG_DAILY_SPIN_M_butterfle_02_start,
                IMG_DAILY_SPIN_M_butterfle_03_start, IMG_DAILY_SPIN_M_butterfle_04_start};
    }
    static std::vector<ResourceId> ends()
    {
        return {IMG_DAILY_SPIN_M_butterfle_01_end, IMG_DAILY_SPIN_M_butterfle_02_end,
                IMG_DAILY_SPIN_M_butterfle_03_end, IMG_DAILY_SPIN_M_butterfle_04_end};
    }

    // The opened callback has already been recorded when this returns, since tests read it without
    // running a frame. Call installArt first if the spin is to find its art.
    DailySpin* open()
    {
        DailySpin* spin = DailySpin::create()->initWithDelegate(&delegate);
        spin->setAnchorAndParentAnchor(BaseElement::CENTER);
        root->addChild(spin);
        return spin;
    }

    // Advances the whole tree under root in fixed frames, so any other spin still attached to it
    // moves on as well. The time is rounded up to whole frames.
    void run(float seconds) const
    {
        for (float t = 0.0f; t < seconds; t += kDailySpinFrame)
            root->update(kDailySpinFrame);
    }

    // The label is looked for inside each child of the card, not on the card itself, and the first
    // text named count wins. A null card or one without such a text gives an empty string, which
    // never equals a drawn count.
    static std::string countOn(BaseElement* card)
    {
        for (int32_t i = 0; card && i < card->childrenCount(); ++i) {
            BaseElement* child = card->getChild(i);
            BaseElement* count = child ? child->getChildWithName(ZString::createWithUtf8("count")) : nullptr;
            if (auto* text = dynamic_cast<Text*>(count))
                return text->getString()->getUtf8String();
        }
        return "";
    }

    // The comparison operator lets whole lists of gains be checked at once, which also catches an
    // extra or repeated payment.
    struct Gain {
        int32_t type;
        int32_t amount;
        int32_t reason;
        bool operator==(const Gain& other) const
        {
            return type == other.type && amount == other.amount && reason == other.reason;
        }
    };

    Mok2Preferences* prefs = nullptr;
    RecordingDailySpinDelegate delegate;
    FlashAnimation* file = nullptr;
    TexturePtr atlas;
    std::function<BaseElement*(int64_t)> previousElement;
    std::function<Texture2D*(int64_t)> previousTexture;
    std::function<Texture2D*(int64_t)> previousLoaded;
    std::vector<DailySpinConfig::Sector> savedSectors;
    float savedTotal = 0;
    NX3::Subscription boosters;
    std::vector<Gain> gains;
};

} // namespace

TEST_F(DailySpinTest, WithoutItsArtItLogsOpensClosesAndRemovesItself)
{
    RecordingLogObserver log;
    DailySpin* spin = open();
    EXPECT_FALSE(spin->hasArt());
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"opened"});
    EXPECT_TRUE(log.contains("No daily spin art")) << "the missing art is logged";
    // Closing and removal take separate frames: the first update reports closed, and after the
    // second the spin is gone from root. The slot may stay behind holding null, so the check below
    // accepts that as well as an empty list.
    root->update(kDailySpinFrame);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"opened", "closed"}));
    root->update(kDailySpinFrame);
    EXPECT_EQ(root->childrenCount() > 0 ? root->getChild(0) : nullptr, nullptr) << "removed from the menu";
}

TEST_F(DailySpinTest, ButterfliesTakeTapsOnlyOnceTheyHaveFlownIn)
{
    installArt();
    DailySpin* spin = open();
    ASSERT_TRUE(spin->hasArt());
    ASSERT_EQ(spin->getButterflies().size(), 4u);
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"opened"});
    FlashAnimation* last = spin->getButterflies()[3];
    EXPECT_FALSE(last->flags & BaseElement::FLAG_TOUCHABLE);
    // backdrop 0.6 s, plate 0.4 s, then each show delay + 1 s and the 1.5 s flight
    run(2.5f);
    EXPECT_FALSE(last->flags & BaseElement::FLAG_TOUCHABLE) << "still flying";
    // The opening takes 1.0 s, then come the show delay plus 1 s and the 1.5 s flight, so no
    // butterfly can land before 3.5 s. At 2.5 s the last one is therefore still in the air, and by
    // 4.5 s it must have arrived.
    run(2.0f);
    EXPECT_TRUE(last->flags & BaseElement::FLAG_TOUCHABLE);
    // The end point set by installArt for butterfly 3 is x = 100 + 120 * 3 = 460; the tolerance of
    // 12 leaves room for the hover.
    EXPECT_NEAR(last->x, 100.0f + 360.0f, 12.0f) << "hovering around its end point";
    EXPECT_NEAR(last->y, 400.0f, 12.0f);
}

TEST_F(DailySpinTest, ATapOnButterflyTwoRevealsThePrizeThereAndTheRestAtTheSmallerScale)
{
    installArt();
    DailySpin* spin = open();
    run(4.5f);
    // Seeding, drawing and seeding again with the same value predicts the draw the click will
    // make. The second seed has to come right before the click, so that nothing else uses up
    // random numbers in between.
    GameRandom::seed(17);
    std::deque<DailySpinConfig::Sector> drawn = DailySpinConfig::instance()->spin();
    ASSERT_EQ(drawn.size(), 4u);
    GameRandom::seed(17);
    spin->butterflyClicked(spin->getButterflies()[2]);
    EXPECT_TRUE(spin->isPicked());
    EXPECT_EQ(spin->getChosenIndex(), 2);
    // The first drawn sector goes to the tapped butterfly and the others are filled in ascending
    // order: drawn[0] to 2, drawn[1] to 0, drawn[2] to 1 and drawn[3] to 3.
    const std::vector<int32_t> order = {2, 0, 1, 3};
    for (size_t n = 0; n < order.size(); ++n) {
        const auto i = static_cast<size_t>(order[n]);
        SCOPED_TRACE("butterfly " + std::to_string(i));
        ASSERT_NE(spin->getCards()[i], nullptr);
        EXPECT_EQ(countOn(spin->getCards()[i]), std::to_string(drawn[n].count));
        ASSERT_NE(spin->getCardIcons()[i], nullptr);
        EXPECT_FLOAT_EQ(spin->getCardIcons()[i]->scaleX, i == 2 ? 1.0f : DailySpin::kOtherIconScale);
        EXPECT_FALSE(spin->getButterflies()[i]->flags & BaseElement::FLAG_TOUCHABLE);
    }
    // Indexed by sector kind, so the entries have to stay in the order of the kinds Balloons,
    // CandyRain and Hints.
    const int32_t boosterTypes[] = {Events::BoosterBalloons, Events::BoosterCandyRain, Events::BoosterHints};
    EXPECT_EQ(gains, (std::vector<Gain>{{boosterTypes[drawn[0].kind], drawn[0].count, DailySpin::kGainReason}}))
        << "only the tapped card pays, with the daily gift's reason";

    // A click on a different butterfly, so a changed choice would show as index 0 and a second
    // payment as another gain.
    spin->butterflyClicked(spin->getButterflies()[0]);
    EXPECT_EQ(spin->getChosenIndex(), 2) << "one tap only";
    EXPECT_EQ(gains.size(), 1u);

    // the cards play out, the curtain closes and the daily spin goes
    run(4.0f);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_TRUE(spin->markedForRemoval);
}

TEST_F(DailySpinTest, ASpecialItemIsOwnedAtOnceAndPaysCoinsWhenEveryCandidateIsOwned)
{
    installArt();
    DailySpinConfig::instance()->sectors = {{DailySpinConfig::SpecialItem, 1, 1, 1}};
    DailySpinConfig::instance()->totalProbability = 1;
    std::vector<std::pair<int32_t, int32_t>> coins;
    // Declared after the list it writes to, so it is destroyed first and the handler never sees a
    // dead reference.
    NX3::Subscription coinGains = NX3::getEventBus()->subscribeVoid<Events::CoinsGained>(
        [&coins](const Events::CoinsGained& e) { coins.emplace_back(e.amount, e.gainReason); });
    const char* const candidates[] = {"hat2",       "hat3",         "hat4",         "candyskin2",  "candyskin3",
                                      "candyskin4", "fingertrace2", "fingertrace3", "fingertrace4"};
    // Counts how many candidates have a nonzero amount. The first expectation of 1 relies on the
    // fresh store, in which none is owned yet.
    auto owned = [&candidates] {
        int32_t n = 0;
        for (const char* item : candidates)
            n += PurchaseHelper::getAmount(PurchaseHelper::makeItemId(item)) != 0 ? 1 : 0;
        return n;
    };
    DailySpin* first = open();
    run(4.5f);
    first->butterflyClicked(first->getButterflies()[1]);
    EXPECT_EQ(owned(), 1) << "the tapped card's item only";
    EXPECT_TRUE(coins.empty());

    // Marks the item just won again along with the rest, which leaves the next pick without a
    // candidate; an empty name is how the picker says so.
    for (const char* item : candidates)
        PurchaseHelper::setState(PurchaseHelper::makeItemId(item), PurchaseHelper::Owned, false);
    EXPECT_EQ(DailySpin::pickRandomCosmeticPrize().name, "");
    DailySpin* second = open();
    run(4.5f);
    second->butterflyClicked(second->getButterflies()[0]);
    // The exact list also shows that the first spin, which granted an item, paid no coins.
    EXPECT_EQ(coins, (std::vector<std::pair<int32_t, int32_t>>{{DailySpin::kAllOwnedCoins, DailySpin::kGainReason}}));
}

TEST_F(DailySpinTest, ADrawWithoutSectorsRevealsNothingGrantsNothingAndCloses)
{
    installArt();
    // The total stays at 4, so it is the empty list that leaves the draw without a prize.
    DailySpinConfig::instance()->sectors.clear();
    DailySpin* spin = open();
    run(4.5f);
    spin->butterflyClicked(spin->getButterflies()[1]);
    // The click still counts as the pick although no card is made; the spin goes on to close
    // instead of waiting for another tap.
    EXPECT_TRUE(spin->isPicked());
    for (BaseElement* card : spin->getCards())
        EXPECT_EQ(card, nullptr);
    EXPECT_TRUE(gains.empty());
    // One second is enough because no cards have to play out; the full reveal above is given four.
    run(1.0f);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"opened", "closed"})) << "and the curtain closes it";
}
