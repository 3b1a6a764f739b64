/*
 * Rolls, grants, saves and reloads rewards, and feeds XML replies to the chest tables and the
 * daily gift to check what each gives. Sweeps reseed GameRandom before a draw, so results repeat
 * from run to run; rolls outside a sweep use tables with one possible outcome. The gift's ticket
 * passes through Preferences: a test stores it first, then parses a reply or asks for the request
 * parameters. Chest tables are tested on an object of their own, except where day four reads the
 * shared ChestConfig, which is put back afterwards.
 */
#include "game/shell/PurchaseHelper.h"
#include "game/online/ChestConfig.h"
#include "game/online/DailySpinFtpConfig.h"
#include "game/online/Rewards.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/GameRandom.h"
#include "nxkit/core/ZString.h"
#include "tests/game/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Seeds tried per sweep. They are the same numbers on every run, so a failure comes back with the
// same seed.
constexpr uint32_t kSeeds = 200;

class RewardsTest : public OnlineTest {
protected:
    void TearDown() override
    {
        // The hook is static and outlives the test, while the lambda one test puts there refers to
        // a local counter. Left in place, it would be called by a later gift after that counter is
        // gone.
        DailySpinFtpConfig::showDailyGiftIfDue = nullptr;
        OnlineTest::TearDown();
    }

    static ChestItemEntry gold(int32_t min, int32_t max, int32_t multiplicity = 0, int32_t probab = 1)
    {
        // The entry's order is type, weight, minimum, maximum, multiplicity, name, which differs
        // from the order of this helper's parameters.
        return {Rewards::Gold, probab, min, max, multiplicity, ""};
    }
    // Minimum and maximum are 0, yet an unowned customization still rolls a count of 1: the range
    // plays no part for this type.
    static ChestItemEntry inapp(const char* name, int32_t probab = 1) { return {Rewards::InApp, probab, 0, 0, 0, name}; }

    static void own(const char* item) { PurchaseHelper::setState(PurchaseHelper::makeItemId(item), PurchaseHelper::Owned, false); }

    /// Every count the entry rolls over the pinned seeds.
    static std::set<int32_t> counts(const ChestItemEntry& entry)
    {
        std::set<int32_t> seen;
        for (uint32_t seed = 0; seed < kSeeds; ++seed) {
            // Seeding before each roll makes the set depend on the entry alone, not on how many
            // draws came before.
            GameRandom::seed(seed);
            seen.insert(rollChestItem(entry).count);
        }
        return seen;
    }

    // Has to be the key the gift itself reads; under another one storeTicket would have no
    // influence on the cases below.
    static std::string ticketKey() { return "DAILY_SPIN_TICKET"; }
    /// A reply with the gift period and a usable daily_spin_ftp, without which the period is not read.
    static XMLNode* giftReply(const std::string& period)
    {
        // The days are present but empty. All four numbers, 0 to 3, are needed, because a reply
        // lacking one has its day tables rejected as a whole.
        return document("<response>" + period + "<daily_spin_ftp><day num=\"0\"/><day num=\"1\"/><day num=\"2\"/>"
                        "<day num=\"3\"/></daily_spin_ftp></response>");
    }
    static void storeTicket(const std::string& ticket)
    {
        Preferences::instance->setStringForKey(ZString::createWithStdString(ticket), ZString::createWithStdString(ticketKey()), false);
    }
};

TEST_F(RewardsTest, TypesReadAndWritten)
{
    EXPECT_EQ(parseChestItemType("teleport"), Rewards::Teleport);
    // An unknown product maps to NoProduct, and so does a known one in the wrong case: names are
    // compared case-sensitively.
    EXPECT_EQ(parseChestItemType("lockpicks"), Rewards::NoProduct);
    EXPECT_EQ(parseChestItemType("Gold"), Rewards::NoProduct);
    EXPECT_STREQ(rewardTypeName(Rewards::Teleport), "teleport");
    // The number is checked at both ends, so 7 and -1 give a name instead of reading outside the
    // known types.
    EXPECT_STREQ(rewardTypeName(7), "noproduct");
    EXPECT_STREQ(rewardTypeName(-1), "noproduct");
}

