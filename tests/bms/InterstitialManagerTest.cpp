/*
 * Checks which banner the interstitial manager picks, when it refuses to pick one, and how a
 * showing is counted and reported. A configuration update supplies the banners, files written to
 * the cache folder make them ready, createInterstitial chooses one and show presents it through a
 * recording view or playable. Creating alone changes nothing: it is a successful showing that
 * moves the turn between weights and uses up the caps. Counts and period starts are kept in the
 * key-value storage, which some tests read or alter directly, and time comes from a manual clock.
 */
#include "nxkit/bms/DefaultCache.h"
#include "nxkit/bms/HalvoInterstitialManager.h"
#include "nxkit/core/SessionEvents.h"
#include "nxkit/playcanvas/IPlaycanvasManager.h"
#include "tests/bms/BmsTestSupport.h"
#include "tests/core/ManualClock.h"
#include "tests/core/RecordingLogObserver.h"

#include <map>

using NX3::Bms::IInterstitial;
using NX3::Bms::InterstitialLocation;
using NX3::PlayCanvas::IPlayable;

namespace {

// Records what the product's static view is asked to do.
struct ViewRecord {
    // The record belongs to the factory and not to the delegate, so a test can read it and fire
    // the callbacks while the interstitial owns the delegate.
    std::vector<std::string> shown;
    std::function<void()> onClosed;
    std::function<void()> onPressed;
    std::function<void()> onFailed;
};

class RecordingDelegate : public NX3::Bms::IStaticInterstitialUiDelegate {
public:
    RecordingDelegate(ViewRecord& record, std::string id)
        : record(record)
        , id(std::move(id))
    {
    }
    // Notes the id and fires nothing; a test calls the stored callbacks itself to act as the user.
    void show() override { record.shown.push_back(id); }
    void setOnClosed(std::function<void()> callback) override { record.onClosed = std::move(callback); }
    void setOnPressed(std::function<void()> callback) override { record.onPressed = std::move(callback); }
    void setOnFailed(std::function<void()> callback) override { record.onFailed = std::move(callback); }

    // Refers to the record inside the factory, so the factory has to be alive whenever the
    // delegate is used.
    ViewRecord& record;
    std::string id;
};

class RecordingDelegateFactory : public NX3::Bms::IStaticInterstitialUiDelegateFactory {
public:
    std::unique_ptr<NX3::Bms::IStaticInterstitialUiDelegate> createDelegate(const std::shared_ptr<NX3::Bms::BannerData>& banner) override
    {
        // A null delegate makes the showing fail later; the interstitial itself is still created.
        if (!makesDelegates) {
            return nullptr;
        }
        return std::make_unique<RecordingDelegate>(record, banner->id);
    }
    ViewRecord record;
    bool makesDelegates = true;
};

// A playable whose state the test sets; it records what the interstitial does with it.
struct PlayableRecord {
    // Loading is a state that may be presented, so a test that sets nothing gets a playable that
    // can be shown.
    IPlayable::State state = IPlayable::State::Loading;
    int presented = 0;
    std::function<void()> onDismiss;
    std::function<void()> onClickThrough;
    // Gains one entry for each playable made, so its size also tells how often one was created.
    std::vector<std::string> directories;
};

class ScriptedPlayable : public IPlayable {
public:
    explicit ScriptedPlayable(PlayableRecord& record)
        : record(record)
    {
    }
    // Read from the shared record, so a test can choose the state before the playable exists.
    State getState() override { return record.state; }
    void requestLocalization(const std::string&) override { }
    void presentToUser() override
    {
        ++record.presented;
        record.state = State::Presented;
    }
    void setOnDismiss(std::function<void()> callback) override { record.onDismiss = std::move(callback); }
    void setOnClickThrough(std::function<void()> callback) override { record.onClickThrough = std::move(callback); }
    void evaluateJavaScript(const std::string&) override { }
    PlayableRecord& record;
};

class ScriptedPlaycanvasManager : public NX3::PlayCanvas::IPlaycanvasManager {
public:
    // The playables share one record, so the callbacks in it are those of the playable that was
    // wired up last.
    std::unique_ptr<IPlayable> createPlayable(NX3::FileSystemLocation, const std::string& directory) override
    {
        record.directories.push_back(directory);
        return std::make_unique<ScriptedPlayable>(record);
    }
    PlayableRecord record;
};

// Without these parameters the caps are two per session and four per day. Raising both to 1000
// keeps them out of the way of tests about something else.
const char kNoCaps[] = "<bms_game_parameter_interstitials_max_per_session>1000</bms_game_parameter_interstitials_max_per_session>"
                       "<bms_game_parameter_interstitials_max_per_day>1000</bms_game_parameter_interstitials_max_per_day>";

// The cache is the real one, so a banner becomes ready by writing files under the names the cache
// uses. The playables and the static view are recorded instead.
class InterstitialManagerTest : public BmsTest {
protected:
    InterstitialManagerTest()
    {
        services->set<NX3::Bms::ICache>(cache);
        services->set<NX3::Bms::IInterstitialManager>(manager);
        services->set<NX3::PlayCanvas::IPlaycanvasManager>(playables);
        manager->setUiDelegateFactory(factory);
    }

