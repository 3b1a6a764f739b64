/*
 * Checks how ZMapLoader answers questions about groups and maps and how it loads a map by position
 * or by name, first from bundle files and then from a test server over TLS. The fixture writes two
 * lists and a few maps; the loader reads them and reports each load to a recording delegate. The
 * loader remembers its position, so loadNextMap and reloadMap build on an earlier loadMap.
 * ZNetMapLoader, handed over with setLocation, changes where the data comes from while the calls
 * on the loader stay the same.
 */
#include "game/shell/ZMapLoader.h"

#include "game/devtools/ZNetMapLoader.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "tests/game/RecordingXmlDelegate.h"
#include "tests/game/TestAssets.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each group stands for a rule: desktop="1" drops a map while "0" or no attribute keeps it, a
// second group with id 1 is hidden by the first, and one group has no id at all.
const char* const kSortedList = R"(<groups>
  <group id="1"><map short="a.xml"/><map short="b.xml" desktop="0"/><map short="c.xml" desktop="1"/></group>
  <group id="2"><map short="d.xml" desktop="1"/></group>
  <group id="1"><map short="shadowed.xml"/></group>
  <group id="100"><map short="shapes.xml"/></group>
  <group><map short="loose.xml"/></group>
</groups>)";

class MapListsTest : public testing::Test {
protected:
    void SetUp() override
    {
        assets.write("maps/sortedlist.xml", kSortedList);
        // The entry in the middle has no name and has to be missing from the full list.
        assets.write("maps/allmaps.xml", "<maps><map short=\"a.xml\"/><map/><map short=\"b.xml\"/></maps>");
        // Files exist for the first group's maps; the other names are just listed and are not
        // opened by the tests.
        for (const char* name : {"a.xml", "b.xml", "c.xml"})
            assets.write(std::string("maps/") + name, "<map/>");
    }

    ZMapLoader* newLoader() { return ZMapLoader::create(ZString::createWithUtf8("mok2"), &delegate); }

    static std::vector<std::string> names(ZArray<ZString>* list)
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < list->count(); ++i)
            out.push_back(list->objectAtIndex(i)->getUtf8String());
        return out;
    }

    TestAssets assets{new NX::Application()};
    RecordingXmlDelegate delegate;
};

} // namespace

// The group count goes by elements, not by distinct ids: 1, 2, the repeated 1 and the group
// without an id make 4, and the one with id 100 is left out.
TEST_F(MapListsTest, GroupsSkipDesktopMapsAndTheShadowedDuplicate)
{
    ZMapLoader* loader = newLoader();
    struct Case {
        const char* name = nullptr;
        int32_t group = 0;
        std::vector<std::string> maps;
    };
    const Case cases[] = {
        {"first group of id 1", 1, {"a.xml", "b.xml"}},
        {"every map desktop", 2, {}},
        {"the test group", 100, {"shapes.xml"}},
        {"a group without id reads as 0", 0, {"loose.xml"}},
        {"no such group", 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names(loader->getMapsOfGroup(c.group)), c.maps);
        // The count is taken after desktop maps are dropped, so group 1 has 2 maps although it
        // lists 3.
        EXPECT_EQ(loader->getMapCount(c.group), static_cast<int32_t>(c.maps.size()));
    }
    // "100" does not count; the group without id does
    EXPECT_EQ(loader->getGroupCount(), 4);
    EXPECT_EQ(names(loader->getAllMaps()), (std::vector<std::string>{"a.xml", "b.xml"}));
    // Index 5 lies past the two maps of the group and gives null, not a neighbouring name.
    EXPECT_EQ(loader->getMapName(1, 5), nullptr);
}

TEST_F(MapListsTest, LoadingByPositionStopsAtTheLastMap)
{
    ZMapLoader* loader = newLoader();
    loader->loadMap(1, 0);
    // The delegate has been called by the time loadMap returns, so there is nothing to wait for.
    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_EQ(delegate.calls[0].source, "a.xml");
    EXPECT_TRUE(delegate.calls[0].success);
    loader->loadNextMap();
    ASSERT_EQ(delegate.calls.size(), 2u);
    EXPECT_EQ(delegate.calls[1].source, "b.xml");
    // b is the last map of group 1
    loader->loadNextMap();
    EXPECT_EQ(delegate.calls.size(), 2u);
    // The step refused at the end must not have moved the position: reloading gives b.xml again.
    loader->reloadMap();
    ASSERT_EQ(delegate.calls.size(), 3u);
    EXPECT_EQ(delegate.calls[2].source, "b.xml");
    // an index outside the group: no name, a failure
    loader->loadMap(1, 9);
    ASSERT_EQ(delegate.calls.size(), 4u);
    EXPECT_FALSE(delegate.calls[3].success);
    // The failure still reaches the delegate as a call, with an empty root name.
    EXPECT_EQ(delegate.calls[3].rootName, "");
}

