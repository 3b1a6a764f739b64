// Plays sample levels without a display: loads a map through the map loader
// into a stand-in of the level controller, plays a scripted touch file at
// 1/60 s a step, prints the game-state events, and writes a screenshot.
//
//   levelrunner [--bundle DIR] [--group G] [--index I] [--map NAME] [--all]
//               [--script FILE] [--steps N] [--seed N] [--screenshot PATH]
//               [--expect win|lose]   (exit 1 unless the last map ends that way, once)
//               [--mode N]            (game mode: 1 plays the fruit challenge)
//               [--controller]        (the level screen itself: HUD, pause and result screens over the scene)
//               [--expect-medal]      (with --controller: exit 1 unless the win also earns the mode's medal, with
//                                      no star taken before the first touch)
//               [--record FILE]       (records the solution; a won level's journal is written to FILE)
//               [--replay]            (plays the level's shipped journal, following each hint where it shows)
//               [--probe X,Y,RRGGBB]  (repeatable: exit 1 unless the screenshot's pixel is that colour, within 12)
//
// Besides touches, a script's "command powerupN" switches the scene to power-up mode N
// with its markers, as the HUD does: the touches then wait for the power-up's tap
// until "command powerup0".
#include "game/level/GameController.h"
#include "game/level/LevelControllerStandIn.h"

#include "game/progression/achievements/AchievementGameReports.h"
#include "game/scene/GameState.h"
#include "game/scene/HintPlayback.h"
#include "game/scene/LevelChallenge.h"
#include "game/scene/LwRecorder.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/GameRandom.h"
#include "game/shell/ZMapLoader.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/widgets/TouchableHint.h"
#include "nxbuild_generated/RecordLw.pb.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceHooks.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/platform/host/HostScript.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/ParticlesSystem.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TextureRebindingTracker.h"
#include "nxkit/ui/TransformStack.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int32_t kWidth = 640;
const int32_t kHeight = 960;
const float kStep = 1.0f / 60.0f;

struct Options {
    std::string bundle;
    int32_t group = 1;
    int32_t index = 0;
    std::string map;
    bool all = false;
    std::string script;
    int32_t steps = 300;
    uint32_t seed = 1;
    int32_t mode = 0;
    std::string screenshot;
    std::string expect;
    bool controller = false;
    bool expectMedal = false;
    std::string record;
    bool replay = false;
    std::vector<std::string> probes;
};

// Counts the ends of the levels the level screen plays.
struct Ends : GameStateDelegate {
    void onWin() override { ++wins; }
    void onLose() override { ++losses; }
    int32_t wins = 0;
    int32_t losses = 0;
};

bool parseOptions(int argc, char** argv, Options& options)
{
    const char* assets = std::getenv("NXKIT_ASSETS");
    options.bundle = assets && *assets ? assets : NX_BUNDLE_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        if (flag == "--all") {
            options.all = true;
        } else if (flag == "--controller") {
            options.controller = true;
        } else if (flag == "--expect-medal") {
            options.expectMedal = true;
        } else if (flag == "--replay") {
            options.replay = true;
        } else if (hasValue && flag == "--bundle") {
            options.bundle = argv[++i];
        } else if (hasValue && flag == "--group") {
            options.group = std::atoi(argv[++i]);
        } else if (hasValue && flag == "--index") {
            options.index = std::atoi(argv[++i]);
        } else if (hasValue && flag == "--map") {
            options.map = argv[++i];
        } else if (hasValue && flag == "--script") {
            options.script = argv[++i];
        } else if (hasValue && flag == "--steps") {
            options.steps = std::max(0, std::atoi(argv[++i]));
        } else if (hasValue && flag == "--seed") {
            options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (hasValue && flag == "--mode") {
            options.mode = std::atoi(argv[++i]);
        } else if (hasValue && flag == "--record") {
            options.record = argv[++i];
        } else if (hasValue && flag == "--probe") {
            options.probes.push_back(argv[++i]);
        } else if (hasValue && flag == "--screenshot") {
            options.screenshot = argv[++i];
        } else if (hasValue && flag == "--expect" && (std::string(argv[i + 1]) == "win" || std::string(argv[i + 1]) == "lose")) {
            options.expect = argv[++i];
        } else {
            std::fprintf(stderr, "levelrunner: unknown or incomplete flag %s\n", flag.c_str());
            return false;
        }
    }
    return true;
}

