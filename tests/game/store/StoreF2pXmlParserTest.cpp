/*
 * Gives the catalogue parser written, damaged and bundled files and checks what it keeps. The
 * parser reads while it is constructed, taking the cached download if its signature and XML hold
 * and the bundled file if not, so each test puts its files in place before making one. Single
 * entries with amounts out of range, and single texts that are too long, are left out with a
 * warning while the rest stays usable.
 */
#include "game/store/StoreF2pXmlParser.h"

#include "SignedFile.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNative.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/TestAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Other levels and tags are left out, so unrelated lines logged during the same read can't fail a
// test.
std::vector<std::string> warnings(const RecordingLogObserver& log)
{
    std::vector<std::string> lines;
    for (const auto& line : log.messages) {
        if (line.level == NX3::LogLevel::Warning && line.tag == "Store")
            lines.push_back(line.message);
    }
    return lines;
}

// The key comes from the parser itself, so a file signed with it passes the parser's own check.
std::string catalogueKey()
{
    StoreF2pXmlParser parser;
    return parser.generatePassword()->getUtf8String();
}

// A parser over a bundle and a caches folder the test writes.
class StoreF2pXmlParserTest : public testing::Test {
protected:
    void writeCached(const std::string& bytes)
    {
        const std::string path = ZNative::getCachesPath(ZString::createWithUtf8("store.xml"))->getUtf8String();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // An empty file counts as no download. A valid catalogue left here would win over the bundle
    // in the next parser that looks in this folder.
    void TearDown() override { writeCached(""); }

    TestAssets assets{new NX::Application()};
};

// The entries are chosen to meet the rules checked below: a language, a text name and a category
// type that repeat, a percent with and without its sign, a best_value that is not true, and hints
// listed after bombs.
const char* const kSmallCatalogue = R"(<c>
  <strings>
    <text name="COINS"><en>Coins</en><de>Münzen</de><en>ignored twice</en></text>
    <text name="COINS"><en>second entry ignored</en></text>
  </strings>
  <enableableSales><s id="2" uniqueId="9" count="7" percent="30"/></enableableSales>
  <sales><s uniqueId="3" cost="10" percent="30%" timestampStart="5" timestampFinish="9"/></sales>
  <category type="1" name="COINS"><p action="ignored"/></category>
  <category type="0" name="COINS" icon="46"><p action="coins1" count="100" best_value="true"/><p action="coins2" best_value="yes"/></category>
  <category type="0"><p action="second coins category"/></category>
  <category type="2"><sub subtype="3"><p action="bombs5" count="5" cost="150"/></sub></category>
  <category type="3"><p action="hints3" count="3" cost="90"/></category>
  <category type="6"><p action="sponsor"/></category>
  <special_offers><o/><o debug="true"/><o debug="false"/></special_offers>
</c>)";

TEST_F(StoreF2pXmlParserTest, ReadsEachSectionByItsRules)
{
    assets.write("store.xml", signedFile(catalogueKey(), kSmallCatalogue));
    StoreF2pXmlParser parser;
    ASSERT_EQ(2u, parser.getCoinsProducts().size()) << "only the first category of a type";
    EXPECT_EQ("coins1", parser.getCoinsProducts()[0]->getAction());
    EXPECT_TRUE(parser.getCoinsProducts()[0]->isBestValue());
    EXPECT_FALSE(parser.getCoinsProducts()[1]->isBestValue()) << "only the text true";
    EXPECT_EQ(-1, parser.getCoinsProducts()[1]->getCount());
    EXPECT_EQ("Coins", parser.getCategories()[0]->getName());
    EXPECT_EQ((StoreTexts{{"en", "Coins"}, {"de", "Münzen"}}), parser.getStrings().at("COINS"));
    // Types 1 and 6 stand in the file but get no category here, and 5 is absent. All three slots
    // are null, so a caller has to check a slot before using it.
    for (int32_t slot : {1, 5, 6})
        EXPECT_EQ(nullptr, parser.getCategories()[static_cast<size_t>(slot)]) << slot;
    ASSERT_EQ(2u, parser.getPowerupProducts().size());
    EXPECT_EQ("hints3", parser.getPowerupProducts()[0]->getAction()) << "hints packs come first";
    EXPECT_EQ("bombs5", parser.getPowerupProducts()[1]->getAction());
    EXPECT_EQ(3, parser.getPowerupSubcategories()[0]->subtype);
    ASSERT_EQ(1u, parser.getEnableableSales().size());
    // A 30 without the sign reads as -1, the same as no percent, while 30% in the regular sale
    // gives 30.
    EXPECT_EQ(-1, parser.getEnableableSales()[0]->getPercent()) << "no percent sign";
    EXPECT_EQ(2, parser.getEnableableSales()[0]->getId());
    ASSERT_EQ(1u, parser.getRegularSales().size());
    EXPECT_EQ(30, parser.getRegularSales()[0]->getPercent());
    EXPECT_EQ(9, parser.getRegularSales()[0]->getFinish());
    EXPECT_EQ(2u, parser.getSpecialOffers().size()) << "the debug entry is dropped";
}

