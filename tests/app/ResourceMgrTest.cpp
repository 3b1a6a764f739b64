/*
 * Checks how the resource manager picks records, fills and walks its load queue, reports to its
 * delegate and releases what it holds. The queue tests share one order: reset the queue, add
 * numbers, set a delegate, load, then compare the reports with the table. Background loads report
 * from a loader thread, so those tests wait for completion before they read the results. Two
 * manager subclasses replace data creation, one to record deaths and one to hold the loader at a
 * known point. The last tests let the application make the manager.
 */
#include "nxkit/app/ResourceMgr.h"

#include "nxkit/app/NX2FontResourceWrapper.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/app/Strings.h"
#include "nxkit/core/IosStuff.h"
#include "nxkit/core/RunMode.h"
#include "nxkit/core/TerminationRequest.h"
#include "nxkit/core/ZData.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ElementFactory.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/app/RootViewProxy.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/app/ResourceTestSupport.h"
#include "tests/core/RecordingLogObserver.h"

#include <signal.h>

#include <algorithm>
#include <memory>
#include <thread>

using namespace MiniBundle;

namespace {

// Searches for a part of a line, so callers need not know what else the log puts around their
// text.
bool logged(const RecordingLogObserver& log, const std::string& text)
{
    const std::vector<std::string> lines = log.lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

// The empty record of an unknown number has no name, which becomes "" here and can be compared
// like the others.
std::string fileNameOf(const ResourceInfo& info)
{
    return info.fileName ? info.fileName->getUtf8String() : std::string();
}

/// Data that records, in a shared list, the resource it was made for when it dies.
class TrackedData : public ZData {
public:
    void dealloc() override
    {
        // The entry is written first, because the base dealloc ends the object and its fields
        // can't be read after it.
        deaths->push_back(resource);
        ZData::dealloc();
    }
    // Points into the manager that made the data, so that manager's list must still exist when the
    // data dies.
    std::vector<int64_t>* deaths = nullptr;
    int64_t resource = -1;
};

/// Makes every data resource a TrackedData, without files.
class TrackingMgr : public ResourceMgr {
public:
    // Since no file is read, the numbers of missing and empty files load here as well.
    ZData* createData(const ZString* fileName, const void*) override
    {
        auto* data = new TrackedData();
        data->init();
        data->deaths = &deaths;
        // The creator is given a name and no number. The look-up knows first records only, which
        // is enough for data resources with a single record.
        data->resource = getResourceIdByName(fileName);
        // The pool takes over the creation reference. Once the pool is drained, the manager's
        // table holds the last one, and an unload frees the object at that moment.
        data->autorelease();
        return data;
    }
    std::vector<int64_t> deaths;
};

/// Its first data load waits, inside the loader, until the test opens it.
class BlockingMgr : public ResourceMgr {
public:
    ZData* createData(const ZString* fileName, const void* data) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        entered = true;
        changed.notify_all();
        // Waiting gives up the mutex, which lets the test enter waitUntilEntered and openGate
        // meanwhile. The gate stays open afterwards, so later loads pass straight through.
        changed.wait(lock, [this] { return open; });
        return ResourceMgr::createData(fileName, data);
    }
    void waitUntilEntered()
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate also covers a loader that got here first: entered is already true and the
        // wait returns at once.
        changed.wait(lock, [this] { return entered; });
    }
    void openGate()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    // Both flags are read and written under the mutex.
    bool entered = false;
    bool open = false;
};

} // namespace

struct RecordCase {
    const char* name;
    int64_t resource;
    int32_t currentClass;
    // Classes to try when no record matches the current one.
    std::vector<int32_t> fallback;
    // 0 asks for no particular class, and the current class decides.
    int32_t askedClass;
    const char* fileName;
};