std::vector<ScriptedEvent> readScript(const std::string& path)
{
    if (path.empty())
        return {};
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return parseHostScript(text.str());
}

// The scene a power-up command switches: the target itself or the level screen's scene.
GameScene* sceneOf(BaseElement* target)
{
    if (auto* controller = dynamic_cast<GameController*>(target))
        return controller->getScene();
    return dynamic_cast<GameScene*>(target);
}

void touch(BaseElement* scene, const ScriptedEvent& event)
{
    if (event.kind == ScriptedEvent::Kind::Command) {
        const std::string prefix = "powerup";
        if (event.command.compare(0, prefix.size(), prefix) != 0) {
            std::fprintf(stderr, "levelrunner: unknown command %s\n", event.command.c_str());
            return;
        }
        const int32_t mode = std::atoi(event.command.c_str() + prefix.size());
        if (GameScene* gameScene = sceneOf(scene)) {
            gameScene->setPowerUpMode(mode, true);
            gameScene->powerUpTouchPending = mode != GameScene::POWER_UP_NONE;
        }
        return;
    }
    NX::Touch t;
    t.id = static_cast<int32_t>(event.finger);
    // the runner draws the design screen 1:1
    t.x = event.x;
    t.y = event.y;
    if (event.kind == ScriptedEvent::Kind::Down)
        scene->onTouchDown(t);
    else if (event.kind == ScriptedEvent::Kind::Move)
        scene->onTouchMove(t);
    else if (event.kind == ScriptedEvent::Kind::Up)
        scene->onTouchUp(t);
}

// "X,Y,RRGGBB": true when the top-row-first image has that colour there, each channel within 12.
bool probeMatches(const std::vector<uint8_t>& image, const std::string& probe)
{
    int x = -1;
    int y = -1;
    unsigned rgb = 0;
    if (std::sscanf(probe.c_str(), "%d,%d,%x", &x, &y, &rgb) != 3 || x < 0 || y < 0 || x >= kWidth || y >= kHeight) {
        std::fprintf(stderr, "levelrunner: bad probe %s\n", probe.c_str());
        return false;
    }
    const uint8_t* p = &image[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
    const int expected[3] = {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                             static_cast<int>(rgb & 0xFF)};
    for (int c = 0; c < 3; ++c) {
        if (std::abs(p[c] - expected[c]) > 12) {
            std::fprintf(stderr, "levelrunner: probe %s found %02x%02x%02x\n", probe.c_str(), p[0], p[1], p[2]);
            return false;
        }
    }
    return true;
}

bool screenshot(BaseElement* scene, const std::string& path, const std::vector<std::string>& probes)
{
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // blended as the application's frame blends: premultiplied colours
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    TransformStack::instance.reset();
    scene->draw();
    glDisable(GL_BLEND);
    std::vector<uint8_t> rows = readPixels(0, 0, kWidth, kHeight);
    // GL gives the bottom row first
    std::vector<uint8_t> image(rows.size());
    const size_t stride = static_cast<size_t>(kWidth) * 4;
    for (int32_t y = 0; y < kHeight; ++y)
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>((kHeight - 1 - y) * stride), stride,
                    image.begin() + static_cast<std::ptrdiff_t>(y * stride));
    bool probed = true;
    for (const std::string& probe : probes)
        probed = probeMatches(image, probe) && probed;
    return writePng(path, kWidth, kHeight, image) && probed;
}

// A hint the playback waits on is followed where it shows: a tap, or a swipe through it.
void followHint(GameScene* scene)
{
    TouchableHint* hint = scene->getPlayback()->isWaitingForTap() ? scene->getTapHint() : nullptr;
    if (!hint)
        return;
    // the hint goes once it is followed
    const bool swipe = hint->action == TouchableHint::Swipe;
    const float x = hint->x;
    NX::Touch t;
    t.id = 0;
    t.x = swipe ? x - 150.0f : x;
    t.y = hint->y;
    scene->onTouchDown(t);
    for (float dx = -100.0f; swipe && dx <= 150.0f; dx += 50.0f) {
        t.x = x + dx;
        scene->onTouchMove(t);
    }
    scene->onTouchUp(t);
}

