/*
 * Drives a map picker by its button ids against bundle files and a test HTTP server, then compares
 * the rows, labels, map field and delegate calls that follow. The fixture fills both sources
 * before it makes the picker, which starts on the bundle; useServer moves it to the server. Ids
 * from 0 up are rows, and the named constants are the tool buttons. A folder opened by its row is
 * listed by the next update call, so a test must run a frame before it reads the new rows.
 */
#include "game/devtools/ZMapPickerView.h"

#include "game/devtools/MapPickerElement.h"
#include "game/devtools/ZNetMapLoader.h"
#include "game/shell/ZFileMapLoader.h"
#include "game/shell/ZMapLoader.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/EditableText.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "tests/game/RecordingXmlDelegate.h"
#include "tests/game/TestAssets.h"
#include "tests/game/scene/EditorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using PickerNames = std::vector<std::string>;

std::string pickerPreference(const char* key)
{
    // The default is null, so a key with nothing stored shows up as "(none)" in a comparison and
    // no null pointer is read.
    ZString* value = Preferences::instance->getStringForKey(ZString::createWithUtf8(key), nullptr);
    return value ? value->getUtf8String() : "(none)";
}

/// Keeps, with each map it hears of, what the last loaded map was at that moment.
class LastMapRecordingDelegate : public RecordingXmlDelegate {
public:
    void xmlLoaded(XMLNode* root, ZString* source, bool success) override
    {
        // Read before the call is passed on, so the value is what a listener would find at that
        // moment. Entry i here belongs to recorded call i.
        storedWhenHeard.push_back(pickerPreference("LAST_LOADED_MAP"));
        RecordingXmlDelegate::xmlLoaded(root, source, success);
    }
    std::vector<std::string> storedWhenHeard;
};

// A picker over the bundle's maps or the editor fixture's sample folders.
class ZMapPickerViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        serveSampleEditorFolders(editor.server);
        // The doubled slash is part of the route: the map field holds "/a.xml", slash included,
        // and that follows "maps/" in the request.
        for (const char* name : {"a.xml", "b.xml"})
            editor.server.route(std::string("/editor/mok2/maps//") + name, {TestHttpServer::response(200, "<map/>")});
        assets.write("maps/allmaps.xml", R"(<maps><map short="first.xml"/><map short="second.xml"/></maps>)");
        assets.write("maps/sortedlist.xml", R"(<groups><group id="100"><map short="shapes.xml"/></group></groups>)");
        for (const char* name : {"first.xml", "second.xml", "shapes.xml"})
            assets.write(std::string("maps/") + name, "<map/>");
        picker = new ZMapPickerView();
        picker->init(nullptr, ZMapLoader::create(ZString::createWithUtf8("mok2"), &delegate), 0);
    }
    // The picker goes while the delegate and the server it uses are still alive, as the fixture's
    // members are destroyed after TearDown.
    void TearDown() override { picker->release(); }

    void useServer() { picker->getLoader()->setLocation(ZNetMapLoader::create()); }

    PickerNames rowTitles() const
    {
        // The slash after a folder's name lets one comparison check names, order and kind
        // together.
        PickerNames titles;
        for (int32_t i = 0; i < picker->getRowCount(); ++i) {
            const MapListingEntry& entry = picker->getRow(i)->entry;
            titles.push_back(entry.isFolder() ? entry.entryName + "/" : entry.entryName);
        }
        return titles;
    }

    /// Every row's id is its position, and the list box is exactly as tall as its rows.
    void expectRowsInPlace() const
    {
        // The sum of the rows above is the y expected for row i, and after the last row it is the
        // height expected for the box. With no rows the box must be 0 high.
        float height = 0.0f;
        for (int32_t i = 0; i < picker->getRowCount(); ++i) {
            EXPECT_EQ(picker->getRow(i)->buttonId, i);
            EXPECT_EQ(picker->getRow(i)->y, height) << "row " << i << " stacked from the top";
            height += picker->getRow(i)->height;
        }
        EXPECT_EQ(picker->getListBox()->height, height);
    }

    size_t listingRequests() const
    {
        // Copied into one vector first, because begin and end must come from the same container.
        // rfind from position 0 matches at the start alone, so map downloads are not counted.
        const std::vector<std::string> requests = editor.server.requests();
        return static_cast<size_t>(std::count_if(requests.begin(), requests.end(), [](const std::string& request) {
            return request.rfind("GET /editor/filelist.php", 0) == 0;
        }));
    }

    static ZArray<ZString>* names(const PickerNames& list)
    {
        ZArray<ZString>* array = ZArray<ZString>::create();
        for (const std::string& name : list)
            array->addObject(ZString::createWithStdString(name));
        return array;
    }

    EditorFixture editor;
    TestAssets assets{new NX::Application()};
    LastMapRecordingDelegate delegate;
    ZMapPickerView* picker = nullptr;
};

} // namespace