    /// A static banner whose picture is on disk.
    TestBanner picture(const std::string& id, int weight, const std::string& locations = "between_levels")
    {
        // The banner id doubles as the image id, which is why the file name is built from it.
        std::filesystem::create_directories(cachePath("bms_banners"));
        writeFileBytes(cachePath("bms_banners/banner_image_" + id), "png");
        return {id, "interstitial", "", id, locations, std::to_string(weight)};
    }

    /// A playable banner whose pack is on disk, with or without its page.
    TestBanner playable(const std::string& id, int weight, bool withPage = true)
    {
        // Writes both the folder and the archive, as a finished download would leave them.
        std::filesystem::create_directories(cachePath("bms_banners/banner_pack_" + id));
        writeFileBytes(cachePath("bms_banners/banner_pack_" + id + ".zip"), "zip");
        if (withPage) {
            writeFileBytes(cachePath("bms_banners/banner_pack_" + id + "/index.html"), "<html></html>");
        }
        return {id, "play_canvas", id, "", "between_levels", std::to_string(weight)};
    }

    /// Creates and shows one interstitial; the banner id, or "" when none was made.
    std::string showOne(InterstitialLocation location = InterstitialLocation::BetweenLevels)
    {
        const std::shared_ptr<IInterstitial> interstitial = manager->createInterstitial(location);
        if (!interstitial) {
            return "";
        }
        // The showing is what counts, so each call of this helper uses up one place under the caps
        // and moves the weight turn on.
        interstitial->show();
        return interstitial->bannerData()->id;
    }

    // Sets the session count back to zero and makes the manager test whether its longer periods
    // are over.
    void startSession() { NX3::getEventBus(services)->post(NX3::Events::SessionStarted {}); }

    // Declared before the manager, whose initializer takes a time source from it; members are
    // initialized in the order of declaration.
    ManualClock clock;
    std::shared_ptr<NX3::Bms::DefaultCache> cache
        = std::make_shared<NX3::Bms::DefaultCache>(services, NX3::Url("https://feeder.test/feeder/packs"), NX3::Url("https://feeder.test/feeder/images"), 0);
    // The last argument seeds the random choice, so the picks repeat from run to run.
    std::shared_ptr<NX3::Bms::HalvoInterstitialManager> manager
        = std::make_shared<NX3::Bms::HalvoInterstitialManager>(services, clock.system(), 1234u);
    std::shared_ptr<ScriptedPlaycanvasManager> playables = std::make_shared<ScriptedPlaycanvasManager>();
    std::shared_ptr<RecordingDelegateFactory> factory = std::make_shared<RecordingDelegateFactory>();
};

TEST_F(InterstitialManagerTest, NothingBeforeTheFirstConfiguration)
{
    // The file alone is not enough: no configuration has named this banner yet.
    picture("a", 1);
    EXPECT_EQ(manager->createInterstitial(InterstitialLocation::BetweenLevels), nullptr);
    EXPECT_EQ(manager->createInterstitial(InterstitialLocation::AfterLoad), nullptr);
}

TEST_F(InterstitialManagerTest, ShowingsRotateThroughTheWeightLevels)
{
    configuration->update(feederReply({picture("ten", 10), picture("five", 5), picture("one", 1)}, kNoCaps));
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        shown.push_back(showOne());
    }
    // Each showing takes the next weight below the last one shown and starts again from the top
    // after the lowest: 10, 5, 1, then 10 and 5.
    EXPECT_EQ(shown, (std::vector<std::string> {"ten", "five", "one", "ten", "five"}));

    // after 10 was shown, a vanished 5 hands its turn to 1
    configuration->update(feederReply({picture("ten", 10), picture("one", 1)}, kNoCaps));
    // The last showing had weight 5, so 1 is next, and after it the turn goes back to 10.
    EXPECT_EQ(showOne(), "one");
    EXPECT_EQ(showOne(), "ten");
}