// IMG_LOGO has records for classes 2 and 5. Class 3 with fallback {2} finds none of its own and
// takes the class 2 file. Class 4 without fallbacks matches nothing and takes the first record,
// which is the same file.
const RecordCase kRecordCases[] = {
    {"current class 2", IMG_LOGO, 2, {}, 0, "logo_640_960.png"},
    {"class 3 falls back to 2", IMG_LOGO, 3, {2}, 0, "logo_640_960.png"},
    {"current class 5", IMG_LOGO, 5, {}, 0, "logo_1536_2048.png"},
    {"asked class beats the current one", IMG_LOGO, 2, {}, 5, "logo_1536_2048.png"},
    {"no match, no fallback: the first record", IMG_LOGO, 4, {}, 0, "logo_640_960.png"},
    {"single class-0 record for any class", IMG_SOLID, 5, {2}, 3, "solid.raw"},
    {"unknown number: an empty record", 4242, 2, {}, 0, ""},
};

TEST_F(ResourceTest, RecordSelectionFollowsClassThenFallbacksThenFirst)
{
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.name);
        manager->currentClass = c.currentClass;
        // Set in each round, also when empty, so the fallbacks of one case don't reach the next.
        manager->setFallbackClasses(c.fallback.data(), static_cast<int32_t>(c.fallback.size()));
        EXPECT_EQ(fileNameOf(manager->getResourceInfo(c.resource, c.askedClass)), c.fileName);
    }
}

TEST_F(ResourceTest, FindsANumberByItsFirstRecordsNameOnly)
{
    EXPECT_EQ(manager->getResourceIdByName(ZString::createWithUtf8("logo_640_960.png")), IMG_LOGO);
    // This name belongs to the second record of IMG_LOGO, and names beyond the first record are
    // not searched.
    EXPECT_EQ(manager->getResourceIdByName(ZString::createWithUtf8("logo_1536_2048.png")), -1);
    EXPECT_EQ(manager->getResourceIdByName(ZString::createWithUtf8("nothing.png")), -1);
}

TEST_F(ResourceTest, EmptyQueueIsLoaded)
{
    manager->resetQueue();
    // Nothing to load counts as finished: 100, and not the result of dividing 0 by 0.
    EXPECT_EQ(manager->getLoadingProgress(), 100.0f);
    EXPECT_TRUE(manager->isQueueLoaded());
    EXPECT_FALSE(manager->isLoading());
}

TEST_F(ResourceTest, MainThreadLoadSkipsMinusOneAndReportsEachLoad)
{
    RecordingDelegate delegate;
    manager->resetQueue();
    manager->addToQueue(BIN_README);
    // The walk on the main thread steps over -1 and goes on to the strings. A background load ends
    // at this marker instead.
    manager->addToQueue(-1);
    manager->addToQueue(STR_MENU);
    manager->delegate = &delegate;
    manager->loadQueued(true);
    EXPECT_EQ(delegate.loaded, (std::vector<int64_t>{BIN_README, STR_MENU}));
    EXPECT_EQ(delegate.completions, 1);
    EXPECT_TRUE(manager->isResourceLoaded(BIN_README));
    EXPECT_NE(dynamic_cast<Strings*>(manager->getResource(STR_MENU)), nullptr);
}