TEST_F(ZMapPickerViewTest, AServerFolderListsItsFoldersFirstThenItsFilesByName)
{
    useServer();
    picker->listRemoteDirectory();
    EXPECT_EQ(rowTitles(), (PickerNames{"a/", "c/", "a.xml", "b.xml"}));
    EXPECT_EQ(picker->getLocationLabel(), "remote: /");
    expectRowsInPlace();
    // Two folders and a.xml come first, so b.xml is row 3. Its fullName has the "maps/" prefix
    // that the row's title lacks.
    const MapListingEntry& b = picker->getRow(3)->entry;
    EXPECT_EQ(b.fullName, "maps/b.xml");
    EXPECT_EQ(b.type, "file");
    EXPECT_EQ(b.modificationTime, 1700000300);
    struct Look {
        int32_t row = 0;
        RGBAColor up;
    };
    // folders green, files light green; pressed rows yellow
    for (const Look& look : {Look{0, {0.1f, 1.0f, 0.1f, 1.0f}}, Look{2, {0.9f, 1.0f, 0.9f, 1.0f}}}) {
        SCOPED_TRACE(look.row);
        // Child 0 is the look at rest, child 1 the pressed one. Green is full in both resting
        // colours, so red and blue are compared: 0.1 for a folder, 0.9 for a file.
        const auto* up = static_cast<RectangleElement*>(picker->getRow(look.row)->getChild(0));
        const auto* down = static_cast<RectangleElement*>(picker->getRow(look.row)->getChild(1));
        EXPECT_EQ(up->rectColor.r, look.up.r);
        EXPECT_EQ(up->rectColor.b, look.up.b);
        EXPECT_EQ(down->rectColor.b, 0.0f);
    }
}

TEST_F(ZMapPickerViewTest, SortingByTimeKeepsFoldersFirstAndPutsTheNewestFileFirst)
{
    useServer();
    picker->listRemoteDirectory();
    picker->onButtonPressed(ZMapPickerView::SORT);
    EXPECT_TRUE(picker->isSortedByTime());
    // Folders are sorted by time among themselves too, which turns a and c round, but they stay
    // above the files.
    EXPECT_EQ(rowTitles(), (PickerNames{"c/", "a/", "b.xml", "a.xml"}));
    expectRowsInPlace();
    picker->onButtonPressed(ZMapPickerView::SORT);
    EXPECT_EQ(rowTitles(), (PickerNames{"a/", "c/", "a.xml", "b.xml"}));
    expectRowsInPlace();
}

// The times are 3 for a.xml, 2 for U+0100 and 1 for z.xml, so newest first gives a, U+0100, z. By
// name the first bytes decide: 0x61, 0x7A, 0xC4. As the two orders differ, the last check proves
// that the second press sorts again.
TEST_F(ZMapPickerViewTest, SortingBackByNameGivesTheListingsOwnOrder)
{
    // "\xC4\x80" is U+0100: narrowed to one byte it would come before "a", as UTF-8 it comes after "z"
    const std::string listing = editorListingXml("/", {{"\xC4\x80.xml", "file", 2}, {"z.xml", "file", 1},
                                                       {"a.xml", "file", 3}});
    picker->showDirectory(ZData::createWithBytes(listing.data(), static_cast<int32_t>(listing.size())));
    const PickerNames listed = rowTitles();
    EXPECT_EQ(listed, (PickerNames{"a.xml", "z.xml", "\xC4\x80.xml"}));
    picker->onButtonPressed(ZMapPickerView::SORT);
    EXPECT_EQ(rowTitles(), (PickerNames{"a.xml", "\xC4\x80.xml", "z.xml"}));
    picker->onButtonPressed(ZMapPickerView::SORT);
    EXPECT_EQ(rowTitles(), listed);
}