TEST_F(StoreF2pXmlParserTest, ADamagedDownloadFallsBackToTheBundle)
{
    assets.write("store.xml", signedFile(catalogueKey(), kSmallCatalogue));
    struct Case {
        const char* name;
        std::string cached;
        size_t coins;
    };
    // The sources differ in size, so the number of packs tells which was read: one in the cached
    // file, two in the bundle. The third row is signed with the right key, so there only the XML
    // parsing can fail.
    const Case cases[] = {
        {"a good download wins", signedFile(catalogueKey(), "<c><category type=\"0\"><p/></category></c>"), 1},
        {"a bad digest", signedFile("another key", "<c><category type=\"0\"><p/></category></c>"), 2},
        {"not XML", signedFile(catalogueKey(), "<c"), 2},
        {"no download", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeCached(c.cached);
        StoreF2pXmlParser parser;
        EXPECT_EQ(c.coins, parser.getCoinsProducts().size());
    }
    // The last case left the cache empty, so with the bundle damaged too there is no source left.
    // The parser then comes out empty, with null categories.
    assets.write("store.xml", "damaged");
    StoreF2pXmlParser empty;
    EXPECT_TRUE(empty.getCoinsProducts().empty());
    EXPECT_TRUE(empty.getStrings().empty());
    EXPECT_EQ(nullptr, empty.getCategories()[0]);
}

TEST_F(StoreF2pXmlParserTest, AmountsOutOfRangeAndOverlongTextsAreLeftOutWithALine)
{
    struct Case {
        const char* name;
        std::string entry; // a hints pack, first of two
        const char* line;  // null: the entry is kept
    };
    // The limits themselves are accepted, and -1 passes as the value for no amount. An entry
    // outside them is dropped whole, whichever amount is at fault, and the hints3 pack after it
    // has to survive: 1 pack of 2.
    const Case cases[] = {
        {"amounts at the limits", R"(<p action="edge" count="1000000" cost="0" percent="100%"/>)", nullptr},
        {"no cost stands for none", R"(<p action="edge" count="-1"/>)", nullptr},
        {"a negative cost", R"(<p action="cheap" count="3" cost="-1000000"/>)",
         "Store catalogue entry cheap has cost -1000000, outside -1 to 1000000; left out"},
        {"a count past the limit", R"(<p action="many" count="2147483647" cost="90"/>)",
         "Store catalogue entry many has count 2147483647, outside -1 to 1000000; left out"},
        {"a percent past 100", R"(<p action="deep" count="3" cost="90" percent="250%"/>)",
         "Store catalogue entry deep has percent 250, outside 0 to 100; left out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        assets.write("store.xml", signedFile(catalogueKey(), "<c><category type=\"3\">" + c.entry
                                                                 + "<p action=\"hints3\" count=\"3\" cost=\"90\"/></category></c>"));
        // Made before the parser, which logs its warnings during construction.
        RecordingLogObserver log;
        StoreF2pXmlParser parser;
        ASSERT_EQ(c.line ? 1u : 2u, parser.getPowerupProducts().size());
        EXPECT_EQ("hints3", parser.getPowerupProducts().back()->getAction());
        if (c.line) {
            EXPECT_EQ(std::vector<std::string> {c.line}, warnings(log));
        } else {
            EXPECT_TRUE(warnings(log).empty());
        }
    }

    // A text of 4096 bytes is kept and one of 4097 is not. The long one leaves an empty string
    // under its language, so the entry still lists both en and de.
    const std::string longest(4096, 'T');
    assets.write("store.xml", signedFile(catalogueKey(), "<c><strings><text name=\"TITLE\"><en>" + longest + "</en><de>" + longest
                                                             + "x</de></text></strings></c>"));
    RecordingLogObserver log;
    StoreF2pXmlParser parser;
    EXPECT_EQ((StoreTexts{{"en", longest}, {"de", ""}}), parser.getStrings().at("TITLE"));
    EXPECT_EQ(std::vector<std::string> {"Store catalogue text TITLE (de) is 4097 bytes, more than 4096; left out"}, warnings(log));
}

// The counts describe the catalogue in the bundle and have to change along with it. Exactly one
// coins pack is marked as best value, and each text comes in 10 languages.
TEST(StoreF2pSampleCatalogue, TheBundledCatalogueIsSignedAndComplete)
{
    TestAssets bundle{new NX::Application(), NX_BUNDLE_DIR};
    StoreF2pXmlParser parser;
    const auto& coins = parser.getCoinsProducts();
    ASSERT_EQ(6u, coins.size());
    EXPECT_EQ(1, std::count_if(coins.begin(), coins.end(), [](const auto& p) { return p->isBestValue(); }));
    ASSERT_EQ(9u, parser.getPowerupProducts().size());
    EXPECT_EQ(3, parser.getPowerupProducts()[0]->getCount());
    EXPECT_EQ(90, parser.getPowerupProducts()[0]->getCost());
    EXPECT_EQ(23u, parser.getCustomizationProducts().size());
    EXPECT_EQ(4u, parser.getEnableableSales().size());
    EXPECT_EQ(1u, parser.getRegularSales().size());
    EXPECT_EQ(1u, parser.getSpecialOffers().size());
    const StoreTexts& special = parser.getStrings().at("STORE_CATEGORY_SPECIAL_OFFERS");
    EXPECT_EQ(10u, special.size());
    for (const auto& [name, texts] : parser.getStrings())
        EXPECT_EQ(10u, texts.size()) << name;
}

} // namespace