// A process asked to end stops its loading walk at the next entry, so a frame that loads a whole queue on the main
// thread (a headless run) ends soon; the queue stays unfinished and unreported, so nothing acts on what is missing.
TEST_F(ResourceTest, ATerminationRequestStopsTheWalkBeforeTheNextEntryWithoutTheReport)
{
    struct Case {
        const char* name;
        void (*load)(ResourceMgr*);
    };
    const Case cases[] = {
        {"the walk", [](ResourceMgr* m) { m->loadQueued(true); }},
        {"a headless run's load", [](ResourceMgr* m) {
             // This run mode makes the background load walk the queue inside the call, so the
             // result can be checked as soon as it returns.
             m->runMode = NX3::RunMode{true};
             m->loadQueuedInBackground();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct EndingDelegate : RecordingDelegate {
            void onResourceLoaded(int64_t resource) override
            {
                RecordingDelegate::onResourceLoaded(resource);
                // The request comes from within the first entry's report, so it is pending when
                // the walk turns to the second entry.
                NX3::requestTermination(SIGTERM);
            }
        } delegate;
        // The second case must start with neither resource loaded, though the first one left its
        // queue half done.
        manager->unloadQueued();
        manager->resetQueue();
        manager->loadResources({BIN_README, STR_MENU});
        manager->delegate = &delegate;
        c.load(manager);
        // Still pending, the request would stop the next case's walk before its first entry.
        NX3::clearTerminationRequest();
        // The delegate is local to this round of the loop, so the manager must forget it before
        // the round ends.
        manager->delegate = nullptr;
        EXPECT_EQ(delegate.loaded, (std::vector<int64_t>{BIN_README}));
        EXPECT_EQ(delegate.completions, 0);
        EXPECT_TRUE(manager->isLoading());
        EXPECT_FALSE(manager->isResourceLoaded(STR_MENU));
    }
}

// a missing or empty file used to leave progress short of 100 for good
TEST_F(ResourceTest, MissingOrEmptyFilesCountAsDoneWithALogLine)
{
    RecordingLogObserver log;
    RecordingDelegate delegate;
    const std::vector<int64_t> queued = {BIN_README, BIN_MISSING, BIN_EMPTY, STR_MISSING, FL_MISSING};
    manager->resetQueue();
    manager->loadResources(queued);
    manager->delegate = &delegate;
    manager->loadQueued(true);
    EXPECT_EQ(manager->getLoadingProgress(), 100.0f);
    EXPECT_TRUE(manager->isQueueLoaded());
    // Progress counts all five entries, but the delegate hears of the one that gave an object.
    EXPECT_EQ(delegate.loaded, (std::vector<int64_t>{BIN_README}));
    for (int64_t resource : {BIN_MISSING, BIN_EMPTY, STR_MISSING, FL_MISSING})
        EXPECT_EQ(manager->getResource(resource), nullptr) << resource;
    for (const char* name : {"missing.html", "empty.html", "missing_strings.xml", "missing_menu.pb"})
        EXPECT_TRUE(logged(log, std::string("Resource file ") + name + " is missing or empty")) << name;
    EXPECT_TRUE(logged(log, "Resource 1006 did not load; counted as done"));
}

/// Counts the trees it builds from element file bytes.
class CountingFactory : public ElementFactory {
public:
    BaseElement* createElementFromData(const ZData* data) override
    {
        // Counts the attempt before it is known whether the bytes give a tree.
        ++built;
        return ElementFactory::createElementFromData(data);
    }
    int built = 0;
};

// a queue loads the menus of screens not shown for a while: their trees wait for the first look-up
TEST_F(ResourceTest, AQueuedElementFileIsBuiltOnceOnItsFirstLookUp)
{
    auto* factory = new CountingFactory();
    factory->init();
    zReleaseAndSet(manager->elementFactory, static_cast<ElementFactory*>(factory));
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "background" : "main thread");
        // Removes the tree that the first round built, so the second round has to build one again.
        manager->unloadResource(FL_MENU);
        factory->built = 0;
        RecordingDelegate delegate;
        manager->resetQueue();
        manager->loadResources({FL_MENU});
        manager->setDelegate(&delegate);
        if (background) {
            manager->loadQueuedInBackground();
            delegate.waitForCompletion();
        } else {
            manager->loadQueued(false);
        }
        EXPECT_EQ(delegate.loaded, (std::vector<int64_t>{FL_MENU}));
        // The load is complete and reported, yet no tree exists: the manager holds the file's
        // bytes until someone asks.
        EXPECT_EQ(factory->built, 0);
        // the first look-up, a look-up or a direct load, builds the kept bytes
        auto* menu = dynamic_cast<BaseElement*>(background ? manager->getResource(FL_MENU)
                                                           : manager->loadResource(FL_MENU, true));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->name ? menu->name->getUtf8String() : std::string(), "menu.pb");
        EXPECT_NE(menu->getChildWithName(ZString::createWithUtf8("second")), nullptr);
        // The built tree has taken the place of the bytes, so it can be found by number and by
        // object.
        EXPECT_EQ(manager->getResourceId(menu), FL_MENU);
        EXPECT_EQ(manager->getResource(FL_MENU), menu);
        EXPECT_TRUE(manager->isResourceLoaded(FL_MENU));
        // One build serves the first look-up and the repeated ones above.
        EXPECT_EQ(factory->built, 1);
        manager->setDelegate(nullptr);
    }
}

