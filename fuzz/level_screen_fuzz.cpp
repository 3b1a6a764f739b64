// Bytes as the first level's file, played on the level screen of the whole game: the first byte picks what the
// player does (nothing, a restart from the pause screen, from the HUD) and when; the rest is the file. The level is
// loaded by a restart, played for five seconds (a loss restarts it by itself) and reloaded once more, so whatever
// a file holds ends its level at the safe point only, and a file that does not load leaves for the menu.
#include "game/level/GameController.h"
#include "game/level/hud/GameHud.h"
#include "game/level/hud/PauseScreen.h"
#include "game/scene/GameState.h"
#include "game/scene/IntroController.h"
#include "game/shell/EarlyServices.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceValues.h"
#include "game/app/Mok2Application.h"
#include "game/app/Mok2RootController.h"
#include "game/shell/ScreenIndex.h"
#include "game/shell/ZFileMapLoader.h"
#include "game/shell/ZMapLoader.h"
#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/RunMode.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int32_t kPlayFrames = 300;
constexpr size_t kMaxFileSize = 1 << 16;

/// The bundle's maps with the first level's file taken from the input.
class FuzzedFirstLevel : public ZFileMapLoader {
public:
    ZData* loadMapFile(ZString* name) override
    {
        if (!name || !firstName || !name->isEqualToString(firstName))
            return ZFileMapLoader::loadMapFile(name);
        return ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size()));
    }

    std::string text;
    /// Retained for the process.
    ZString* firstName = nullptr;
};

struct Game {
    Mok2Application* app = nullptr;
    FuzzedFirstLevel* levels = nullptr;
    std::unique_ptr<GLContext> context;
};

Mok2RootController* rootOf(const Game& game)
{
    return dynamic_cast<Mok2RootController*>(game.app->getRootController());
}

GameController* levelOf(const Game& game)
{
    return dynamic_cast<GameController*>(rootOf(game)->getChildView(ScreenIndex::Level));
}

/// Updates only: drawing every level again grows the software renderer's memory past the fuzzer's limit. The
/// platform's loop drains the pool after each frame.
void frame(const Game& game)
{
    game.app->update(kFrame);
    ZAutoreleasePool::drain();
}

/// Frames until the level screen shows with nothing over it, at most the given number; a first start's intro is
/// ended as a swipe would end it.
bool runUntilTheLevelShows(const Game& game, int32_t limit)
{
    bool introEnded = false;
    for (int32_t i = 0; i < limit; ++i) {
        Mok2RootController* root = rootOf(game);
        GameController* level = levelOf(game);
        if (level && root->getActiveChildIndex() == ScreenIndex::Level && !root->isTransitionActive()) {
            auto* intro = dynamic_cast<IntroController*>(level->getActiveChildView());
            if (intro && !introEnded)
                intro->introFinished();
            introEnded = introEnded || intro;
            if (!level->getActiveChildView() && !level->isTransitionActive())
                return true;
        }
        frame(game);
    }
    return false;
}

/// The game of a new player over an empty data folder, on the first level's screen, once for the process.
Game* launch()
{
    setenv("NXKIT_ASSETS", NX_BUNDLE_DIR, 1);
    // the data folder is emptied: never the real home's
    const char* home = std::getenv("NXKIT_HOME");
    if (!home || !*home)
        setenv("NXKIT_HOME", (std::filesystem::temp_directory_path() / "level_screen_fuzz").c_str(), 1);
    std::filesystem::remove_all(NX3::applicationDataFolder());
    NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(NX3::PropertyStore::defaultPath()));
    auto* game = new Game();
    game->context = createHeadlessGLContext(640, 960);
    if (!game->context)
        return nullptr;
    GLES2State::install();
    // paced by its frames, as a headless run of the program
    NX3::Services::instance()->set<NX3::RunMode>(std::make_shared<NX3::RunMode>(NX3::RunMode{true}));
    NX2::initEarlyServices(NX3::Services::instance());
    game->app = new Mok2Application();
    game->app->init(640.0f, 960.0f);
    game->app->resizeScreen(640.0f, 960.0f);
    setUserAge(30);
    if (!runUntilTheLevelShows(*game, 900))
        return nullptr;
    // losses restart the level only while there is energy
    writePrefsInt(ZString::createWithUtf8("ENERGY_MAX_POOL"), -1);
    ZMapLoader* loader = rootOf(*game)->getMapLoader();
    ZString* first = loader ? loader->getMapName(1, 0) : nullptr;
    if (!first)
        return nullptr;
    game->levels = new FuzzedFirstLevel();
    game->levels->init();
    game->levels->firstName = first;
    first->retain();
    loader->setLocation(game->levels);
    return game;
}

/// A restart from the pause screen or the HUD, as the player's touch asks for it.
void restartAsThePlayer(GameController* level, uint8_t how)
{
    if (how == 1) {
        level->onKeyDown(0);
        level->onPauseScreenEvent(PauseScreen::RESTART);
    } else if (how == 2) {
        level->onHudEvent(GameHud::RESTART);
    }
}

void play(const Game& game, uint8_t control)
{
    const int32_t touchFrame = (control >> 2) * 5;
    for (int32_t i = 0; i < kPlayFrames; ++i) {
        GameController* level = levelOf(game);
        if (i == touchFrame && level && rootOf(game)->getActiveChildIndex() == ScreenIndex::Level)
            restartAsThePlayer(level, control & 3);
        frame(game);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Game* game = launch();
    if (!game) {
        // without the game every input would pass unplayed
        std::fprintf(stderr, "level_screen_fuzz: the game did not reach the first level's screen\n");
        std::abort();
    }
    if (size < 1 || size > kMaxFileSize)
        return 0;
    game->levels->text.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    // earlier losses would bring the offers that freeze the level
    writePrefsInt(ZString::createWithUtf8("PREFS_LOSE_SEQUENCE_COUNTER"), 0);
    // a file that did not load left for the menu: the level screen opens again, as from the map
    if (rootOf(*game)->getActiveChildIndex() != ScreenIndex::Level)
        rootOf(*game)->switchToChild(ScreenIndex::Level, nullptr);
    if (!runUntilTheLevelShows(*game, 600))
        return 0;
    GameState::instance()->stop(GameController::STOP_FREE);
    play(*game, data[0]);
    GameState::instance()->stop(GameController::STOP_FREE);
    play(*game, 0);
    return 0;
}
