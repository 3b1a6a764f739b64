/*
 * Checks that the map loader reads maps from the bundle and reports each load to its delegate
 * before the call returns. The fixture writes a small valid map into test assets, and the
 * recording delegate keeps the calls it receives. Failures arrive the same way as successes, with
 * an empty root name, so the tests tell them apart by the success flag and, for refused files, by
 * the logged reason.
 */
#include "game/shell/ZMapLoader.h"

#include "game/devtools/ZNetMapLoader.h"
#include "nxkit/core/ZData.h"
#include "tests/core/RecordingLogObserver.h"
#include "nxkit/core/ZString.h"
#include "tests/game/RecordingXmlDelegate.h"
#include "tests/game/TestAssets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The elements are never closed, so the text is malformed as well as deep, and the logged reason
// tells which check came first.
std::string nestedElements(int depth)
{
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += "<a>";
    return xml;
}

class ZMapLoaderTest : public testing::Test {
protected:
    void SetUp() override { assets.write("maps/level_1_1.xml", "<map><rope/></map>"); }

    ZMapLoader* newLoader() { return ZMapLoader::create(ZString::createWithUtf8("mok2"), &delegate); }

    TestAssets assets{new NX::Application()};
    RecordingXmlDelegate delegate;
};

} // namespace

TEST_F(ZMapLoaderTest, LoadsNamedMapsFromTheBundleBeforeReturning)
{
    ZMapLoader* loader = newLoader();
    EXPECT_EQ(loader->getCurrentMapName()->getUtf8String(), "none");
    EXPECT_TRUE(loader->isLocal());
    struct Case {
        const char* name;
        const char* map;
        const char* rootName;
        bool success;
    };
    assets.write("maps/broken.xml", "<map>");
    // The last path would lead back to a map that exists, so its failure comes from leaving the
    // folder and not from a missing file.
    const Case cases[] = {
        {"shipped map", "level_1_1.xml", "map", true},
        {"missing map", "level_9_9.xml", "", false},
        {"not XML", "broken.xml", "", false},
        {"leaves the maps folder", "../maps/level_1_1.xml", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // expectOneCall() looks at this case's load alone, so earlier calls have to go first.
        delegate.calls.clear();
        loader->loadMapNamed(ZString::createWithUtf8(c.map));
        delegate.expectOneCall(c.rootName, c.map, c.success);
        // The name is taken over even when the load fails.
        EXPECT_EQ(loader->getCurrentMapName()->getUtf8String(), c.map);
    }
}

TEST_F(ZMapLoaderTest, PackMapsAndTheEditorServerReportFailure)
{
    ZMapLoader* loader = newLoader();
    loader->loadMap(1, 0);
    loader->setLocation(ZNetMapLoader::create());
    EXPECT_FALSE(loader->isLocal());
    // This map exists in the bundle and loads while the loader is local, so the failure is due to
    // the location set above.
    loader->loadMapNamed(ZString::createWithUtf8("level_1_1.xml"));
    ASSERT_EQ(delegate.calls.size(), 2u);
    for (const auto& call : delegate.calls) {
        EXPECT_FALSE(call.success);
        EXPECT_EQ(call.rootName, "");
    }
}

TEST_F(ZMapLoaderTest, ReadsRawBytesWithoutParsing)
{
    ZMapLoader* loader = newLoader();
    ZData* bytes = loader->readMapData(ZString::createWithUtf8("level_1_1.xml"));
    ASSERT_NE(bytes, nullptr);
    // The length bounds the bytes, so the comparison doesn't rely on a terminating zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->bytes), bytes->length), "<map><rope/></map>");
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_EQ(loader->getCurrentMapName()->getUtf8String(), "none");
}

TEST_F(ZMapLoaderTest, EachRefusedMapGetsOneLineWithItsReason)
{
    struct Case {
        const char* name;
        const char* file;
        std::string xml;
        const char* line;
    };
    const Case cases[] = {
        {"not XML", "broken.xml", "<map>", "is not well-formed XML"},
        // the depth is refused before parsing: no second line calls it malformed
        {"nested 300 deep", "deep.xml", nestedElements(300), "nested deeper than 256 levels"},
    };
    ZMapLoader* loader = newLoader();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        assets.write(std::string("maps/") + c.file, c.xml);
        // Created inside the loop, so the count covers a single load.
        RecordingLogObserver log;
        loader->loadMapNamed(ZString::createWithUtf8(c.file));
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_TRUE(log.contains(c.line));
        delegate.calls.clear();
    }
}
