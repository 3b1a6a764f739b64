/*
 * Checks how the design document becomes a store of parameter dictionaries by id, and which source
 * it is read from. A test writes a document into TestAssets, calls makeDesign, whose init loads at
 * once, and reads the result back through getParameters. Failed reads are seen through the log,
 * where linesWith counts them. Debug mode and the static editorServer decide the source, so the
 * fixture resets both after each test.
 */
#include "game/shell/MasterGameDesign.h"

#include "game/shell/FeatureSwitches.h"
#include "game/shell/PreferenceKeys.h"
#include "nxkit/core/Preferences.h"

#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/TestAssets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kDocument = "maps/!_MasterGameDesignDocument.xml";

ZString* str(const char* text)
{
    return ZString::createWithUtf8(text);
}

/// "key=value" for each entry, head to tail.
std::vector<std::string> entries(const ZDictionary* dictionary)
{
    // A null dictionary gives an empty list. The casts below are unchecked, so every key and value
    // must be a ZString.
    std::vector<std::string> out;
    for (ZDictionaryEntry* e = dictionary ? dictionary->head() : nullptr; e; e = e->next)
        out.push_back(static_cast<ZString*>(e->key)->getUtf8String() + "=" +
                      static_cast<ZString*>(e->value)->getUtf8String());
    return out;
}

// A null dictionary, a missing key and a value that is not a ZString all read as "(none)", so a
// failed comparison prints a result and does not crash.
std::string value(const ZDictionary* dictionary, const char* key)
{
    auto* v = dictionary ? dynamic_cast<ZString*>(dictionary->objectForKey(str(key))) : nullptr;
    return v ? v->getUtf8String() : "(none)";
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
int linesWith(const RecordingLogObserver& log, const char* text)
{
    int n = 0;
    for (const std::string& line : log.lines())
        n += line.find(text) != std::string::npos;
    return n;
}

// Logged once for each read that finds no file, so counting these lines gives the number of bundle
// reads.
const char* const kMissing = "!_MasterGameDesignDocument.xml is missing";

class MasterGameDesignTest : public testing::Test {
protected:
    // init loads the document, so the assets, the debug flag and editorServer must be set up
    // before this call. The fixture holds one design and releases it in TearDown; a second call in
    // one test would lose the first.
    MasterGameDesign* makeDesign()
    {
        design = (new MasterGameDesign())->init();
        return design;
    }
    void TearDown() override
    {
        if (design)
            design->release();
        // These settings are global and outlive the fixture, so they would change the source that
        // the next test reads from.
        MasterGameDesign::editorServer = nullptr;
        setDebugEnabledForTesting(false);
    }

    TestAssets assets{new NX::Application()};
    MasterGameDesign* design = nullptr;
};

} // namespace

TEST_F(MasterGameDesignTest, StoresEachElementWithAnIdUnderItsShapeType)
{
    // Each element is a case of its own: a box without an id, one with an empty id, a shapeType
    // already written, an element nested in another, and one id in both sections.
    assets.write(kDocument, "<design>"
                            "<objects>"
                            "<balloon id=\"balloon\" lift=\"3\"/>"
                            "<circle id=\"candy\" shapeType=\"written\" mass=\"1\"/>"
                            "<box lift=\"9\"/>"
                            "<box id=\"\" lift=\"8\"/>"
                            "<polygon id=\"snail\" speed=\"1\"><polygon id=\"deeper\"/></polygon>"
                            "</objects>"
                            "<designs>"
                            "<design id=\"rope_design\" bone_length=\"10\"/>"
                            "<polygon id=\"snail\" speed=\"2\"/>"
                            "</designs>"
                            "</design>");
    makeDesign();
    // The lists are compared in order. A shapeType from the document does not keep its place:
    // candy's stood before mass, yet the stored one comes after it.
    EXPECT_EQ(entries(design->getParameters(str("balloon"))),
              (std::vector<std::string>{"id=balloon", "lift=3", "shapeType=balloon"}));
    // the element's own name, last, over whatever the document wrote
    EXPECT_EQ(entries(design->getParameters(str("candy"))),
              (std::vector<std::string>{"id=candy", "mass=1", "shapeType=circle"}));
    EXPECT_EQ(value(design->getParameters(str("rope_design")), "shapeType"), "design");
    // the later of two elements with one id wins
    EXPECT_EQ(value(design->getParameters(str("snail")), "speed"), "2");
    // Only the direct children of a section are stored, so the nested polygon is not found. The
    // empty id gives null as well, so the boxes cannot be reached.
    EXPECT_EQ(design->getParameters(str("deeper")), nullptr);
    EXPECT_EQ(design->getParameters(str("")), nullptr);
    EXPECT_EQ(design->getParameters(str("missing")), nullptr);
}

TEST_F(MasterGameDesignTest, HandsOutCopiesAndReloadReplacesEverything)
{
    assets.write(kDocument, "<design><objects><balloon id=\"balloon\" lift=\"3\"/></objects></design>");
    makeDesign();
    ZDictionary* first = design->getParameters(str("balloon"));
    ZDictionary* second = design->getParameters(str("balloon"));
    EXPECT_NE(first, second);
    // setObjectForKey takes the value first and the key second. The change is made to a handed-out
    // copy, so the store must still say 3.
    first->setObjectForKey(str("99"), str("lift"));
    EXPECT_EQ(value(design->getParameters(str("balloon")), "lift"), "3");

    ZDictionary* level = ZDictionary::create();
    level->setObjectForKey(str("0.5"), str("gravity"));
    design->setParameters(level, str("level_design"));
    // setParameters copies as well: changing the caller's dictionary afterwards leaves the stored
    // 0.5 alone.
    level->setObjectForKey(str("7"), str("gravity"));
    EXPECT_EQ(value(design->getParameters(str("level_design")), "gravity"), "0.5");
    // a level reload: the document does not define the level's entry
    design->load();
    // A successful load replaces the whole store, so an entry added with setParameters is gone
    // until it is set again.
    EXPECT_EQ(design->getParameters(str("level_design")), nullptr);
    EXPECT_EQ(value(design->getParameters(str("balloon")), "lift"), "3");
}

