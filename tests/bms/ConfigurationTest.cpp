/*
 * Feeds XML replies to the configuration's update and checks what it holds afterwards: its
 * banners, its parameters, the number of update events and the messages logged. Most tests run a
 * table of cases against one configuration, so each row relies on update replacing what the row
 * before left, or first loads a known reply. The fixture counts ConfigurationUpdated events, and
 * the tests at the end read banner texts and typed game parameters.
 */
#include "nxkit/bms/BmsEvents.h"
#include "nxkit/bms/GameParameter.h"
#include "tests/bms/BmsTestSupport.h"
#include "tests/core/RecordingLogObserver.h"

#include <algorithm>

using NX3::Bms::BannerData;
using NX3::Bms::GameParameter;

namespace {

class ConfigurationTest : public BmsTest {
protected:
    // The BmsTest constructor has already run and registered the bus, so it can be subscribed to
    // here. The subscription is a member of this class and is destroyed before the base destructor
    // releases the services.
    ConfigurationTest()
    {
        updated = NX3::getEventBus(services)->subscribeVoid<NX3::Bms::Events::ConfigurationUpdated>(
            [this](const NX3::Bms::Events::ConfigurationUpdated&) { ++updates; });
    }

    // Sorted, so that the tests do not depend on the order in which banners are held.
    std::vector<std::string> bannerIds()
    {
        std::vector<std::string> ids;
        for (const auto& banner : configuration->banners()) {
            ids.push_back(banner->id);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Null for no banner and also for several, so a test that expects exactly one fails either
    // way.
    std::shared_ptr<BannerData> only()
    {
        const auto banners = configuration->banners();
        return banners.size() == 1 ? banners.front() : nullptr;
    }

    int updates = 0;
    NX3::Subscription updated;
};

TEST_F(ConfigurationTest, ReadsEveryFieldOfABanner)
{
    // The untidy values are deliberate. The locations are split at commas, trimmed of spaces and
    // the tab, and the empty piece is dropped, which leaves two. The weight skips its leading
    // spaces and stops at the first letter, giving 7.
    configuration->update("<remotedata><response>change</response>"
                          "<banner id=\"b1\" image_id=\"img\" pack_id=\"pk\" locations=\" between_levels ,, \tafter_load \" "
                          "type=\"play_canvas\" kind=\"sponsorship\" weight=\"  7apples\">"
                          "<url>https://example.invalid/open?x=1</url><text><title>Cut it</title><button>Play</button></text>"
                          "</banner></remotedata>");
    const auto banner = only();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->id, "b1");
    EXPECT_EQ(banner->imageId, "img");
    EXPECT_EQ(banner->packId, "pk");
    EXPECT_EQ(banner->locations, (std::vector<std::string> {"between_levels", "after_load"}));
    EXPECT_EQ(banner->type, BannerData::Type::PlayCanvas);
    EXPECT_EQ(banner->kind, BannerData::Kind::Sponsorship);
    EXPECT_EQ(banner->weight, 7);
    EXPECT_EQ(banner->url.toString(), "https://example.invalid/open?x=1");
    EXPECT_EQ(banner->text("button"), "Play");
    EXPECT_EQ(updates, 1);
}

// The weight is compared only for a kept banner, so the 0 in the rejected rows is never looked at.
struct BannerCase {
    const char* name;
    std::string attributes;
    bool kept;
    int32_t weight;
};

// A missing weight counts as 0 and keeps the banner, while -1 drops it. 99999999999 does not fit
// 32 bits and becomes 2147483647, and 0x10 is read as 16. The type must match in case.
const BannerCase kBannerCases[] = {
    {"interstitial", "id=\"a\" type=\"interstitial\" weight=\"3\"", true, 3},
    {"missing weight is 0", "id=\"a\" type=\"interstitial\"", true, 0},
    {"negative weight", "id=\"a\" type=\"interstitial\" weight=\"-1\"", false, 0},
    {"weight saturates", "id=\"a\" type=\"interstitial\" weight=\"99999999999\"", true, 2147483647},
    {"hexadecimal weight", "id=\"a\" type=\"interstitial\" weight=\"0x10\"", true, 16},
    {"type in other case", "id=\"a\" type=\"Play_Canvas\" weight=\"3\"", false, 0},
    {"no type", "id=\"a\" weight=\"3\"", false, 0},
    {"empty id", "id=\"\" type=\"interstitial\"", false, 0},
};

TEST_F(ConfigurationTest, KeepsOnlyValidBanners)
{
    for (const BannerCase& c : kBannerCases) {
        SCOPED_TRACE(c.name);
        // A reply whose only banner is dropped is still accepted, so it empties the configuration;
        // otherwise only() would return the banner of the row before.
        configuration->update("<remotedata><banner " + c.attributes + "/></remotedata>");
        const auto banner = only();
        ASSERT_EQ(banner != nullptr, c.kept);
        if (banner) {
            EXPECT_EQ(banner->weight, c.weight);
        }
    }
}

// only() being set shows that the two entries became one; its type and image id are those of the
// second.
TEST_F(ConfigurationTest, LaterBannerOfTheSameIdWins)
{
    configuration->update(feederReply({{"x", "play_canvas", "p1"}, {"x", "interstitial", "", "i2"}}));
    ASSERT_TRUE(only());
    EXPECT_EQ(only()->type, BannerData::Type::Interstitial);
    EXPECT_EQ(only()->imageId, "i2");
}

// `accepted` says whether the reply takes the place of the configuration held before it.
struct ReplyCase {
    const char* name;
    std::string text;
    bool accepted;
    /// Broken XML is logged as an error; the empty text (nothing was loaded) is not.
    bool error;
};

// A missing response element does not matter, but "no data" refuses the reply even though it lists
// a banner, and so does a root other than remotedata.
const ReplyCase kReplyCases[] = {
    {"change", feederReply({{"new"}}), true, false},
    {"no response element", feederReply({{"new"}}, ""), true, false},
    {"no data", feederReply({{"new"}}, "<response>no data</response>"), false, false},
    {"no remotedata", "<other><banner id=\"new\" type=\"play_canvas\"/></other>", false, false},
    {"not xml", "<remotedata><banner", false, true},
    {"empty", "", false, false},
};

TEST_F(ConfigurationTest, OnlyAnAcceptedReplyReplacesTheConfiguration)
{
    for (const ReplyCase& c : kReplyCases) {
        SCOPED_TRACE(c.name);
        // Each row starts again from the banner "old" and a parameter of 5, as an accepted row has
        // replaced both. Loading them raises an event too, so the counter is reset afterwards, and
        // the log observer is made only then.
        configuration->update(feederReply({{"old"}}, "<response>change</response><bms_game_parameter_x>5</bms_game_parameter_x>"));
        updates = 0;
        RecordingLogObserver log;
        configuration->update(c.text);
        EXPECT_EQ(log.contains("Error reading XML"), c.error);
        EXPECT_EQ(bannerIds(), std::vector<std::string> {c.accepted ? "new" : "old"});
        // An accepted reply without the parameter clears it: parameters are replaced as a whole,
        // not merged with the earlier ones.
        EXPECT_EQ(configuration->gameParameter("bms_game_parameter_x"), c.accepted ? "" : "5");
        EXPECT_EQ(updates, c.accepted ? 1 : 0);
    }
}

TEST_F(ConfigurationTest, AReplysBannersAndBytesAreBounded)
{
    struct Case {
        const char* name;
        size_t banners;
        size_t padding; // bytes of a parameter's text
        size_t kept;
        const char* line;
    };
    // In the last row the padding alone is 4 * 1024 * 1024 = 4194304 bytes, so the tags around it
    // push the reply past the limit. The one banner kept there is the old one.
    const Case cases[] = {
        {"banners at the limit", 256, 0, 256, nullptr},
        {"banners past the limit", 300, 0, 256, "The banner feeder's reply lists more than 256 banners; the rest are left out"},
        {"a reply past four mebibytes", 1, 4 * 1024 * 1024, 1, "more than 4194304; not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configuration->update(feederReply({{"old"}}));
        std::vector<TestBanner> banners;
        // The ids must differ, because banners with the same id would collapse into one and never
        // reach the limit.
        for (size_t i = 0; i < c.banners; ++i)
            banners.push_back({"b" + std::to_string(i)});
        const std::string extra = "<response>change</response><pad>" + std::string(c.padding, 'p') + "</pad>";
        RecordingLogObserver log;
        configuration->update(feederReply(banners, extra));
        EXPECT_EQ(c.kept, configuration->banners().size());
        // The refused reply also lists one banner, so the count cannot tell it from the old
        // configuration; the id can.
        if (c.padding > 0) {
            EXPECT_EQ(std::vector<std::string> {"old"}, bannerIds()) << "the reply before stays";
        }
        // Where no line is expected, the log must not mention the banner feeder at all.
        EXPECT_EQ(c.line != nullptr, log.contains(c.line ? c.line : "banner feeder"));
    }
}

// Of two elements with the same name the later wins, so n is 2. An empty element, a banner without
// text of its own and a name that never occurred all read as "", so a caller cannot tell them
// apart.
TEST_F(ConfigurationTest, ElementsWithTextOfTheirOwnAreParameters)
{
    configuration->update("<remotedata><response>change</response><hash>abc</hash><empty/><n>1</n><n>2</n>"
                          "<banner id=\"a\" type=\"interstitial\"/></remotedata>");
    EXPECT_EQ(configuration->gameParameter("response"), "change");
    EXPECT_EQ(configuration->gameParameter("hash"), "abc");
    EXPECT_EQ(configuration->gameParameter("n"), "2");
    EXPECT_EQ(configuration->gameParameter("empty"), "");
    EXPECT_EQ(configuration->gameParameter("banner"), "");
    EXPECT_EQ(configuration->gameParameter("missing"), "");
}

TEST_F(ConfigurationTest, BannerObjectsOutliveTheirConfiguration)
{
    configuration->update(feederReply({{"kept"}}));
    // The test's own pointer keeps the banner alive after the second update has dropped it from
    // the configuration.
    const auto held = only();
    configuration->update(feederReply({{"other"}}));
    EXPECT_EQ(held->id, "kept");
    EXPECT_EQ(bannerIds(), std::vector<std::string> {"other"});
}

TEST_F(ConfigurationTest, WithoutABusTheConfigurationStillChanges)
{
    // These services have no bus registered, so update has nowhere to send its event and must
    // still take the new banner.
    auto bare = std::make_shared<NX3::Services>();
    NX3::Bms::DefaultConfiguration alone(bare);
    alone.update(feederReply({{"a"}}));
    EXPECT_EQ(alone.banners().size(), 1u);
}

// With no texts the result is empty; with only a title, asking for another name returns the title,
// its "#" included. The title counts as hidden while it is "#hidden" and no longer once it is
// "Cut".
TEST(BannerDataText, FallsBackToAnyText)
{
    BannerData banner;
    EXPECT_EQ(banner.text("title"), "");
    banner.texts["title"] = "#hidden";
    EXPECT_EQ(banner.text("other"), "#hidden");
    EXPECT_TRUE(banner.isTextHidden("title"));
    banner.texts["title"] = "Cut";
    EXPECT_FALSE(banner.isTextHidden("title"));
}

// `boolean` is what is read with a default of true and `integer` with a default of 42. `logged` is
// part of the expected message, null when nothing may be logged.
struct ParameterCase {
    const char* name;
    const char* element; // empty: the parameter is missing
    bool boolean;
    int32_t integer;
    const char* logged;
};

// As a boolean, "yes" and "true" in any case, "1" and "+" are true, but other numbers are not: 12
// and 100000 read as false. As an integer, text without leading digits gives the default 42, "
// 12abc" gives 12, and numbers outside 0 to 100000 move to the nearer end, even those too long for
// 64 bits.
const ParameterCase kParameterCases[] = {
    {"missing", "", true, 42, nullptr},
    {"yes", "YeS", true, 42, "is no number; 42 is used"},
    {"true", "TRUE", true, 42, "is no number; 42 is used"},
    {"one", "1", true, 1, nullptr},
    {"plus", "+", true, 42, "is no number; 42 is used"},
    {"no", "no", false, 42, "is no number; 42 is used"},
    {"zero", "0", false, 0, nullptr},
    {"false", "false", false, 42, "is no number; 42 is used"},
    {"digits then letters", " 12abc", false, 12, nullptr},
    {"past the count range", "99999999999", false, 100000, "=\"99999999999\" lies outside 0 to 100000; 100000 is used"},
    {"past 64 bits", "99999999999999999999999", false, 100000, "lies outside 0 to 100000; 100000 is used"},
    {"negative", "-3", false, 0, "_per_day=\"-3\" lies outside 0 to 100000; 0 is used"},
    {"at the range's end", "100000", false, 100000, nullptr},
};

TEST_F(ConfigurationTest, GameParametersReadWithTheirDefaults)
{
    const GameParameter parameter = GameParameter::InterstitialsMaxPerDay;
    for (const ParameterCase& c : kParameterCases) {
        SCOPED_TRACE(c.name);
        const std::string name = NX3::Bms::bmsGameParameterName(parameter);
        // An empty table entry leaves the element out altogether, so that row tests a missing
        // parameter and not an empty one.
        const std::string element = *c.element ? "<" + name + ">" + c.element + "</" + name + ">" : "";
        configuration->update("<remotedata>" + element + "</remotedata>");
        // Made after the update, so it records only what the two reads log. Together they may log
        // one message at most.
        RecordingLogObserver log;
        EXPECT_EQ(NX3::Bms::bmsGameParameterBool(*configuration, parameter, true), c.boolean);
        EXPECT_EQ(NX3::Bms::bmsGameParameterInt(*configuration, parameter, 42), c.integer);
        EXPECT_EQ(log.messages.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
    }
    // A value outside the enumeration has an empty name. In the name below "crosspromo" is a
    // single word, so names cannot be derived by splitting the enumerator at its capitals.
    EXPECT_EQ(NX3::Bms::bmsGameParameterName(static_cast<GameParameter>(99)), "");
    EXPECT_EQ(NX3::Bms::bmsGameParameterName(GameParameter::ShowOfflineCrossPromo), "bms_game_parameter_show_offline_crosspromo");
}

} // namespace