// the bytes are checked when the tree is built: a broken file then is one log line and not loaded, as at load
TEST_F(ResourceTest, AQueuedElementFileThatGivesNoTreeIsNotLoadedAtItsFirstLookUp)
{
    RecordingLogObserver log;
    manager->resetQueue();
    manager->loadResources({FL_BROKEN});
    manager->loadQueued(false);
    // The queue is done at this point because reading the bytes succeeded. That they give no
    // element shows at the look-up in the next line.
    EXPECT_EQ(manager->getLoadingProgress(), 100.0f);
    EXPECT_EQ(manager->getResource(FL_BROKEN), nullptr);
    EXPECT_TRUE(logged(log, "Element file broken.xml gave no element"));
    // The failed look-up drops the entry, so the number no longer counts as loaded.
    EXPECT_FALSE(manager->isResourceLoaded(FL_BROKEN));
    const std::vector<std::string> lines = log.lines();
    // The count covers the load and both questions asked afterwards, so asking again must not log
    // the file a second time.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("broken.xml") != std::string::npos; }),
              1);
}

TEST_F(ResourceTest, DataHoldsTheFileBytes)
{
    auto* data = dynamic_cast<ZData*>(manager->loadResource(BIN_README, true));
    ASSERT_NE(data, nullptr);
    // The text is built from the stored length, so a missing or an extra byte would fail the
    // comparison.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->bytes), data->length), "<p>hello</p>");
}

TEST_F(ResourceTest, SecondLoadOfANumberKeepsTheFirstObject)
{
    ZObject* first = manager->loadResource(BIN_README, true);
    ZObject* second = manager->loadResource(BIN_README, true);
    // The second call hands out an object of its own that the table doesn't know, so asking for
    // its number gives -1.
    EXPECT_NE(first, second);
    EXPECT_EQ(manager->getResource(BIN_README), first);
    EXPECT_EQ(manager->getResourceId(first), BIN_README);
    EXPECT_EQ(manager->getResourceId(second), -1);

    // a list that repeats a number not loaded yet queues it twice and counts twice
    manager->unloadResource(BIN_README);
    manager->resetQueue();
    manager->loadResources({BIN_README, BIN_README});
    manager->loadQueued(true);
    // Two entries, two counted: 2 / 2 is 100. Counting the repeated number once would leave
    // progress at 50.
    EXPECT_EQ(manager->getLoadingProgress(), 100.0f);
}

TEST_F(ResourceTest, UnloadsAListFromTheLastToTheFirst)
{
    auto* tracking = new TrackingMgr();
    tracking->init();
    configure(tracking);
    const std::vector<int64_t> list = {BIN_README, BIN_MISSING, BIN_EMPTY};
    tracking->resetQueue();
    tracking->loadResources(list);
    tracking->loadQueued(true);
    // Drops the pool's references. Without this, the unload would leave the objects alive and
    // record no deaths yet.
    ZAutoreleasePool::drain();
    tracking->unloadResources(list);
    // Last in, first out: a resource goes before those that were listed ahead of it.
    EXPECT_EQ(tracking->deaths, (std::vector<int64_t>{BIN_EMPTY, BIN_MISSING, BIN_README}));
    for (int64_t resource : list)
        EXPECT_FALSE(tracking->isResourceLoaded(resource));
    // This manager stands beside the fixture's own, so the test releases it itself.
    tracking->release();
}