TEST_F(RewardsTest, AnEmptyTableGivesTenBalloonsAndAnOwnedHatIsRetried)
{
    // With nothing to draw from, the pick falls back to a fixed reward instead of failing.
    const Rewards::Result empty = pickRandomChestItem({});
    EXPECT_EQ(empty.type, Rewards::Balloons);
    EXPECT_EQ(empty.count, 10);

    own("hat2");
    // The table's one entry is owned, so no retry can succeed and the pick ends in the same
    // fallback as an empty table.
    const Rewards::Result owned = pickRandomChestItem({inapp("hat2")});
    EXPECT_EQ(owned.type, Rewards::Balloons) << "ten tries that all hit the owned hat";
    EXPECT_EQ(owned.count, 10);

    // with something else in the table a retry finds it
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        GameRandom::seed(seed);
        // The weights are equal, so a draw hits the hat about half the time. If all tries did, the
        // result would be balloons; a change to the generator or to the number of draws per try
        // can therefore alter what these seeds give.
        const Rewards::Result mixed = pickRandomChestItem({inapp("hat2", 50), gold(5, 5, 0, 50)});
        EXPECT_EQ(mixed.type, Rewards::Gold);
    }
    const Rewards::Result unowned = rollChestItem(inapp("candyskin2"));
    EXPECT_EQ(unowned.type, Rewards::InApp);
    EXPECT_EQ(unowned.count, 1);
    EXPECT_EQ(rollChestItem(inapp("balloons")).type, Rewards::NoProduct) << "not a customization product";
}

TEST_F(RewardsTest, AllWeightsZeroGiveTheFirstEntry)
{
    for (uint32_t seed = 0; seed < 20; ++seed) {
        GameRandom::seed(seed);
        // The weights add up to 0, which leaves no range to draw in. Gold wins by standing first
        // in the table, whatever the seed.
        EXPECT_EQ(pickRandomChestItem({gold(1, 1, 0, 0), {Rewards::Bomb, 0, 2, 2, 0, ""}}).type, Rewards::Gold);
    }
}

TEST_F(RewardsTest, CoinsAreRoundedHalfAwayFromZero)
{
    // Amounts go to the nearest multiple of 5: 10 to 12 give 10, 13 to 17 give 15 and 18 to 20
    // give 20. The sweep has to meet all three.
    EXPECT_EQ(counts(gold(10, 20, 5)), (std::set<int32_t>{10, 15, 20}));
    EXPECT_EQ(counts(gold(12, 12, 5)), std::set<int32_t>{10});
    EXPECT_EQ(counts(gold(13, 13, 5)), std::set<int32_t>{15});
    // -13 / 5 is -2.6, which rounds to -3 and gives -15, the mirror image of 13.
    EXPECT_EQ(counts(gold(-13, -13, 5)), std::set<int32_t>{-15});
    EXPECT_EQ(counts({Rewards::Bomb, 1, 12, 12, 5, ""}), std::set<int32_t>{12}) << "only coins are rounded";
}

TEST_F(RewardsTest, ARangeUpsideDownRollsItsMinimum)
{
    // without the guard the unsigned bound wraps and the amount runs into the billions
    EXPECT_EQ(counts(gold(50, 10)), std::set<int32_t>{50});
    // This range holds 2^32 values, so neither its width as a signed number nor its count in 32
    // bits fits. More than 100 different results in 200 rolls show that the draw still spreads.
    EXPECT_EQ(counts(gold(INT32_MIN, INT32_MAX)).size() > 100, true) << "the full range is drawn without overflow";
}

