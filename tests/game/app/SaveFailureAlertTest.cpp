#include "tests/game/app/ShellApp.h"

#include "game/level/GameController.h"
#include "game/scene/GameScene.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/widgets/Mok2Popup.h"
#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Button.h"
#include "tests/core/ReadOnlyFolder.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/widgets/render/PopupProbes.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

/// The data folder's writes refused as a folder without write permission refuses them: by its mode, or, for a user
/// the mode does not stop (root), by the store's open failing as that folder makes it fail.
class RefusedSaves {
public:
    RefusedSaves() : m_folder(NX3::applicationDataFolder())
    {
        if (m_folder.stopsWrites())
            return;
        NX3::PropertyStore::WriteCalls refused = NX3::PropertyStore::WriteCalls::system();
        refused.open = [](const char*, int, mode_t) {
            errno = EACCES;
            return -1;
        };
        NX3::PropertyStore::standard()->setWriteCalls(refused);
        m_openRefused = true;
    }
    ~RefusedSaves() { restore(); }
    RefusedSaves(const RefusedSaves&) = delete;
    RefusedSaves& operator=(const RefusedSaves&) = delete;

    void restore()
    {
        m_folder.restore();
        if (m_openRefused)
            NX3::PropertyStore::standard()->setWriteCalls(NX3::PropertyStore::WriteCalls::system());
        m_openRefused = false;
    }

private:
    ReadOnlyFolder m_folder;
    bool m_openRefused = false;
};

/// The product over a data folder that stops taking writes.
class SaveFailureAlertTest : public ShellAppTest {
protected:
    /// The message popups over the open screen.
    std::vector<Mok2Popup*> alerts() const
    {
        std::vector<Mok2Popup*> shown;
        View* screen = root()->getDeepestActiveView();
        for (int32_t i = 0; screen && i < screen->childrenCount(); ++i) {
            if (auto* popup = dynamic_cast<Mok2Popup*>(screen->getChild(i)))
                shown.push_back(popup);
        }
        return shown;
    }

    bool runUntilAnAlert(int limit = 300)
    {
        for (int i = 0; i < limit && alerts().empty(); ++i)
            frames(1);
        return !alerts().empty();
    }

    /// A preference changed and saved at once, as the game's settings are.
    static void saveAChange(int32_t value)
    {
        Preferences::instance->setIntForKey(value, ZString::createWithUtf8("TEST_SAVE_ATTEMPT"), true);
    }

    /// The first level as the intro leaves it, ready to be won.
    GameController* firstLevel()
    {
        setUserAge(30);
        if (!runUntilChild(ScreenIndex::Level) || !passIntro())
            return nullptr;
        return dynamic_cast<GameController*>(root()->getChildView(ScreenIndex::Level));
    }

    /// The first level's status as the file on disk holds it.
    static int64_t storedFirstLevelStatus()
    {
        const NX3::PropertyStore disk(NX3::PropertyStore::defaultPath());
        return disk.get(makePrefsKey(PREFS_LEVEL_STATUS_, 0, 0)->getUtf8String()).int64Value();
    }
};

} // namespace

// Saves failing in play: one alert with the reason after the frame, closed with its OK button; the level is then
// won as ever, and once the folder takes writes again the next save stores the win without an error.
TEST_F(SaveFailureAlertTest, SavesFailingInPlayAreToldOnceAndTheGameGoesOn)
{
    launch();
    GameController* level = firstLevel();
    ASSERT_NE(level, nullptr);
    RefusedSaves refused;
    // the level's background at the left edge, beside the popup's frame (rows counted from the bottom)
    const auto besideTheFrame = [] {
        const Pixel p = readPixel(20, 480);
        return p.r + p.g + p.b;
    };
    const int litBefore = besideTheFrame();
    RecordingLogObserver log;
    saveAChange(1);
    saveAChange(2);
    EXPECT_TRUE(alerts().empty()) << "shown after the frame, not inside the save";
    ASSERT_TRUE(runUntilAnAlert());
    ASSERT_EQ(alerts().size(), 1u);
    Mok2Popup* alert = alerts()[0];
    const std::vector<std::string> texts = labelTexts(alert);
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts[0].find("(Permission denied)"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("cannot be saved"), std::string::npos) << texts[0];
    EXPECT_EQ(log.count("Cannot write " + NX3::PropertyStore::defaultPath() + ": Permission denied"), 1u);

    // the OK button answers once the popup has grown in
    for (int i = 0; i < 120 && alert->touchLock; ++i)
        frames(1);
    frames(1);
    EXPECT_LT(besideTheFrame(), litBefore * 3 / 4) << "drawn over the level, which it dims";
    std::vector<Button*> buttons;
    collectElements(alert, buttons);
    ASSERT_EQ(buttons.size(), 1u) << "OK alone";
    Button* ok = buttons[0];
    const NX::Touch finger{0, ok->drawX + ok->width / 2, ok->drawY + ok->height / 2};
    root()->onTouchDown(finger);
    root()->onTouchUp(finger);
    for (int i = 0; i < 120 && !alerts().empty(); ++i)
        frames(1);
    EXPECT_TRUE(alerts().empty()) << "OK closes the alert";

    const int64_t storedBefore = storedFirstLevelStatus();
    level->getScene()->onLevelWon();
    frames(1);
    EXPECT_TRUE(level->isResultScreenVisible()) << "a win while saves fail still plays";
    EXPECT_TRUE(isLevelCompleted(0, 0));
    frames(30);
    EXPECT_TRUE(alerts().empty()) << "told once a run";
    EXPECT_EQ(log.count("Cannot write " + NX3::PropertyStore::defaultPath()), 1u) << "one line for the one reason";
    EXPECT_EQ(storedFirstLevelStatus(), storedBefore);

    refused.restore();
    RecordingLogObserver afterwards;
    Preferences::instance->savePreferences();
    EXPECT_EQ(afterwards.count("[E] "), 0u) << "a save that works again logs no error";
    EXPECT_EQ(storedFirstLevelStatus(), getLevelStatus(0, 0)) << "the win reaches the file";
    frames(30);
    EXPECT_TRUE(alerts().empty()) << "nor shows anything";
}