// The recorded journal of a won level (the win signs it); false when there is none.
bool writeJournal(GameScene* scene, const std::string& path)
{
    const RecordLw::Journal& journal = scene->getRecorder()->getJournal();
    if (!journal.has_signature()) {
        std::fprintf(stderr, "levelrunner: the level was not won, no journal written\n");
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out << journal.SerializeAsString();
    return static_cast<bool>(out);
}

// One map: load, play the script, step, report. False when the map did not load.
bool runMap(ZMapLoader* loader, LevelControllerStandIn& controller, const Options& options, const std::string& name,
            const std::vector<ScriptedEvent>& script)
{
    GameRandom::seed(options.seed);
    GameState::instance()->setGameMode(options.mode);
    if (name.empty())
        loader->loadMap(options.group, options.index);
    else
        loader->loadMapNamed(ZString::createWithUtf8(name.c_str()));
    if (!controller.isLoaded())
        return false;
    GameScene* scene = controller.getScene();
    if (!options.record.empty())
        scene->startRecording();
    if (options.replay) {
        if (!scene->isReplayLoaded()) {
            std::fprintf(stderr, scene->isReplayRefused() ? "levelrunner: the level's journal was refused (see the log)\n"
                                                          : "levelrunner: no shipped journal for this level\n");
            return false;
        }
        scene->startReplay();
    }
    for (int32_t step = 0; step < options.steps; ++step) {
        followHint(scene);
        for (const ScriptedEvent& event : script) {
            if (event.frame == step)
                touch(scene, event);
        }
        scene->update(kStep);
        ZAutoreleasePool::drain();
    }
    std::printf("%s: %d steps, %.2f s\n", loader->getCurrentMapName()->getUtf8String().c_str(), scene->getFrame(),
                static_cast<double>(scene->getTime()));
    return options.record.empty() || writeJournal(scene, options.record);
}

// The level screen over one map, as the root controller opens it: the loaded level starts on activation.
int runController(const Options& options, const std::vector<ScriptedEvent>& script, bool withScreenshots)
{
    GameRandom::seed(options.seed);
    GameController::preloadResources();
    currentResourceMgr()->loadQueued(true);
    View* root = View::create();
    root->retain();
    // a pack played through (levels mode 2): nothing of the player's progress is stored
    GameController::levelsMode = [] { return 2; };
    GameController* controller = GameController::create();
    controller->retain();
    controller->initWithParent(root);
    root->addChildViewWithIndex(controller, 3);
    GameState::instance()->setGameMode(options.mode);
    ZMapLoader* loader = ZMapLoader::create(ZString::createWithUtf8("mok2"), controller);
    loader->retain();
    if (options.map.empty())
        loader->loadMap(options.group, options.index);
    else
        loader->loadMapNamed(ZString::createWithUtf8(options.map.c_str()));
    Ends ends;
    GameState::instance()->addDelegate(&ends);
    GameState::instance()->setNextStartReason(2);
    root->activateChild(3);
    // a star the level hands out before the player's first touch (one lying in the character) earns nothing
    int32_t starsBeforeTouch = -1;
    for (int32_t step = 0; step < options.steps; ++step) {
        for (const ScriptedEvent& event : script) {
            if (event.frame != step)
                continue;
            if (starsBeforeTouch == -1)
                starsBeforeTouch = GameState::instance()->getStars();
            touch(controller, event);
        }
        root->update(kStep);
        ZAutoreleasePool::drain();
    }
    // the level screen measured the win against the mode's goals
    const bool medal = ends.wins == 1 && GameState::instance()->currentChallenge().isFulfilled();
    std::printf("%s: %d steps, %.2f s, %d wins, %d losses, medal %s\n",
                loader->getCurrentMapName()->getUtf8String().c_str(), controller->getScene()->getFrame(),
                static_cast<double>(controller->getScene()->getTime()), ends.wins, ends.losses,
                medal ? "earned" : "missed");
    int failures = 0;
    if (!options.screenshot.empty() && (!withScreenshots || !screenshot(controller, options.screenshot, options.probes))) {
        std::fprintf(stderr, "levelrunner: no screenshot written\n");
        ++failures;
    }
    const bool won = ends.wins == 1 && ends.losses == 0;
    const bool lost = ends.losses == 1 && ends.wins == 0;
    if ((options.expect == "win" && !won) || (options.expect == "lose" && !lost)) {
        std::fprintf(stderr, "levelrunner: expected %s, got %d wins and %d losses\n", options.expect.c_str(), ends.wins,
                     ends.losses);
        ++failures;
    }
    if (options.expectMedal && !medal) {
        std::fprintf(stderr, "levelrunner: the win did not earn the medal of mode %d\n", options.mode);
        ++failures;
    }
    if (options.expectMedal && starsBeforeTouch > 0) {
        std::fprintf(stderr, "levelrunner: %d stars taken before the first touch\n", starsBeforeTouch);
        ++failures;
    }
    GameState::instance()->removeDelegate(&ends);
    root->removeChildView(3);
    loader->release();
    controller->release();
    root->release();
    ZAutoreleasePool::drain();
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options))
        return 2;

    setenv("NXKIT_ASSETS", options.bundle.c_str(), 1);
    // recording is a developer feature
    if (!options.record.empty())
        setDebugEnabledForTesting(true);
    NX3::initFileSystem(NX3::Services::instance());
    // the particles draw from the seeded source too, so a screenshot repeats
    ParticlesSystem::randomSource = GameRandom::next;
    // the missions and the achievements count the level's reports, as they do in the game
    AchievementGameReports::install();
    std::unique_ptr<GLContext> context = createHeadlessGLContext(kWidth, kHeight);
    if (context) {
        GLES2State::install();
        NX3::Services::instance()->set<TextureRebindingTracker>(std::make_shared<TextureRebindingTracker>());
    }
    ScreenSizeMgr::setScreenSize(kWidth, kHeight);
    ScreenSizeMgr::setDrawableSize(kWidth, kHeight);
    NX::Application* application = NX::Application::instance();
    application->init(static_cast<float>(kWidth), static_cast<float>(kHeight));
    if (ResourceMgr* resources = application->getResourceMgr()) {
        resources->setResourceTable(ResourceCatalogue);
        installResourceHooks(resources);
    }

    const std::vector<ScriptedEvent> script = readScript(options.script);
    if (options.controller)
        return runController(options, script, context != nullptr);
    // the level screen's resources, so the gadgets show the element files they are drawn from
    GameController::preloadResources();
    currentResourceMgr()->loadQueued(true);
    LevelControllerStandIn controller([](const std::string& line) { std::printf("  %s\n", line.c_str()); });
    ZMapLoader* loader = ZMapLoader::create(ZString::createWithUtf8("mok2"), &controller);
    loader->retain();

    int failures = 0;
    if (options.all) {
        // kept: every step drains the pool
        ZArray<ZString>* maps = loader->getAllMaps();
        maps->retain();
        for (int32_t i = 0; i < maps->count(); ++i) {
            if (!runMap(loader, controller, options, maps->objectAtIndex(i)->getUtf8String(), script))
                ++failures;
        }
        maps->release();
    } else if (!runMap(loader, controller, options, options.map, script)) {
        ++failures;
    }
    if (!options.screenshot.empty() && controller.isLoaded()) {
        if (!context || !screenshot(controller.getScene(), options.screenshot, options.probes)) {
            std::fprintf(stderr, "levelrunner: no screenshot written, or a probe failed\n");
            ++failures;
        }
    }
    if (!options.expect.empty()) {
        const bool won = controller.getWins() == 1 && controller.getLosses() == 0;
        const bool lost = controller.getLosses() == 1 && controller.getWins() == 0;
        if ((options.expect == "win" && !won) || (options.expect == "lose" && !lost)) {
            std::fprintf(stderr, "levelrunner: expected %s, got %d wins and %d losses\n", options.expect.c_str(),
                         controller.getWins(), controller.getLosses());
            ++failures;
        }
    }
    loader->release();
    ZAutoreleasePool::drain();
    return failures == 0 ? 0 : 1;
}