TEST_F(RewardsTest, NegativeWeightsCountAsZeroAndLargeOnesDoNotOverflow)
{
    std::set<int32_t> types;
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        GameRandom::seed(seed);
        // The two large weights add up to 4294967294, about twice what int32_t holds, so the total
        // needs a wider type. Teleport's -5 must neither lower that total nor let it be picked.
        const std::vector<ChestItemEntry> table = {{Rewards::Bomb, INT32_MAX, 1, 1, 0, ""},
                                                   {Rewards::Hint, INT32_MAX, 1, 1, 0, ""},
                                                   {Rewards::Teleport, -5, 1, 1, 0, ""}};
        types.insert(pickRandomChestItem(table).type);
    }
    EXPECT_EQ(types, (std::set<int32_t>{Rewards::Bomb, Rewards::Hint}));
}

TEST_F(RewardsTest, GrantingAddsCoinsItemsAndCustomizations)
{
    // Coins are compared with the starting balance, so the test does not depend on what a new
    // wallet holds.
    const int32_t coins = getCoinsBalance();
    EXPECT_TRUE(grantChestItem({Rewards::Gold, 30, ""}, 4));
    EXPECT_EQ(getCoinsBalance(), coins + 30);
    EXPECT_TRUE(grantChestItem({Rewards::Teleport, 2, ""}, 4));
    EXPECT_EQ(PurchaseHelper::getAmount(PurchaseHelper::makeItemId("teleports")), 2);
    // A granted item is counted twice: in the amount owned and in the tally of items earned for
    // free.
    EXPECT_EQ(PurchaseHelper::getEarnedForFreeCount(PurchaseHelper::makeItemId("teleports")), 2);
    EXPECT_TRUE(grantChestItem({Rewards::InApp, 1, "fingertrace3"}, 4));
    EXPECT_EQ(PurchaseHelper::getAmount(PurchaseHelper::makeItemId("fingertrace3")), PurchaseHelper::Owned);
    // The return value tells whether anything was given. A repeated customization is refused, as
    // is NoProduct with its count of 9, and the last check shows that neither touched the coins.
    EXPECT_FALSE(grantChestItem({Rewards::InApp, 1, "fingertrace3"}, 4)) << "owned already";
    EXPECT_FALSE(grantChestItem({Rewards::NoProduct, 9, ""}, 4));
    EXPECT_EQ(getCoinsBalance(), coins + 30);
}

TEST_F(RewardsTest, SavedRewardsReadBack)
{
    // Stored as type, count and name joined by underscores. The last underscore stays when the
    // name is empty, so the text always has three parts.
    saveReward({Rewards::Teleport, 4, ""}, "daily_spin_day_2");
    EXPECT_EQ(Preferences::instance->getStringForKey(ZString::createWithUtf8("daily_spin_day_2"), nullptr)->getUtf8String(),
              "teleport_4_");
    const Rewards::Result back = loadReward("daily_spin_day_2");
    EXPECT_EQ(back.type, Rewards::Teleport);
    EXPECT_EQ(back.count, 4);
    EXPECT_EQ(back.name, "");
    saveReward({Rewards::InApp, 1, "hat3"}, "daily_spin_day_4");
    EXPECT_EQ(loadReward("daily_spin_day_4").name, "hat3");
    // A key that was never saved reads as zeroes and does not fail.
    const Rewards::Result missing = loadReward("daily_spin_day_9");
    EXPECT_EQ(missing.type, 0);
    EXPECT_EQ(missing.count, 0);
}

TEST_F(RewardsTest, ChestTablesFallBackToTheBuiltInDocument)
{
    ChestConfig* chests = new ChestConfig();
    chests->init();
    // A null document loads the built-in tables, whose sizes are pinned here.
    chests->parse(nullptr);
    EXPECT_EQ(chests->small.size(), 4u);
    EXPECT_EQ(chests->medium.size(), 7u);
    EXPECT_EQ(chests->large.size(), 10u);
    // Pins the order of the built-in entries as well as their number.
    EXPECT_EQ(chests->medium[4].name, "hat2");

    // a table present replaces its entries (lockpicks skipped), an absent one stays
    chests->parse(document(R"(<response><chest_config><small><lockpicks probab="9"/><gold min="1" max="2" probab="3" multiplicity="2"/></small></chest_config></response>)"));
    // The reply lists two entries, and the unknown lockpicks is dropped, so gold moves to index 0.
    // The medium table, absent from the reply, keeps its 7.
    ASSERT_EQ(chests->small.size(), 1u);
    EXPECT_EQ(chests->small[0].multiplicity, 2);
    EXPECT_EQ(chests->medium.size(), 7u);
    chests->release();
}