// A folder read-only from the launch: its first save fails at once, but nothing shows over the start-up screen;
// the alert waits for the first screen.
TEST_F(SaveFailureAlertTest, AFailureAtLaunchWaitsForTheFirstScreen)
{
    std::filesystem::create_directories(NX3::applicationDataFolder());
    RefusedSaves refused;
    RecordingLogObserver log;
    launch();
    EXPECT_TRUE(log.contains("Cannot write " + NX3::PropertyStore::defaultPath() + ": Permission denied"));
    setUserAge(30);
    const auto levelIsUp = [&] { return activeChild() == ScreenIndex::Level && !root()->isTransitionActive(); };
    for (int i = 0; i < 600 && !levelIsUp(); ++i) {
        frames(1);
        // the frame that brings the level up may end with the alert
        if (!alerts().empty() && !levelIsUp())
            FAIL() << "shown over screen " << activeChild() << " before the first screen was up";
    }
    ASSERT_TRUE(levelIsUp());
    ASSERT_TRUE(runUntilAnAlert());
    EXPECT_EQ(alerts().size(), 1u);
    frames(30);
    EXPECT_EQ(alerts().size(), 1u) << "one alert";
}

// A file the game must not write over (a newer build's, or one it could not read) plays from defaults: the player is
// told once, on the first screen, and the file stays byte for byte.
TEST_F(SaveFailureAlertTest, AFileKeptUntouchedIsToldOnceAndStaysAsItWas)
{
    struct Case {
        const char* name = nullptr;
        bool unreadable = false;
        const char* reason = nullptr;
    };
    const Case kCases[] = {
        {"a newer build's file", false, "a newer build wrote it"},
        {"an unreadable file", true, "it could not be read"},
    };
    const std::string path = NX3::PropertyStore::defaultPath();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        {
            NX3::PropertyStore file(path);
            file.set("PREFS_FORMAT_VERSION", NX3::PropertyValue(int64_t{c.unreadable ? 9 : 10}));
            file.set("PREFS_USER_AGE", NX3::PropertyValue(int64_t{30}));
            ASSERT_TRUE(file.synchronize());
        }
        std::ifstream in(path, std::ios::binary);
        const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        NX3::PropertyStore::ReadCalls calls = NX3::PropertyStore::ReadCalls::system();
        if (c.unreadable)
            calls.open = [](const char*, int) {
                errno = EACCES;
                return -1;
            };
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(path, calls));
        // the key-value storage too works on the store of the moment it is made
        NX3::Services::instance()->releaseAll();
        startServices();
        launch();
        setUserAge(30);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
        ASSERT_TRUE(runUntilAnAlert());
        ASSERT_EQ(alerts().size(), 1u);
        const std::vector<std::string> texts = labelTexts(alerts()[0]);
        ASSERT_FALSE(texts.empty());
        EXPECT_NE(texts[0].find("cannot be saved"), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find(c.reason), std::string::npos) << texts[0];
        Preferences::instance->savePreferences();
        frames(30);
        EXPECT_EQ(alerts().size(), 1u) << "told once";
        std::ifstream after(path, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), before);
    }
}

// A disk that fills up in play, which root cannot cause with a folder's mode: the saves' writes fail as a full disk
// makes them fail, the alert names it once, and the next save after room is made stores what was waiting.
TEST_F(SaveFailureAlertTest, AFullDiskInPlayIsToldOnceAndTheNextSaveAfterItStores)
{
    launch();
    ASSERT_NE(firstLevel(), nullptr);
    NX3::PropertyStore::WriteCalls full = NX3::PropertyStore::WriteCalls::system();
    full.write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    NX3::PropertyStore::standard()->setWriteCalls(full);
    saveAChange(1);
    saveAChange(2);
    ASSERT_TRUE(runUntilAnAlert());
    ASSERT_EQ(alerts().size(), 1u);
    const std::vector<std::string> texts = labelTexts(alerts()[0]);
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts[0].find("(No space left on device)"), std::string::npos) << texts[0];
    frames(30);
    EXPECT_EQ(alerts().size(), 1u) << "told once";

    NX3::PropertyStore::standard()->setWriteCalls(NX3::PropertyStore::WriteCalls::system());
    ASSERT_TRUE(Preferences::instance->savePreferences());
    const NX3::PropertyStore disk(NX3::PropertyStore::defaultPath());
    EXPECT_EQ(disk.get("TEST_SAVE_ATTEMPT").int64Value(), 2);
}