TEST_F(ResourceTest, UnloadQueuedUnloadsAndEmptiesTheQueue)
{
    manager->resetQueue();
    manager->loadResources({BIN_README, STR_MENU});
    manager->loadQueued(true);
    manager->unloadQueued();
    EXPECT_FALSE(manager->isResourceLoaded(BIN_README));
    EXPECT_FALSE(manager->isResourceLoaded(STR_MENU));
    // The queue is empty again, which counts as complete, although nothing is loaded any more.
    EXPECT_EQ(manager->getLoadingProgress(), 100.0f);
}

TEST_F(ResourceTest, BackgroundLoadOfTheBundleReachesOneHundred)
{
    RecordingLogObserver log;
    RecordingDelegate delegate;
    const std::vector<int64_t> bundle = {IMG_LOGO, IMG_SOLID, STR_MENU, FNT_SMALL, BIN_README, BIN_MISSING};
    manager->resetQueue();
    manager->loadResources(bundle);
    manager->delegate = &delegate;
    manager->loadQueuedInBackground();
    // The reports come from the loader's thread, so the results are not read before the last one.
    delegate.waitForCompletion();
    EXPECT_EQ(manager->getLoadingProgress(), 100.0f);
    EXPECT_TRUE(manager->isQueueLoaded());
    // Five of the six entries are reported, in queue order. The missing file is absent here but
    // still counts towards the 100 above.
    EXPECT_EQ(delegate.loaded, (std::vector<int64_t>{IMG_LOGO, IMG_SOLID, STR_MENU, FNT_SMALL, BIN_README}));
    EXPECT_NE(dynamic_cast<Texture2D*>(manager->getResource(IMG_LOGO)), nullptr);
    EXPECT_NE(dynamic_cast<NX2FontResourceWrapper*>(manager->getResource(FNT_SMALL)), nullptr);
    EXPECT_EQ(manager->getResource(BIN_MISSING), nullptr);
    EXPECT_TRUE(logged(log, "Resource file missing.html is missing or empty"));
}

// A background load walks the queue up to its first -1 and reports once, on the loader's thread and inside the call
// (a headless run) alike; the headless walk used to load past the marker and report twice.
TEST_F(ResourceTest, BackgroundLoadEndsItsWalkAtMinusOneAndReportsOnceInBothModes)
{
    for (const bool callingThread : {false, true}) {
        SCOPED_TRACE(callingThread ? "inside the call" : "on the loader's thread");
        RecordingDelegate delegate;
        // Unloads what the first mode loaded, so both modes start from the same state.
        manager->unloadQueued();
        manager->resetQueue();
        manager->addToQueue(BIN_README);
        manager->addToQueue(-1);
        manager->addToQueue(STR_MENU);
        manager->delegate = &delegate;
        manager->runMode = NX3::RunMode{callingThread};
        manager->loadQueuedInBackground();
        // In the second mode the report has already come when this is reached, and the wait
        // returns at once.
        delegate.waitForCompletion();
        manager->delegate = nullptr;
        EXPECT_EQ(delegate.loaded, (std::vector<int64_t>{BIN_README}));
        EXPECT_EQ(delegate.completions, 1);
        // The entry behind the marker stays unloaded in both modes.
        EXPECT_FALSE(manager->isResourceLoaded(STR_MENU));
    }
}

// the alive flag used to be one for the process: any manager's end stopped every later background load
TEST_F(ResourceTest, ADeallocatedManagerDoesNotStopTheNextOnesBackgroundLoad)
{
    // The old manager goes before the new one starts its load, so anything its end switched off
    // for others would show here.
    manager->release();
    manager = newManager();
    RecordingDelegate delegate;
    manager->resetQueue();
    manager->loadResources({BIN_README, STR_MENU});
    manager->delegate = &delegate;
    manager->loadQueuedInBackground();
    delegate.waitForCompletion();
    EXPECT_EQ(delegate.loaded, (std::vector<int64_t>{BIN_README, STR_MENU}));
    EXPECT_EQ(manager->getLoadingProgress(), 100.0f);
}