TEST_F(InterstitialManagerTest, EqualWeightsArePickedAtRandomFromTheSeed)
{
    configuration->update(feederReply({picture("ten_a", 10), picture("five", 5), picture("one", 1), picture("ten_b", 10)}, kNoCaps));
    std::map<std::string, int> picks;
    for (int i = 0; i < 400; ++i) {
        // Nothing is shown here, so the turn stays at weight 10 through all 400 picks.
        picks[manager->createInterstitial(InterstitialLocation::BetweenLevels)->bannerData()->id] += 1;
    }
    EXPECT_EQ(picks.size(), 2u) << "the lower weights wait for their turn";
    // An even split would give 200 each with a standard deviation of 10, so 150 leaves a margin of
    // five deviations.
    EXPECT_GT(picks["ten_a"], 150);
    EXPECT_GT(picks["ten_b"], 150);

    auto sequence = [&](uint32_t seed) {
        // A manager of its own for each call, so the random sequence starts from the seed and not
        // from where an earlier one stopped.
        NX3::Bms::HalvoInterstitialManager seeded(services, clock.system(), seed);
        seeded.setUiDelegateFactory(factory);
        configuration->update(feederReply({picture("ten_a", 10), picture("ten_b", 10)}, kNoCaps));
        std::string ids;
        for (int i = 0; i < 16; ++i) {
            // The last letter tells ten_a from ten_b, so 16 picks become a string of 16 letters
            // that can be compared at once.
            ids += seeded.createInterstitial(InterstitialLocation::BetweenLevels)->bannerData()->id.back();
        }
        return ids;
    };
    EXPECT_EQ(sequence(7), sequence(7));
    EXPECT_NE(sequence(7), sequence(8));
}

TEST_F(InterstitialManagerTest, DefaultCapsOfTwoPerSessionAndFourPerDay)
{
    // No caps are given, so the defaults apply.
    configuration->update(feederReply({picture("a", 1)}));
    startSession();
    EXPECT_EQ(showOne(), "a");
    EXPECT_EQ(showOne(), "a");
    EXPECT_EQ(showOne(), "") << "two per session";
    startSession();
    EXPECT_EQ(showOne(), "a");
    EXPECT_EQ(showOne(), "a");
    startSession();
    // The new session has room for two, but 2 + 2 showings have already filled the day.
    EXPECT_EQ(showOne(), "") << "four per day";
    EXPECT_EQ(manager->shownThisDay(), 4);

    // One second more than a day of 86400 seconds.
    clock.advance(86401);
    EXPECT_EQ(showOne(), "") << "a period is only tested at a session start or an update";
    startSession();
    EXPECT_EQ(manager->shownThisDay(), 0);
    EXPECT_EQ(showOne(), "a");
    // The week is not over after one day, so it holds the four earlier showings and the new one.
    EXPECT_EQ(manager->shownThisWeek(), 5);
    EXPECT_EQ(manager->shownInLifetime(), 5);
}

TEST_F(InterstitialManagerTest, ConfiguredCapsHold)
{
    struct CapCase {
        const char* name = nullptr;
        const char* parameter;
        int showings;
    };
    const CapCase cases[] = {
        {"week", "bms_game_parameter_interstitials_max_per_week", 3},
        {"month", "bms_game_parameter_interstitials_max_per_month", 1},
        {"lifetime", "bms_game_parameter_interstitials_max_lifetime", 2},
        {"session", "bms_game_parameter_interstitials_max_per_session", 0},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the counts of the case before, which would otherwise use up part of this cap.
        manager->resetLimits();
        const std::string cap = std::string("<") + c.parameter + ">" + std::to_string(c.showings) + "</" + c.parameter + ">";
        // In the session row the parameter appears twice, first as 1000 and then as 0. The
        // expected 0 showings need the later one to win.
        configuration->update(feederReply({picture("a", 1)}, kNoCaps + cap));
        int shown = 0;
        // The limit of 10 ends the loop even when a cap does not hold.
        while (shown < 10 && !showOne().empty()) {
            ++shown;
        }
        EXPECT_EQ(shown, c.showings);
    }
}