// A press on a folder row changes the directory at once but leaves the rows until update. UP lists
// within the press itself, which is why the loop below calls no update.
TEST_F(ZMapPickerViewTest, FoldersOpenOnTheNextFrameAndUpListsTheParent)
{
    useServer();
    picker->listRemoteDirectory();
    picker->onButtonPressed(0);
    EXPECT_EQ(picker->getDirectory(), "/a/");
    EXPECT_EQ(rowTitles(), (PickerNames{"a/", "c/", "a.xml", "b.xml"})) << "listed by the next frame, not the press";
    picker->update(0.0f);
    EXPECT_EQ(rowTitles(), (PickerNames{"deep/", "x.xml"}));
    EXPECT_EQ(picker->getLocationLabel(), "remote: /a/");
    picker->onButtonPressed(0);
    picker->update(0.0f);
    EXPECT_EQ(picker->getDirectory(), "/a/deep/");
    EXPECT_EQ(rowTitles(), (PickerNames{"y.xml"}));
    picker->onButtonPressed(0);
    EXPECT_EQ(picker->getMapField(), "/a/deep/y.xml") << "a file row shows its path";

    const struct {
        const char* directory = nullptr;
        PickerNames rows;
    } ups[] = {{"/a/", {"deep/", "x.xml"}}, {"/", {"a/", "c/", "a.xml", "b.xml"}}};
    for (const auto& up : ups) {
        SCOPED_TRACE(up.directory);
        picker->onButtonPressed(ZMapPickerView::UP);
        EXPECT_EQ(picker->getDirectory(), up.directory);
        EXPECT_EQ(rowTitles(), up.rows);
    }
    // Earlier listings have already sent requests, so the count is compared with its value just
    // before the press.
    const size_t asked = listingRequests();
    picker->onButtonPressed(ZMapPickerView::UP);
    EXPECT_EQ(picker->getDirectory(), "/");
    EXPECT_EQ(listingRequests(), asked) << "nothing above the top";
}

TEST_F(ZMapPickerViewTest, TheSourceSwitchesWithoutListingAndRefreshListsTheSourceInUse)
{
    picker->onButtonPressed(ZMapPickerView::REFRESH);
    EXPECT_EQ(rowTitles(), (PickerNames{"first.xml", "second.xml"})) << "the bundle's list of every map";
    EXPECT_EQ(picker->getLocationLabel(), "local");
    picker->onButtonPressed(1);
    EXPECT_EQ(picker->getMapField(), "second.xml") << "a bundle row shows its bare name";
    picker->onButtonPressed(ZMapPickerView::UP);
    EXPECT_EQ(listingRequests(), 0u) << "up belongs to the server";

    // SOURCE changes the loader's location and the label but asks for no listing, so bundle names
    // stand under "net" until REFRESH.
    picker->onButtonPressed(ZMapPickerView::SOURCE);
    EXPECT_EQ(picker->getLocationLabel(), "net");
    EXPECT_NE(dynamic_cast<ZNetMapLoader*>(picker->getLoader()->getLocation()), nullptr);
    EXPECT_EQ(rowTitles(), (PickerNames{"first.xml", "second.xml"})) << "the list stays";
    EXPECT_EQ(listingRequests(), 0u);
    picker->onButtonPressed(ZMapPickerView::REFRESH);
    EXPECT_EQ(rowTitles(), (PickerNames{"a/", "c/", "a.xml", "b.xml"}));

    picker->onButtonPressed(ZMapPickerView::SOURCE);
    EXPECT_EQ(picker->getLocationLabel(), "local");
    EXPECT_NE(dynamic_cast<ZFileMapLoader*>(picker->getLoader()->getLocation()), nullptr);
    // shapes.xml is in sortedlist.xml and not in allmaps.xml, so this row shows that the group was
    // read.
    picker->onButtonPressed(ZMapPickerView::SPECIAL_GROUP);
    EXPECT_EQ(rowTitles(), (PickerNames{"shapes.xml"}));
}

TEST_F(ZMapPickerViewTest, LoadingRemembersTheMapBeforeTheLevelHearsOfIt)
{
    // The placeholder is no map, so LOAD stops before the delegate and the loader stays unpicked.
    // Once a row is chosen, the preference is read inside the delegate's call; a name stored after
    // that call would not be seen there.
    picker->onButtonPressed(ZMapPickerView::LOAD);
    EXPECT_TRUE(delegate.calls.empty()) << "nothing while the field shows " << ZMapPickerView::kPlaceholder;
    EXPECT_FALSE(picker->getLoader()->isPicked());

    picker->showList(names({"first.xml", "second.xml"}));
    picker->onButtonPressed(0);
    picker->onButtonPressed(ZMapPickerView::LOAD);
    delegate.expectOneCall("map", "first.xml", true);
    EXPECT_EQ(delegate.storedWhenHeard, (std::vector<std::string>{"first.xml"}));
    EXPECT_TRUE(picker->getLoader()->isPicked());
}

TEST_F(ZMapPickerViewTest, TheNextMapIsTheNextFileRowAndNothingAfterTheLast)
{
    useServer();
    picker->listRemoteDirectory();
    // Row 2 is a.xml, the first file after two folders. LOAD makes call 0 and loadNextMap call 1.
    picker->onButtonPressed(2);
    picker->onButtonPressed(ZMapPickerView::LOAD);
    picker->loadNextMap();
    ASSERT_EQ(delegate.calls.size(), 2u);
    EXPECT_EQ(delegate.calls[1].source, "/b.xml");
    EXPECT_TRUE(delegate.calls[1].success);
    EXPECT_EQ(pickerPreference("LAST_LOADED_MAP"), "/b.xml");
    picker->loadNextMap();
    EXPECT_EQ(delegate.calls.size(), 2u) << "b.xml is the last file row";
    EXPECT_EQ(picker->getMapField(), "/b.xml");

    // The current map has no row in the new list, so there is no position to go on from.
    picker->showList(names({"other.xml"}));
    picker->loadNextMap();
    EXPECT_EQ(delegate.calls.size(), 2u) << "the current map is not listed";
}

