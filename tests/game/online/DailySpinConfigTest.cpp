/*
 * Feeds XML replies to a DailySpinConfig and checks the sectors it builds, the preferences it
 * stores and the order in which spin() returns the prizes. Several tests parse more than once into
 * the same object, so they also check what a later reply replaces or leaves. Sectors and the total
 * probability are read as fields, while the ticket, period and minimum version are read back
 * through the shared Preferences. Item ownership and the random seed are global state, set before
 * the call that depends on them.
 */
#include "game/shell/PurchaseHelper.h"
#include "game/online/DailySpinConfig.h"
#include "game/shell/GameRandom.h"
#include "nxkit/core/ZString.h"
#include "tests/game/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The special_item group yields a sector while something here is unowned; the first test marks all
// nine as owned to make it vanish.
const char* const kSpecials[] = {"hat2",       "hat3",       "hat4",         "candyskin2",   "candyskin3",
                                 "candyskin4", "fingertrace2", "fingertrace3", "fingertrace4"};

// The probabilities 0.5 + 1.5 + 2 + 1 give the total of 5 that the first test expects. Position
// ties the three lists together: the second candy_rain sector has count 2, probability 1.5 and
// weight 2.
const char* const kGroups = R"(<daily_spin>
  <candy_rain><var_elem_count>1,2</var_elem_count><var_probab>0.5,1.5</var_probab><var_weight>1,2</var_weight></candy_rain>
  <balloons><var_elem_count>3</var_elem_count><var_probab>2</var_probab><var_weight>0.5</var_weight></balloons>
  <special_item><var_elem_count>1</var_elem_count><var_probab>1</var_probab><var_weight>1</var_weight></special_item>
</daily_spin>)";

class DailySpinConfigTest : public OnlineTest {
protected:
    // One entry per sector, not per group, so the two candy_rain elements show up as 1, 1.
    std::vector<int32_t> kinds() const
    {
        std::vector<int32_t> out;
        for (const DailySpinConfig::Sector& sector : spin.sectors)
            out.push_back(sector.kind);
        return out;
    }
    static std::string stored(const char* key)
    {
        ZString* value = Preferences::instance->getStringForKey(ZString::createWithUtf8(key), nullptr);
        return value ? value->getUtf8String() : "<none>";
    }

    DailySpinConfig spin;
};

TEST_F(DailySpinConfigTest, GroupsAreReadInTheirOrderAndSpecialsOnlyWhileSomethingIsUnowned)
{
    spin.parse(document(std::string("<response>") + kGroups + "</response>"));
    EXPECT_EQ(kinds(), (std::vector<int32_t>{1, 1, 0, 3}));
    EXPECT_FLOAT_EQ(spin.totalProbability, 5.0f);
    EXPECT_EQ(spin.sectors[1].count, 2);

    for (const char* item : kSpecials)
        PurchaseHelper::setState(PurchaseHelper::makeItemId(item), PurchaseHelper::Owned, false);
    spin.parse(document(std::string("<response>") + kGroups + "</response>"));
    EXPECT_EQ(kinds(), (std::vector<int32_t>{1, 1, 0}));
}