// starts a damaged store left at the 64-bit limits, or a period ahead of the clock
TEST_F(InterstitialManagerTest, ADamagedPeriodStartRestartsThePeriod)
{
    const int64_t now = int64_t(clock.system()());
    // Plain arithmetic fails at the limits: INT64_MAX plus the length of a day overflows, and so
    // does now minus INT64_MIN. The third start lies more than a day ahead, so the day would seem
    // not to have begun.
    const int64_t starts[] = {INT64_MAX, INT64_MIN, now + 86401};
    configuration->update(feederReply({picture("a", 1)}));
    auto storage = services->get<NX3::IKeyValueStorage>();
    for (const int64_t start : starts) {
        SCOPED_TRACE(start);
        storage->setInt64("nx3.plugins.bms.default.DayStartTimestamp", start);
        // Four is the default cap per day, so if this count survived, the day would be full.
        storage->setInt("nx3.plugins.bms.default.AdsShownThisDay", 4);
        startSession();
        EXPECT_EQ(manager->shownThisDay(), 0);
        // The manual clock has not moved, so the restarted day must begin at exactly this time.
        EXPECT_EQ(storage->getInt64("nx3.plugins.bms.default.DayStartTimestamp", -1), now);
    }
}

TEST_F(InterstitialManagerTest, ResetLimitsKeepsWeightsAndPeriods)
{
    configuration->update(feederReply({picture("ten", 10), picture("one", 1)}, kNoCaps));
    EXPECT_EQ(showOne(), "ten");
    auto storage = services->get<NX3::IKeyValueStorage>();
    // The day has a start although no session was started in this test. The fallback of -1 would
    // show a missing value.
    const int64_t dayStart = storage->getInt64("nx3.plugins.bms.default.DayStartTimestamp", -1);
    EXPECT_GT(dayStart, 0);
    manager->resetLimits();
    EXPECT_EQ(manager->shownThisSession(), 0);
    EXPECT_EQ(manager->shownThisDay(), 0);
    EXPECT_EQ(manager->shownInLifetime(), 0);
    EXPECT_EQ(storage->getInt64("nx3.plugins.bms.default.DayStartTimestamp", -1), dayStart);
    // Because weight 10 is still remembered, the next showing is "one" and not "ten" again.
    EXPECT_EQ(storage->getInt("nx3.plugins.bms.default.between_levels.LastBannerWeight", -1), 10);
    EXPECT_EQ(showOne(), "one");
}

TEST_F(InterstitialManagerTest, OnlyBannersReadyForTheLocationAreEligible)
{
    struct EligibleCase {
        const char* name = nullptr;
        TestBanner banner;
        InterstitialLocation location{};
        bool eligible = false;
    };
    // Building the rows writes their files, so all of them are on disk before the first case runs.
    // Each update then carries one banner, and files of other rows can't make a case pass.
    const EligibleCase cases[] = {
        {"picture on disk", picture("pic", 1), InterstitialLocation::BetweenLevels, true},
        {"picture for another location", picture("late", 1, "after_load"), InterstitialLocation::BetweenLevels, false},
        {"picture for its location", picture("late2", 1, "after_load"), InterstitialLocation::AfterLoad, true},
        {"picture not on disk", {"gone", "interstitial", "", "gone"}, InterstitialLocation::BetweenLevels, false},
        {"pack with its page", playable("pack", 1), InterstitialLocation::BetweenLevels, true},
        {"pack without index.html", playable("broken", 1, false), InterstitialLocation::BetweenLevels, false},
        {"pack not on disk", {"nopack", "play_canvas", "nopack"}, InterstitialLocation::BetweenLevels, false},
    };
    for (const EligibleCase& c : cases) {
        SCOPED_TRACE(c.name);
        configuration->update(feederReply({c.banner}, kNoCaps));
        EXPECT_EQ(showOne(c.location), c.eligible ? c.banner.id : "");
    }
}

TEST_F(InterstitialManagerTest, ACacheRequestQueuesEveryInterstitialBanner)
{
    // Location doesn't matter for caching, so even "nowhere" is fetched. The third banner has
    // another type, and neither of its assets is asked for.
    configuration->update(feederReply({{"p", "play_canvas", "pk", "", "after_load"}, {"s", "interstitial", "", "im", "nowhere"},
        {"u", "banner", "unknown_pack", "unknown_image"}}));
    // one banner at a time: answer the first one's download to see the next
    std::vector<std::string> urls;
    while (network->open() > 0) {
        urls.push_back(network->openUrlAt(0));
        // Dropping the request ends this banner's turn and opens the next one's, until the queue
        // is empty.
        network->drop();
    }
    // Sorted because the order in which the banners are queued is not what is checked.
    std::sort(urls.begin(), urls.end());
    EXPECT_EQ(urls, (std::vector<std::string> {"https://feeder.test/feeder/images?id=im", "https://feeder.test/feeder/packs?id=pk"}));
}