TEST_F(ZMapPickerViewTest, TheLastMapButtonScrollsToTheRememberedRow)
{
    PickerNames many;
    for (int i = 0; i < 40; ++i)
        many.push_back("map" + std::to_string(i) + ".xml");
    picker->showList(names(many));
    picker->onButtonPressed(ZMapPickerView::LAST_MAP);
    EXPECT_EQ(picker->getMapField(), "none") << "the loader's map while nothing is remembered";
    EXPECT_EQ(picker->getScroller()->getScrollPosition().y, 0.0f);

    // setStringForKey takes the value first and the key second. The row is found by file name:
    // "pack\map12.xml" ends in map12.xml and matches row 12, while the field shows the stored text
    // whole.
    Preferences::instance->setStringForKey(ZString::createWithUtf8("pack\\map12.xml"),
                                           ZString::createWithUtf8("LAST_LOADED_MAP"), false);
    picker->onButtonPressed(ZMapPickerView::LAST_MAP);
    EXPECT_EQ(picker->getMapField(), "pack\\map12.xml");
    EXPECT_EQ(picker->getScroller()->getScrollPosition().y, picker->getRow(12)->y);

    Preferences::instance->setStringForKey(ZString::createWithUtf8("map39.xml"),
                                           ZString::createWithUtf8("LAST_LOADED_MAP"), false);
    picker->onButtonPressed(ZMapPickerView::LAST_MAP);
    EXPECT_EQ(picker->getScroller()->getScrollPosition().y, picker->getScroller()->getMaxScroll().y)
        << "no further than the end of the list";
}

TEST_F(ZMapPickerViewTest, BrokenListingsLeaveTheListEmpty)
{
    struct Case {
        const char* name = nullptr;
        const char* bytes = nullptr;
        PickerNames rows;
    };
    // Each case must replace the rows left before it, and the row from showList makes the first
    // case prove this too. A folder element gives no row. A file without attributes still gets one
    // with an empty name, and an unreadable time does not drop its row.
    const Case cases[] = {
        {"not XML", "<files><file short=", {}},
        {"no file entries", "<files><folder short=\"a\" type=\"dir\"/></files>", {}},
        {"missing attributes", "<files><file/><file short=\"z.xml\" type=\"file\" mtime=\"soon\"/></files>", {"", "z.xml"}},
    };
    picker->showList(names({"first.xml"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.bytes;
        picker->showDirectory(ZData::createWithBytes(bytes.data(), static_cast<int32_t>(bytes.size())));
        EXPECT_EQ(rowTitles(), c.rows);
        expectRowsInPlace();
    }
    picker->showDirectory(nullptr);
    EXPECT_EQ(picker->getRowCount(), 0);
    EXPECT_EQ(picker->getListBox()->height, 0.0f);
}

TEST_F(ZMapPickerViewTest, TheMapFieldTakesTypedText)
{
    // Typed input goes to the focused field, as the two static calls name none. Backspace drops
    // the placeholder's last character, so the text no longer equals the placeholder and LOAD goes
    // ahead, reporting a failed load with an empty root name.
    picker->getMapFieldText()->setFocused(true);
    EditableText::receiveBackspace();
    EditableText::receiveText("]x");
    EXPECT_EQ(picker->getMapField(), "<selected map]x");
    picker->onButtonPressed(ZMapPickerView::LOAD);
    delegate.expectOneCall("", "<selected map]x", false);
    EXPECT_FALSE(picker->getMapFieldText()->isFocused()) << "leaving the picker ends the typing";
}

TEST(ZMapPickerViewNames, FileNameIsTheTextAfterTheLastSeparatorOfEitherKind)
{
    struct Case {
        const char* path;
        const char* name = nullptr;
    };
    // Mixed paths show why both kinds must be searched together: "a\b/c\d.xml" cut at its slash
    // would give "c\d.xml", but the last separator is the backslash before d.xml.
    const Case cases[] = {
        {"level.xml", "level.xml"},
        {"/a/b.xml", "b.xml"},
        {"a\\b/c\\d.xml", "d.xml"},
        {"a/b\\c.xml", "c.xml"},
        {"folder/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ZMapPickerView::fileNameOf(c.path), c.name);
    }
}