TEST_F(RewardsTest, TheDailyGiftIsDueByTheServersTicket)
{
    struct Case {
        const char* name;
        const char* stored;
        const char* period;
        bool due;
    };
    // With a ticket stored, the gift is due when the reply's ticket differs and at least one
    // period has passed; either alone is not enough. Without a stored ticket, 0 periods passed are
    // enough.
    const Case cases[] = {
        {"no ticket: due at once", "", R"(<gift_period periods_passed="0" time_ticket="T"/>)", true},
        {"same ticket", "T", R"(<gift_period periods_passed="2" time_ticket="T"/>)", false},
        {"other ticket", "T", R"(<gift_period periods_passed="2" time_ticket="U"/>)", true},
        {"other ticket, no period passed", "T", R"(<gift_period periods_passed="0" time_ticket="U"/>)", false},
        {"no ticket in the period", "T", R"(<gift_period periods_passed="3"/>)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeTicket(c.stored);
        // A new gift for each case, made after the ticket is stored, so that no due state carries
        // over from the case before.
        DailySpinFtpConfig* gift = new DailySpinFtpConfig();
        gift->init();
        gift->parse(giftReply(c.period));
        EXPECT_EQ(gift->isEnabled(), c.due);
        gift->release();
    }
}

TEST_F(RewardsTest, ALockedDailyGiftIgnoresConfigurationsAndLeavesTheMenuAlone)
{
    int menuCalls = 0;
    DailySpinFtpConfig::showDailyGiftIfDue = [&menuCalls] { ++menuCalls; };
    DailySpinFtpConfig* gift = new DailySpinFtpConfig();
    gift->init();
    // init calls the menu hook once by itself, before any reply, so later calls are counted from
    // 1.
    EXPECT_EQ(menuCalls, 1);
    gift->locked = true;
    // Cleared by hand, so that a parse getting past the lock would show as true.
    gift->due = false;
    gift->parse(giftReply(R"(<gift_period periods_passed="1" time_ticket="N"/>)"));
    EXPECT_FALSE(gift->isEnabled());
    EXPECT_EQ(menuCalls, 1);
    gift->locked = false;
    // The reply ignored a moment ago is now accepted, which shows that the lock alone held it
    // back.
    gift->parse(giftReply(R"(<gift_period periods_passed="1" time_ticket="N"/>)"));
    EXPECT_TRUE(gift->isEnabled());
    EXPECT_EQ(menuCalls, 2);
    // From here ticket N counts as used, so the same reply falls under the rule for an equal
    // ticket.
    gift->markTicketUsed();
    gift->parse(giftReply(R"(<gift_period periods_passed="1" time_ticket="N"/>)"));
    EXPECT_FALSE(gift->isEnabled()) << "the period's gift was taken";
    gift->release();
}

TEST_F(RewardsTest, DayTablesFallBackAsAWhole)
{
    struct Case {
        const char* name;
        const char* days;
        int32_t dayOneType;
    };
    // Day 1's type tells which tables are in use: Teleport comes from the reply, Bomb from the
    // built-in ones. In the second case days 0 to 3 are all there, and one extra day without a
    // number still rejects the reply.
    const Case cases[] = {
        {"all four days", R"(<day num="0"><hint min="1" probab="1"/></day><day num="1"><teleport min="2" probab="1"/></day>
            <day num="2"><hint min="1" probab="1"/></day><day num="3"><hint min="1" probab="1"/></day>)", Rewards::Teleport},
        {"a day without num", R"(<day num="0"><hint probab="1"/></day><day><teleport probab="1"/></day>
            <day num="1"><teleport probab="1"/></day><day num="2"/><day num="3"/>)", Rewards::Bomb},
        {"a missing day", R"(<day num="0"><hint probab="1"/></day><day num="1"><teleport probab="1"/></day>
            <day num="3"><hint probab="1"/></day>)", Rewards::Bomb},
    };
    // One gift serves all cases, and their order matters: the first loads the reply's tables, so
    // the later ones prove a return to the built-in tables, not merely that the previous ones were
    // kept.
    DailySpinFtpConfig* gift = new DailySpinFtpConfig();
    gift->init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gift->parse(document(std::string("<response><daily_spin_ftp>") + c.days + "</daily_spin_ftp></response>"));
        EXPECT_EQ(gift->rollForDay(1).type, c.dayOneType);
    }
    // the built-in tables: day 1 gives two bombs; max defaults to min
    EXPECT_EQ(gift->rollForDay(1).count, 2);
    // Days 0 to 3 are all present, so these tables are accepted although day 1 is empty. Day 0's
    // gold has no max and rolls 7 to 7; on day 3 the weights -4 and 2 count as 0 and 2, which
    // leaves only the hint.
    gift->parse(document(R"(<response><daily_spin_ftp><day num="0"><gold min="7" probab="1"/></day><day num="1"/>
        <day num="2"><bomb min="9" max="3" probab="1"/></day><day num="3"><gold min="1" max="1" probab="-4"/>
        <hint min="1" max="1" probab="2"/></day></daily_spin_ftp></response>)"));
    EXPECT_EQ(gift->rollForDay(0).count, 7);
    EXPECT_EQ(gift->rollForDay(1).type, Rewards::NoProduct) << "a day without entries gives nothing";
    for (uint32_t seed = 0; seed < 50; ++seed) {
        GameRandom::seed(seed);
        EXPECT_EQ(gift->rollForDay(2).count, 9) << "upside-down range rolls its minimum";
        EXPECT_EQ(gift->rollForDay(3).type, Rewards::Hint) << "a negative weight counts as 0";
    }
    gift->release();
}

TEST_F(RewardsTest, DayFourDrawsFromTheMediumChest)
{
    // Day 4 is not among the gift's own tables, so the shared chest has to be filled before the
    // roll. One entry with the range 6 to 6 makes the result certain without a seed.
    ChestConfig::instance()->parse(document(R"(<response><chest_config><medium><teleport min="6" max="6" probab="1"/></medium></chest_config></response>)"));
    DailySpinFtpConfig* gift = new DailySpinFtpConfig();
    gift->init();
    const Rewards::Result fourth = gift->rollForDay(4);
    EXPECT_EQ(fourth.type, Rewards::Teleport);
    EXPECT_EQ(fourth.count, 6);
    // The shared instance outlives this test; a null document brings its built-in tables back for
    // the tests that follow.
    ChestConfig::instance()->parse(nullptr);
    gift->release();
}

TEST_F(RewardsTest, TheTicketParameterIsPercentEncoded)
{
    DailySpinFtpConfig* gift = new DailySpinFtpConfig();
    gift->init();
    // Without a stored ticket the list is empty but not null.
    EXPECT_EQ(gift->getRequestParameters()->count(), 0);
    storeTicket("2026-12-17 10:00&x=1");
    ZArray<ZString>* parameters = gift->getRequestParameters();
    ASSERT_EQ(parameters->count(), 1);
    // The blank, the colon, the ampersand and the equals sign are all escaped, so x=1 stays inside
    // the ticket's value and does not become a parameter of its own. The section must do this
    // itself, because the address builder adds section parameters as they are.
    EXPECT_EQ(parameters->objectAtIndex(0)->getUtf8String(), "gift_time_ticket=2026-12-17%2010%3A00%26x%3D1");
    gift->release();
}

} // namespace