TEST_F(MasterGameDesignTest, AFailedLoadIsRetriedOnceAndKeepsTheContent)
{
    RecordingLogObserver log;
    auto count = [&log](const char* text) { return linesWith(log, text); };
    makeDesign();
    // No document has been written yet: the load in init fails, tries once more and gives up,
    // which makes two lines and leaves the store empty.
    EXPECT_EQ(count(kMissing), 2);
    EXPECT_EQ(design->getParameters(str("balloon")), nullptr);

    assets.write(kDocument, "<design><objects><balloon id=\"balloon\"/></objects></design>");
    design->load();
    // The document is cut off on purpose; the first read and its one retry each log that it is
    // malformed.
    assets.write(kDocument, "<design><objects>");
    design->load();
    EXPECT_EQ(count("is not well-formed XML"), 2);
    // what the good document gave stays
    EXPECT_NE(design->getParameters(str("balloon")), nullptr);
    // A failure reported straight to xmlLoaded starts no new read. The document in the assets is
    // still broken, so another read would make the count 3.
    design->xmlLoaded(nullptr, MasterGameDesign::getDocumentName(), false);
    EXPECT_EQ(count("is not well-formed XML"), 2);
}

TEST_F(MasterGameDesignTest, DevelopmentBuildsAskTheEditorServerFirst)
{
    RecordingLogObserver log;
    auto bundleReads = [&log] { return linesWith(log, kMissing); };
    setDebugEnabledForTesting(true);
    makeDesign();
    // the server is not reachable here: the one retry is the bundle's read
    EXPECT_EQ(bundleReads(), 1);
    // With local levels asked for, both attempts go to the bundle, which still has no document: 1
    // + 2 = 3.
    Preferences::instance->setBooleanForKey(true, USE_LOCAL_LEVELS, false);
    design->load();
    EXPECT_EQ(bundleReads(), 3);
    setDebugEnabledForTesting(false);
}

namespace {

/// A level-editor server that serves one document and counts the reads.
class ServedDocument : public ZMapLoader::Location {
public:
    // The location is autoreleased, so the caller gets a pointer that it does not own.
    static ServedDocument* create(std::string bytes)
    {
        auto* location = new ServedDocument();
        location->document = std::move(bytes);
        location->autorelease();
        return location;
    }
    void setFolder(ZString*) override { }
    bool isLocal() override { return false; }
    ZData* loadAllMapsList() override { return nullptr; }
    ZData* loadSortedList() override { return nullptr; }
    // Serves the same document whatever file is asked for. Only this method matters to the tests;
    // the list methods return null and the folder is ignored.
    ZData* loadMapFile(ZString*) override
    {
        ++reads;
        return ZData::createWithBytes(document.data(), static_cast<int32_t>(document.size()));
    }

    std::string document;
    int32_t reads = 0;
};

} // namespace

TEST_F(MasterGameDesignTest, TheInstalledEditorServerServesDevelopmentBuilds)
{
    // The bundle says lift 3 and the server says 7, so the value shows which source was read.
    assets.write(kDocument, "<design><objects><balloon id=\"balloon\" lift=\"3\"/></objects></design>");
    ServedDocument* server = nullptr;
    // The hook makes a new location at each call and leaves the latest one in server. It refers to
    // a local of this test, so TearDown has to clear it before another test can load.
    MasterGameDesign::editorServer = [&server] {
        server = ServedDocument::create("<design><objects><balloon id=\"balloon\" lift=\"7\"/></objects></design>");
        return server;
    };
    setDebugEnabledForTesting(true);
    makeDesign();
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->reads, 1);
    EXPECT_EQ(value(design->getParameters(str("balloon")), "lift"), "7");
    // local levels asked for: the bundle's document, the server not asked again
    Preferences::instance->setBooleanForKey(true, USE_LOCAL_LEVELS, false);
    design->load();
    EXPECT_EQ(server->reads, 1);
    EXPECT_EQ(value(design->getParameters(str("balloon")), "lift"), "3");
}

TEST(MasterGameDesignBundle, TheBundledDocumentHoldsEveryDesignId)
{
    // The assets come from NX_BUNDLE_DIR here, so the real document is parsed and not one written
    // by a test.
    TestAssets assets(new NX::Application(), NX_BUNDLE_DIR);
    MasterGameDesign* design = (new MasterGameDesign())->init();
    const char* const ids[] = {
        "balloon", "balloon_design", "balloonGenerator", "booka", "candy", "clover", "curtain_driver", "fireball",
        "grab", "gremlin", "helicopter", "hook_dragger", "hook_menu", "magnet", "magnet_design", "gubbo",
        "gubbo_design", "pump_design", "rope_design", "snail", "star", "thrower", "thrower_design", "trigger",
        "tutorial_sensor", "water_design", "level_design", "ropeMaterialPoint", "ropeMaterialPoint_menu",
    };
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        // Only the presence of each id is checked; its values may change freely.
        EXPECT_NE(design->getParameters(str(id)), nullptr);
    }
    design->release();
}
