/*
 * Drives a real Mok2MapPickerController in process, over a small asset folder and a delegate that
 * records calls instead of opening maps. Each case starts from the same state: a pack listing
 * a.xml and b.xml, no stored map, and debugging off unless the case turns it on. The debug switch
 * and the preferences outlive a single case, so SetUp and TearDown put back what the next one
 * relies on.
 */
#include "game/devtools/MapPickerElement.h"
#include "game/shell/ZMapLoader.h"
#include "game/app/Mok2MapPickerController.h"
#include "game/shell/FeatureSwitches.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "tests/game/RecordingXmlDelegate.h"
#include "tests/game/TestAssets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class MapPickerControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // c.xml exists as a file but stays out of the pack, so a case can tell the pack's order
        // from that of a shown list.
        assets.write("maps/sortedlist.xml", R"(<groups><group id="1"><map short="a.xml"/><map short="b.xml"/></group></groups>)");
        for (const char* name : {"a.xml", "b.xml", "c.xml"})
            assets.write(std::string("maps/") + name, "<map/>");
        // the map a debugging build stored stays in the data folder the process's tests share
        Preferences::instance->removeKey(ZString::createWithUtf8("MY_LEVEL"), true);
        picker = Mok2MapPickerController::create();
        // Held across the whole case; the release in TearDown balances this retain.
        picker->retain();
        picker->init(nullptr, ZMapLoader::create(ZString::createWithUtf8("mok2"), &delegate), 0);
    }

    void TearDown() override
    {
        // The switch is not part of the picker, so a case that leaves it on would change the mode
        // the following ones start in.
        setDebugEnabledForTesting(false);
        picker->release();
    }

    static ZArray<ZString>* list(const Names& names)
    {
        ZArray<ZString>* array = ZArray<ZString>::create();
        for (const std::string& name : names)
            array->addObject(ZString::createWithStdString(name));
        return array;
    }

    // Reads the rows in display order, so comparing with it checks the order as well as the names.
    Names entries() const
    {
        Names out;
        for (int32_t row = 0; row < picker->getRowCount(); ++row)
            out.push_back(picker->getRow(row)->entry.entryName);
        return out;
    }

    std::string currentMap() const { return picker->getLoader()->getCurrentMapName()->getUtf8String(); }

    // A missing string becomes "(null)", so a case can expect absence and tell it from an empty
    // string.
    static std::string text(ZString* string) { return string ? string->getUtf8String() : "(null)"; }

    static std::string preference(const char* key)
    {
        return text(Preferences::instance->getStringForKey(ZString::createWithUtf8(key), nullptr));
    }

    TestAssets assets{new NX::Application()};
    RecordingXmlDelegate delegate;
    Mok2MapPickerController* picker = nullptr;
};

} // namespace

TEST_F(MapPickerControllerTest, TheListLeavesOutEveryNameOfTheDesignDocument)
{
    for (bool debugging : {false, true}) {
        SCOPED_TRACE(debugging ? "debugging" : "product");
        setDebugEnabledForTesting(debugging);
        // The name is matched from its start: the "_old" variant goes too, while the one with an x
        // in front stays.
        picker->showList(list({"a.xml", "!_MasterGameDesignDocument.xml", "!_MasterGameDesignDocument_old.xml",
                               "b.xml", "x!_MasterGameDesignDocument.xml"}));
        EXPECT_EQ(entries(), (Names{"a.xml", "b.xml", "x!_MasterGameDesignDocument.xml"}));
        EXPECT_EQ(picker->getMapField(), debugging ? "!_qurn_test.xml" : "");
    }
}

TEST_F(MapPickerControllerTest, ReloadingOpensTheSameMapByNameAndRemembersIt)
{
    picker->getLoader()->loadMapNamed(ZString::createWithUtf8("b.xml"));
    // Forgets the first load, so the single call expected below can come only from the reload.
    delegate.calls.clear();
    picker->reloadCurrentMap();
    delegate.expectOneCall("map", "b.xml", true);
    EXPECT_EQ(preference("LAST_LOADED_MAP"), "b.xml");
    EXPECT_EQ(text(Mok2MapPickerController::getCurrentMapName(picker)), "b.xml");
}

TEST_F(MapPickerControllerTest, OnlyADebuggingBuildRemembersItsOwnMap)
{
    Mok2MapPickerController::storeCurrentMapName(picker, ZString::createWithUtf8("c.xml"));
    EXPECT_EQ(text(Mok2MapPickerController::getStoredMapName()), "(null)");
    EXPECT_EQ(preference("MY_LEVEL"), "(null)");
    setDebugEnabledForTesting(true);
    // The test map is the default when nothing is stored, which also shows that the store made
    // with debugging off left nothing behind.
    EXPECT_EQ(text(Mok2MapPickerController::getStoredMapName()), "!_qurn_test.xml");
    Mok2MapPickerController::storeCurrentMapName(picker, ZString::createWithUtf8("c.xml"));
    EXPECT_EQ(text(Mok2MapPickerController::getStoredMapName()), "c.xml");
}

TEST_F(MapPickerControllerTest, TheNextMapStopsAtTheLastOneInBothModes)
{
    picker->getLoader()->loadMap(1, 0);
    picker->loadNextMap();
    EXPECT_EQ(currentMap(), "b.xml");
    picker->loadNextMap();
    EXPECT_EQ(currentMap(), "b.xml") << "the pack's last level stays";

    setDebugEnabledForTesting(true);
    // With debugging on, the next map follows the shown list: a.xml leads to c.xml, although the
    // pack has b.xml after it.
    picker->showList(list({"a.xml", "c.xml"}));
    picker->selectMap(ZString::createWithUtf8("a.xml"));
    picker->loadNextMap();
    EXPECT_EQ(currentMap(), "c.xml");
    picker->loadNextMap();
    EXPECT_EQ(currentMap(), "c.xml");
}

TEST_F(MapPickerControllerTest, ARowWithoutAnEntryGivesTheTestMap)
{
    picker->showList(list({"a.xml", "b.xml"}));
    struct Row {
        int32_t row;
        const char* name;
    };
    // With two entries, row 2 is just past the end and row -1 before the start; both fall back to
    // the test map.
    for (const Row& row : {Row{0, "a.xml"}, Row{1, "b.xml"}, Row{2, "!_qurn_test.xml"}, Row{-1, "!_qurn_test.xml"}}) {
        SCOPED_TRACE(row.row);
        EXPECT_EQ(text(Mok2MapPickerController::getEntryName(picker, 7, row.row)), row.name);
    }
}