TEST_F(DailySpinConfigTest, AReplyWithoutTheSectionEmptiesItButReadsTheGiftPeriod)
{
    spin.parse(document(std::string("<response>") + kGroups + "</response>"));
    // Parsing into the same object drops the four sectors read just before, and the gift period is
    // read although there is no daily_spin section.
    spin.parse(document(R"(<response><min_supported_version>1.14.0</min_supported_version>
        <gift_period passed="true" time_ticket="W52" period_size="7"/></response>)"));
    EXPECT_TRUE(spin.sectors.empty());
    EXPECT_FALSE(spin.due) << "due needs sectors";
    EXPECT_EQ(stored("DAILY_SPIN_TICKET"), "W52");
    EXPECT_EQ(Preferences::instance->getIntForKey(ZString::createWithUtf8("DAILY_SPIN_PERIOD"), 0), 7);
    EXPECT_EQ(stored("PREFS_MIN_GAME_VERSION"), "1.14.0");

    // not passed while a ticket is stored: nothing changes
    spin.parse(document(std::string(R"(<response><gift_period passed="false" time_ticket="W53"/>)") + kGroups + "</response>"));
    // W53 is ignored because passed is false while W52 is stored, so the sectors that came with it
    // do not make the spin due.
    EXPECT_EQ(stored("DAILY_SPIN_TICKET"), "W52");
    EXPECT_FALSE(spin.due);
    spin.parse(document(std::string(R"(<response><gift_period passed="true" time_ticket="W53"/>)") + kGroups + "</response>"));
    EXPECT_TRUE(spin.due);
}

TEST_F(DailySpinConfigTest, MismatchedListsStopTheParse)
{
    // balloons lists one count but two probabilities, so the parse stops there and the well-formed
    // hints group after it is not reached.
    spin.parse(document(R"(<response><daily_spin>
        <candy_rain><var_elem_count>1</var_elem_count><var_probab>1</var_probab><var_weight>1</var_weight></candy_rain>
        <balloons><var_elem_count>3</var_elem_count><var_probab>2,1</var_probab><var_weight>1</var_weight></balloons>
        <hints><var_elem_count>1</var_elem_count><var_probab>1</var_probab><var_weight>1</var_weight></hints>
        </daily_spin></response>)"));
    EXPECT_EQ(kinds(), std::vector<int32_t>{1}) << "the groups before the bad one stay";
    spin.parse(document(R"(<response><daily_spin><hints><var_elem_count>1</var_elem_count></hints></daily_spin></response>)"));
    EXPECT_TRUE(spin.sectors.empty());
    spin.parse(nullptr);
    EXPECT_TRUE(spin.sectors.empty()) << "no root changes nothing";
}

TEST_F(DailySpinConfigTest, SectorsOutOfRangeAreSkippedAndTheRestStay)
{
    struct Case {
        const char* name;
        const char* count;
        const char* probability;
        const char* weight;
        bool kept;
    };
    // Both sides of the prize limit are covered: 1000 is kept and 1001 is not. Zero is accepted as
    // a probability and a weight but not as a prize.
    const Case cases[] = {
        {"plain", "3", "1.5", "2", true},
        {"largest prize", "1000", "0", "0", true},
        {"no prize", "0", "1", "1", false},
        {"negative prize", "-4", "1", "1", false},
        {"prize beyond a thousand", "1001", "1", "1", false},
        {"negative chance", "2", "-1", "1", false},
        {"chance beyond a million", "2", "1e30", "1", false},
        {"weight beyond a million", "2", "1", "1000001", false},
    };
    // The tested value sits second in each list, behind a good sector with count 7 and probability
    // 1. A skipped sector therefore leaves one entry and a total of 1, while the plain case gives
    // 1 + 1.5 = 2.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string reply = std::string("<response><daily_spin><hints><var_elem_count>7,") + c.count +
            "</var_elem_count><var_probab>1," + c.probability + "</var_probab><var_weight>1," + c.weight +
            "</var_weight></hints></daily_spin></response>";
        spin.parse(document(reply));
        ASSERT_EQ(spin.sectors.size(), c.kept ? 2u : 1u);
        EXPECT_EQ(spin.sectors[0].count, 7) << "the good sector before it stays";
        EXPECT_FLOAT_EQ(spin.totalProbability, c.kept ? 1 + std::stof(c.probability) : 1);
    }
}

TEST_F(DailySpinConfigTest, FourHalfWeightsAlwaysGiveTheFirstPick)
{
    // the weight total is cut to an integer after each addition: four halves make 0,
    // so the wheel behaves as with no weights at all and keeps the picks in their order
    const std::string wheel = R"(<response><daily_spin><candy_rain><var_elem_count>1,2,3,4</var_elem_count>
        <var_probab>1,1,1,1</var_probab><var_weight>%1</var_weight></candy_rain></daily_spin></response>)";
    DailySpinConfig unweighted;
    unweighted.parse(document(ZString::format(wheel, "0,0,0,0")->getUtf8String()));
    spin.parse(document(ZString::format(wheel, "0.5,0.5,0.5,0.5")->getUtf8String()));
    std::set<int32_t> prizes;
    for (uint32_t seed = 0; seed < 100; ++seed) {
        // Seeding again before the second spin gives both wheels the same random numbers, so a
        // difference in order could come only from the weights.
        GameRandom::seed(seed);
        const std::deque<DailySpinConfig::Sector> halves = spin.spin();
        GameRandom::seed(seed);
        const std::deque<DailySpinConfig::Sector> none = unweighted.spin();
        ASSERT_EQ(halves.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(halves[i].count, none[i].count);
        // Collecting the first prize of each seed shows that the order really varies; two wheels
        // with one fixed order would also pass the comparison above.
        prizes.insert(halves.front().count);
    }
    EXPECT_EQ(prizes.size(), 4u) << "every sector can come first";
}

TEST_F(DailySpinConfigTest, NoSectorsGiveAnEmptySpin)
{
    EXPECT_TRUE(spin.spin().empty());
}

} // namespace