TEST_F(MapListsTest, BundleReadsRefuseAbsoluteAndClimbingNames)
{
    // A real file one level above the maps folder, so a refusal cannot be explained by a missing
    // file. Both climbing names below lead to it.
    assets.write("secret.xml", "<map/>");
    ZMapLoader* loader = newLoader();
    for (const char* name : {"/etc/hostname", "../secret.xml", "a/../../secret.xml"}) {
        SCOPED_TRACE(name);
        delegate.calls.clear();
        loader->loadMapNamed(ZString::createWithUtf8(name));
        ASSERT_EQ(delegate.calls.size(), 1u);
        EXPECT_FALSE(delegate.calls[0].success);
    }
}

TEST_F(MapListsTest, MissingListsGiveEmptyAnswers)
{
    // The lists are removed before the loader is created, so it has no chance to read them first.
    assets.remove("maps/sortedlist.xml");
    assets.remove("maps/allmaps.xml");
    ZMapLoader* loader = newLoader();
    EXPECT_EQ(loader->getGroupCount(), 0);
    EXPECT_EQ(loader->getMapCount(1), 0);
    // The list is empty rather than null, so callers can count it without a check.
    EXPECT_EQ(loader->getAllMaps()->count(), 0);
}

TEST(ZNetMapLoader, NamesAreEncodedPartByPartAndMayNotClimb)
{
    struct Case {
        const char* name = nullptr;
        const char* input;
        const char* encoded;
    };
    // A slash stays as the separator and the parts between are percent-encoded, a space becoming
    // %20. Two dots are refused when they form a whole part, so "a..b.xml" passes unchanged. A
    // refused name gives an empty string.
    const Case cases[] = {
        {"plain", "level_1.xml", "level_1.xml"},
        {"folders kept", "pack2/level 3.xml", "pack2/level%203.xml"},
        {"query and fragment", "a?b=c#d", "a%3Fb%3Dc%23d"},
        {"climbing", "../secret.xml", ""},
        {"climbing inside", "pack/../../x", ""},
        {"dots in a name", "a..b.xml", "a..b.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZNetMapLoader::encodeMapName(c.input), c.encoded);
    }
}

TEST(ZNetMapLoader, FetchesFromTheEditorServer)
{
    // over TLS, trusting only the test authority, as a developer's editor server is reached
    TestHttpServer server(true);
    NX3::Host::setTrustedAuthorityFile(TestHttpServer::certificateAuthorityFile());
    // The route holds the encoded name, so asking for "level 1.xml" is answered only if the loader
    // encodes the space.
    server.route("/editor/mok2/maps/level%201.xml", {TestHttpServer::response(200, "<map><candy/></map>")});
    // On the server the group list comes from the images folder under another name than in the
    // bundle.
    server.route("/editor/mok2/images/SortedList.xml",
                 {TestHttpServer::response(200, "<groups><group id=\"1\"><map short=\"level 1.xml\"/></group></groups>")});
    server.route("/editor/filelist.php", {TestHttpServer::response(200, "<files/>")});
    ZNetMapLoader::setEditorAddress(server.url("/editor/"));

    RecordingXmlDelegate delegate;
    ZMapLoader* loader = ZMapLoader::create(ZString::createWithUtf8("mok2"), &delegate);
    // From here on the lists and maps come from the server and not from the bundle.
    loader->setLocation(ZNetMapLoader::create());
    EXPECT_EQ(loader->getMapCount(1), 1);
    loader->loadMap(1, 0);
    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_TRUE(delegate.calls[0].success);
    EXPECT_EQ(delegate.calls[0].rootName, "map");
    // The served file list has no entries, which gives an empty list.
    EXPECT_EQ(loader->getAllMaps()->count(), 0);
    const std::vector<std::string> requests = server.requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const std::string& request) {
        // A search from position 0 that must return 0 is a test for the prefix. The space at its
        // end closes the request target, so nothing may follow the folder.
        return request.rfind("GET /editor/filelist.php?dir=mok2/maps ", 0) == 0;
    })) << "the file list is asked for the group's folder";

    // a missing map and a name that climbs out fail; the climbing one never reaches the server
    const size_t asked = server.requests().size();
    loader->loadMapNamed(ZString::createWithUtf8("missing.xml"));
    loader->loadMapNamed(ZString::createWithUtf8("../../etc/passwd"));
    ASSERT_EQ(delegate.calls.size(), 3u);
    EXPECT_FALSE(delegate.calls[1].success);
    EXPECT_FALSE(delegate.calls[2].success);
    // Two loads failed but one request was added, the one for missing.xml.
    EXPECT_EQ(server.requests().size(), asked + 1);

    // without an address the server is off
    ZNetMapLoader::setEditorAddress("");
    // The same map loaded well above, so this failure comes from the missing address alone.
    loader->loadMapNamed(ZString::createWithUtf8("level 1.xml"));
    EXPECT_FALSE(delegate.calls.back().success);
    EXPECT_EQ(server.requests().size(), asked + 1);
    // The authority file is a setting of the whole process, so it is taken back for later tests.
    NX3::Host::setTrustedAuthorityFile("");
}