// the loader used to walk the live queue: a queue grown meanwhile moved under it
TEST_F(ResourceTest, BackgroundLoaderWalksItsOwnCopyOfTheQueue)
{
    manager->release();
    auto* blocking = new BlockingMgr();
    blocking->init();
    configure(blocking);
    // The fixture's pointer takes over the blocking manager in place of the one released above.
    manager = blocking;
    RecordingDelegate delegate;
    manager->resetQueue();
    manager->loadResources({BIN_README, STR_MENU});
    manager->delegate = &delegate;
    manager->loadQueuedInBackground();
    // From here on the loader is inside its first entry and has taken its copy of the queue, so
    // the additions below come too late for it.
    blocking->waitUntilEntered();
    for (int i = 0; i < 998; ++i)
        manager->addToQueue(BIN_EMPTY);
    EXPECT_TRUE(manager->isLoading());
    blocking->openGate();
    delegate.waitForCompletion();
    EXPECT_EQ(delegate.loaded, (std::vector<int64_t>{BIN_README, STR_MENU}));
    EXPECT_FALSE(manager->isResourceLoaded(BIN_EMPTY));
    // The queue now has 2 + 998 = 1000 entries and the loader did the 2 it knew: 2 / 1000 * 100 =
    // 0.2.
    EXPECT_FLOAT_EQ(manager->getLoadingProgress(), 0.2f);
}

// the loader put an object in the table before taking its count, and drained its pool while the
// main thread unloaded the same object: freed twice
TEST_F(ResourceTest, UnloadingWhileTheLoaderRunsFreesEachObjectOnce)
{
    auto* tracking = new TrackingMgr();
    tracking->init();
    configure(tracking);
    manager->release();
    manager = tracking;
    RecordingDelegate delegate;
    manager->resetQueue();
    // Many copies of one number keep the loader storing and dropping objects for long enough to
    // overlap with the unloads below.
    constexpr int kCopies = 2000;
    for (int i = 0; i < kCopies; ++i)
        manager->addToQueue(BIN_README);
    manager->delegate = &delegate;
    manager->loadQueuedInBackground();
    while (!delegate.hasCompleted()) {
        // An unload makes room for a later copy to enter the table. While an entry is there,
        // further copies are not kept and die with the loader's pool.
        if (manager->isResourceLoaded(BIN_README))
            manager->unloadResource(BIN_README);
    }
    // The last copy may have been stored after the loop's final check.
    manager->unloadResource(BIN_README);
    ZAutoreleasePool::drain();
    EXPECT_EQ(delegate.loaded.size(), static_cast<size_t>(kCopies));
    // Fewer deaths than copies would mean a leak, more would mean an object freed twice.
    EXPECT_EQ(tracking->deaths.size(), static_cast<size_t>(kCopies)) << "every copy died, once";
}

TEST_F(ResourceTest, GetStringFollowsTheLocaleWithTheDefaultAsFallback)
{
    EXPECT_EQ(manager->getString(ResourceId(STR_MENU, 0)), nullptr) << "not loaded yet";
    manager->loadResource(STR_MENU, true);
    struct Case {
        const char* locale;
        int32_t index;
        const char* text;
    };
    // "de" has no text of its own and gets the default "Play". Index 2 lies past the two strings
    // and gives null.
    const Case cases[] = {
        {"en", 0, "Play"}, {"ru", 0, "Igrat"}, {"ru", 1, "Settings"}, {"de", 0, "Play"}, {"en", 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.index));
        // The strings are not loaded again between cases, so the locale must be looked at when a
        // string is asked for.
        setLocale(c.locale);
        ZString* text = manager->getString(ResourceId(STR_MENU, c.index));
        // Null becomes "(null)" on both sides, since a std::string can't be built from a null
        // pointer.
        EXPECT_EQ(text ? text->getUtf8String() : std::string("(null)"), c.text ? c.text : "(null)");
    }
}