TEST_F(InterstitialManagerTest, StaticInterstitialsGoThroughTheProductsView)
{
    configuration->update(feederReply({picture("pic", 1)}, kNoCaps));
    RecordingLogObserver log;
    auto interstitial = manager->createInterstitial(InterstitialLocation::BetweenLevels);
    ASSERT_TRUE(interstitial);
    int closed = 0;
    int pressed = 0;
    int failed = 0;
    interstitial->setOnClosed([&] { ++closed; });
    interstitial->setOnPressed([&] { ++pressed; });
    interstitial->setOnFailed([&] { ++failed; });
    interstitial->show();
    EXPECT_EQ(factory->record.shown, std::vector<std::string> {"pic"});
    EXPECT_EQ(manager->shownThisSession(), 1);
    EXPECT_TRUE(log.contains("BMS interstitial ad (ID=pic) has been marked as shown (weight=1) (location='Location::BetweenLevels')."));
    // The test plays the user: it fires the callbacks given to the view, and these have to reach
    // the ones set on the interstitial.
    factory->record.onPressed();
    factory->record.onClosed();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(closed, 1);

    factory->makesDelegates = false;
    auto withoutView = manager->createInterstitial(InterstitialLocation::BetweenLevels);
    ASSERT_TRUE(withoutView);
    withoutView->setOnFailed([&] { ++failed; });
    withoutView->show();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(manager->shownThisSession(), 1) << "a showing that failed is not counted";

    // Letting go of the test's pointer is enough, so the manager must not keep the factory alive.
    factory.reset();
    EXPECT_EQ(manager->createInterstitial(InterstitialLocation::BetweenLevels), nullptr) << "no factory, no static interstitial";
}

TEST_F(InterstitialManagerTest, PlayableInterstitialsPresentOnlyWhileLoadingOrReady)
{
    configuration->update(feederReply({playable("pk", 1)}, kNoCaps));
    struct StateCase {
        const char* name = nullptr;
        IPlayable::State state;
        bool presented;
    };
    const StateCase cases[] = {
        {"loading", IPlayable::State::Loading, true},
        {"ready", IPlayable::State::Ready, true},
        {"invalidated", IPlayable::State::Invalidated, false},
        {"finished", IPlayable::State::Finished, false},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the record in place, which also drops the callbacks of the case before; the state
        // is set after that.
        playables->record = {};
        playables->record.state = c.state;
        auto interstitial = manager->createInterstitial(InterstitialLocation::BetweenLevels);
        ASSERT_TRUE(interstitial);
        int failed = 0;
        int pressed = 0;
        int closed = 0;
        interstitial->setOnFailed([&] { ++failed; });
        interstitial->setOnPressed([&] { ++pressed; });
        interstitial->setOnClosed([&] { ++closed; });
        // No session starts between the cases, so the count carries over and each case compares
        // with its own starting value.
        const int32_t before = manager->shownThisSession();
        interstitial->show();
        EXPECT_EQ(playables->record.directories, std::vector<std::string> {"bms_banners/banner_pack_pk"});
        EXPECT_EQ(playables->record.presented, c.presented ? 1 : 0);
        EXPECT_EQ(failed, c.presented ? 0 : 1);
        EXPECT_EQ(manager->shownThisSession(), before + (c.presented ? 1 : 0));
        if (c.presented) {
            playables->record.onClickThrough();
            playables->record.onDismiss();
            EXPECT_EQ(pressed, 1);
            EXPECT_EQ(closed, 1);
            // The second showing fails before another playable is made: the failure count goes
            // from 0 to 1 and there is still one directory.
            interstitial->show();
            EXPECT_EQ(failed, 1) << "one showing per interstitial";
            EXPECT_EQ(playables->record.directories.size(), 1u);
        }
    }

    // An interstitial is created even without a playcanvas manager; the lack of one is reported
    // when it is shown.
    services->set<NX3::PlayCanvas::IPlaycanvasManager>(nullptr);
    auto interstitial = manager->createInterstitial(InterstitialLocation::BetweenLevels);
    int failed = 0;
    interstitial->setOnFailed([&] { ++failed; });
    interstitial->show();
    EXPECT_EQ(failed, 1);
}

} // namespace