TEST(ApplicationResourceMgr, InitMakesItAtTheScreenScaleAndTerminateReleasesIt)
{
    NX3::Services::instance()->releaseAll();
    auto stuff = std::make_shared<NX3::IosStuff>();
    // The scale is set and registered before init, which takes the manager's font scale from it.
    stuff->setContentScale(2.0f);
    NX3::Services::instance()->set<NX3::IosStuff>(stuff);
    NX::Application application;
    application.init(640.0f, 960.0f);
    ResourceMgr* made = application.getResourceMgr();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->fontScale, 2.0f);
    // Init also installs the look-ups that widgets and texts use; terminate must clear them, as
    // checked below, so they don't lead to a released manager.
    EXPECT_TRUE(ImageResources::texture);
    EXPECT_TRUE(TextResources::string);
    EXPECT_EQ(WidgetHooks::findRootView(), application.getRootViewProxy()->getRootView());
    EXPECT_NE(WidgetHooks::findRootView(), nullptr);
    application.terminate();
    EXPECT_EQ(WidgetHooks::findRootView(), nullptr);
    EXPECT_EQ(application.getResourceMgr(), nullptr);
    EXPECT_FALSE(ImageResources::texture);
    EXPECT_FALSE(TextResources::string);
    // Clears the process-wide instance, so the next test doesn't meet this application's.
    NX::SessionHelper::setInstance(nullptr);
    ZAutoreleasePool::drain();
}

// The host registers how the run keeps time before it makes the application. The manager the application makes then
// walks its background queue inside the call in a run paced by its frames, and on a thread of its own otherwise.
TEST(ApplicationResourceMgr, TheHostsRunModeDecidesWhichThreadWalksTheBackgroundQueue)
{
    struct Case {
        const char* name;
        // Null means that the host registered no mode, which must behave like a windowed run.
        std::shared_ptr<NX3::RunMode> mode;
        bool insideTheCall;
    };
    const Case cases[] = {
        {"none registered", nullptr, false},
        {"windowed", std::make_shared<NX3::RunMode>(), false},
        {"frames only", std::make_shared<NX3::RunMode>(NX3::RunMode{true}), true},
    };
    struct ThreadDelegate : RecordingDelegate {
        void onAllResourcesLoaded() override
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                // Written before the base class reports completion, so the test reads the finished
                // value after its wait.
                reporter = std::this_thread::get_id();
            }
            // Called after the inner block has let go of the mutex, so the base class is free to
            // lock it.
            RecordingDelegate::onAllResourcesLoaded();
        }
        std::thread::id reporter;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NX3::Services::instance()->releaseAll();
        // Registered before init, because the manager made there takes its run mode from the
        // services.
        if (c.mode)
            NX3::Services::instance()->set<NX3::RunMode>(c.mode);
        NX::Application application;
        application.init(640.0f, 960.0f);
        ResourceMgr* made = application.getResourceMgr();
        ASSERT_NE(made, nullptr);
        ThreadDelegate delegate;
        made->setDelegate(&delegate);
        // The test queues nothing, and the one report still has to come.
        made->loadQueuedInBackground();
        delegate.waitForCompletion();
        made->setDelegate(nullptr);
        EXPECT_EQ(delegate.completions, 1);
        // The ids are equal when the walk ran inside the call above and differ when a loader
        // thread made the report.
        EXPECT_EQ(delegate.reporter == std::this_thread::get_id(), c.insideTheCall);
        application.terminate();
        NX::SessionHelper::setInstance(nullptr);
        ZAutoreleasePool::drain();
    }
}
