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
//               [--trace N]           (prints where each candy is every N steps, in level units)
//               [--mistakes]          (plays the common mistakes: exit 1 when waiting wins, or a mistake leaves the
//                                      level unended 30 s after its last cut)
//               [--hud-clear]         (with --controller: exit 1 when, after the last step, the character's body
//                                      lies under the power-up row or the level caption)
//
// Besides touches, a script's "command powerupN" switches the scene to power-up mode N
// with its markers, as the HUD does: the touches then wait for the power-up's tap
// until "command powerup0".
#include "HudClearance.h"
#include "game/level/GameController.h"
#include "game/level/LevelControllerStandIn.h"

#include "game/effects/Candy.h"
#include "game/elements/Balloon.h"
#include "game/elements/Gubbo.h"
#include "game/elements/Helicopter.h"
#include "game/elements/Magnet.h"
#include "game/elements/Rope.h"
#include "game/elements/SingleBodyObject.h"
#include "game/elements/Thrower.h"
#include "game/scene/BodyDescription.h"

#include "game/progression/achievements/AchievementGameReports.h"
#include "game/scene/GameState.h"
#include "game/scene/HintPlayback.h"
#include "game/scene/LevelChallenge.h"
#include "game/scene/LwRecorder.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/GameRandom.h"
#include "game/shell/Mok2ResourceMgr.h"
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

#include <algorithm>
#include <cmath>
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
    bool mistakes = false;
    bool hudClear = false;
    int32_t trace = 0;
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
        } else if (flag == "--mistakes") {
            options.mistakes = true;
        } else if (flag == "--hud-clear") {
            options.hudClear = true;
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
        } else if (hasValue && flag == "--trace") {
            options.trace = std::max(0, std::atoi(argv[++i]));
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

void drawFrame(BaseElement* scene)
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
}

bool screenshot(BaseElement* scene, const std::string& path, const std::vector<std::string>& probes)
{
    drawFrame(scene);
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

// Loads the map into the bare controller, seeded, in the options' mode; false when it did not load.
bool loadLevel(ZMapLoader* loader, LevelControllerStandIn& controller, const Options& options, const std::string& name)
{
    GameRandom::seed(options.seed);
    GameState::instance()->setGameMode(options.mode);
    if (name.empty())
        loader->loadMap(options.group, options.index);
    else
        loader->loadMapNamed(ZString::createWithUtf8(name.c_str()));
    return controller.isLoaded();
}

// "step N: candy at X,Y" for each candy still in the level (level units: half design pixels).
void printCandies(GameScene* scene, int32_t step)
{
    ZArray<BaseElement>* candies = scene->getList(GameScene::CANDIES);
    for (int32_t i = 0; candies && i < candies->count(); ++i) {
        auto* candy = dynamic_cast<SingleBodyObject*>(candies->objectAtIndex(i));
        if (!candy || !candy->body)
            continue;
        const b2Vec2 at = 0.5f * kPixelsPerMetre * candy->body->GetPosition();
        std::printf("step %d: candy at %.0f,%.0f\n", step, static_cast<double>(at.x), static_cast<double>(at.y));
    }
}

// One map: load, play the script, step, report. False when the map did not load.
bool runMap(ZMapLoader* loader, LevelControllerStandIn& controller, const Options& options, const std::string& name,
            const std::vector<ScriptedEvent>& script)
{
    if (!loadLevel(loader, controller, options, name))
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
        if (options.trace > 0 && step % options.trace == 0)
            printCandies(scene, step);
    }
    std::printf("%s: %d steps, %.2f s\n", loader->getCurrentMapName()->getUtf8String().c_str(), scene->getFrame(),
                static_cast<double>(scene->getTime()));
    return options.record.empty() || writeJournal(scene, options.record);
}

// A common mistake: its name, its touches, and whether a gadget left holding the candy gets the stuck player's taps.
struct Mistake {
    std::string name;
    std::vector<ScriptedEvent> script;
    bool rescued = true;
};

const int32_t kFirstTouch = 30;
// 30 s of game time after the last touch for the level to end; 60 s of waiting must not win
const int32_t kEndSteps = 1800;
const int32_t kWaitSteps = 3600;

ScriptedEvent touchAt(int32_t frame, ScriptedEvent::Kind kind, int64_t finger, const b2Vec2& at)
{
    ScriptedEvent event;
    event.frame = frame;
    event.kind = kind;
    event.finger = finger;
    event.x = at.x;
    event.y = at.y;
    return event;
}

// A straight drag (pixels) that moves once a step for the given steps.
void addDrag(std::vector<ScriptedEvent>& script, int32_t frame, int64_t finger, const b2Vec2& from, const b2Vec2& to,
             int32_t steps)
{
    script.push_back(touchAt(frame, ScriptedEvent::Kind::Down, finger, from));
    for (int32_t i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        script.push_back(touchAt(frame + i, ScriptedEvent::Kind::Move, finger, from + t * (to - from)));
    }
    script.push_back(touchAt(frame + steps + 1, ScriptedEvent::Kind::Up, finger, to));
}

// Where a rope is cut across its middle link (pixels): a short stroke square to the rope.
struct Crossing {
    b2Vec2 from;
    b2Vec2 to;
};

std::vector<Crossing> ropeCrossings(GameScene* scene, bool (*keep)(Rope*) = nullptr)
{
    std::vector<Crossing> crossings;
    ZArray<BaseElement>* ropes = scene->getList(GameScene::ROPES);
    for (int32_t i = 0; ropes && i < ropes->count(); ++i) {
        auto* rope = dynamic_cast<Rope*>(ropes->objectAtIndex(i));
        if (!rope || rope->isCut() || rope->getBodyCount() < 2 || (keep && !keep(rope)))
            continue;
        const int32_t middle = rope->getBodyCount() / 2;
        const b2Vec2 a = rope->getBody(middle - 1)->GetPosition();
        const b2Vec2 b = rope->getBody(middle)->GetPosition();
        b2Vec2 across(a.y - b.y, b.x - a.x);
        if (across.Normalize() == 0.0f)
            across.Set(1.0f, 0.0f);
        const b2Vec2 centre = 0.5f * kPixelsPerMetre * (a + b);
        crossings.push_back({centre - 40.0f * across, centre + 40.0f * across});
    }
    return crossings;
}

// A gadget the player taps, and where (pixels).
struct TapTarget {
    std::string name;
    b2Vec2 at;
};

// Every gadget of the level that waits for a tap, in list order.
std::vector<TapTarget> tapTargets(GameScene* scene)
{
    static const struct {
        GameScene::ObjectList list;
        const char* name;
    } kinds[] = {{GameScene::HELICOPTERS, "helicopter"}, {GameScene::BALLOONS, "balloon"},
                 {GameScene::THROWERS, "thrower"},       {GameScene::PUMPS, "pump"},
                 {GameScene::MAGNETS, "magnet"},         {GameScene::SNAILS, "snail"},
                 {GameScene::GREMLINS, "gremlin"},       {GameScene::FROGS, "frog"}};
    std::vector<TapTarget> targets;
    for (const auto& kind : kinds) {
        ZArray<BaseElement>* list = scene->getList(kind.list);
        for (int32_t i = 0; list && i < list->count(); ++i) {
            if (BaseElement* gadget = list->objectAtIndex(i))
                targets.push_back({std::string(kind.name) + " " + std::to_string(i), b2Vec2(gadget->x, gadget->y)});
        }
    }
    return targets;
}

void addTap(std::vector<ScriptedEvent>& script, int32_t frame, const b2Vec2& at)
{
    script.push_back(touchAt(frame, ScriptedEvent::Kind::Down, 0, at));
    script.push_back(touchAt(frame + 1, ScriptedEvent::Kind::Up, 0, at));
}

// The teleport armed as the HUD arms it, then the tap that sends the character there.
void addTeleport(std::vector<ScriptedEvent>& script, int32_t frame, const b2Vec2& at)
{
    ScriptedEvent arm = touchAt(frame, ScriptedEvent::Kind::Command, 0, at);
    arm.command = "powerup" + std::to_string(GameScene::POWER_UP_TELEPORT);
    script.push_back(arm);
    addTap(script, frame + 30, at);
    ScriptedEvent done = touchAt(frame + 32, ScriptedEvent::Kind::Command, 0, at);
    done.command = "powerup" + std::to_string(GameScene::POWER_UP_NONE);
    script.push_back(done);
}

// Each gadget tapped at the wrong time: before any cut (the mistake then cuts the rest), twice a second apart, and
// three seconds after every rope was cut at once; and every gadget at once at the start.
std::vector<Mistake> tapMistakes(const std::vector<TapTarget>& targets, const std::vector<Crossing>& crossings)
{
    std::vector<Mistake> mistakes;
    Mistake together{"every gadget tapped at the start", {}};
    for (size_t i = 0; i < targets.size(); ++i)
        addTap(together.script, kFirstTouch + 2 * static_cast<int32_t>(i), targets[i].at);
    if (targets.size() > 1)
        mistakes.push_back(together);
    for (const TapTarget& target : targets) {
        Mistake first{target.name + " tapped before any cut", {}};
        addTap(first.script, kFirstTouch, target.at);
        mistakes.push_back(first);
        Mistake twice{target.name + " tapped twice a second apart", {}};
        addTap(twice.script, kFirstTouch, target.at);
        addTap(twice.script, kFirstTouch + 60, target.at);
        mistakes.push_back(twice);
        if (crossings.empty())
            continue;
        Mistake late{target.name + " tapped 3 s after every rope was cut", {}};
        for (size_t i = 0; i < crossings.size() && i < 10; ++i)
            addDrag(late.script, kFirstTouch, static_cast<int64_t>(i), crossings[i].from, crossings[i].to, 2);
        addTap(late.script, kFirstTouch + 180, target.at);
        mistakes.push_back(late);
    }
    return mistakes;
}

// A level with nothing to cut or tap is played with the teleport: the character sent to each point of a grid over
// the screen (the wrong places among them), at once and three seconds later. A point the character may not go to (in
// a wall, or where it stands) is refused by the game, so it is no mistake to play.
std::vector<Mistake> teleportMistakes(GameScene* scene)
{
    std::vector<Mistake> mistakes;
    ZArray<BaseElement>* characters = scene->getList(GameScene::GUBBOS);
    auto* character =
        characters && characters->count() > 0 ? dynamic_cast<Gubbo*>(characters->objectAtIndex(0)) : nullptr;
    if (!character)
        return mistakes;
    for (int32_t row = 1; row <= 5; ++row) {
        for (int32_t column = 1; column <= 4; ++column) {
            const b2Vec2 at(static_cast<float>(kWidth * column / 5), static_cast<float>(kHeight * row / 6));
            if (!character->canTeleportTo((1.0f / kPixelsPerMetre) * at))
                continue;
            Mistake sent{"teleported to " + std::to_string(static_cast<int32_t>(at.x)) + "," +
                             std::to_string(static_cast<int32_t>(at.y)),
                         {}};
            addTeleport(sent.script, kFirstTouch, at);
            mistakes.push_back(sent);
            Mistake late{sent.name + " 3 s in", {}};
            addTeleport(late.script, kFirstTouch + 180, at);
            mistakes.push_back(late);
        }
    }
    return mistakes;
}

// Every rope at once, each rope alone in every order (the wrong one first among them), and screen-wide drags slow
// and fast both ways at the height of each rope's middle, none of them tapping a gadget; and the gadgets tapped at
// the wrong times.
std::vector<Mistake> commonMistakes(GameScene* scene)
{
    const std::vector<Crossing> crossings = ropeCrossings(scene);
    const std::vector<TapTarget> targets = tapTargets(scene);
    if (crossings.empty() && targets.empty())
        return teleportMistakes(scene);
    std::vector<Mistake> mistakes = tapMistakes(targets, crossings);
    Mistake together{"all ropes at once", {}};
    for (size_t i = 0; i < crossings.size() && i < 10; ++i)
        addDrag(together.script, kFirstTouch, static_cast<int64_t>(i), crossings[i].from, crossings[i].to, 2);
    if (!crossings.empty())
        mistakes.push_back(together);
    // a player who never taps a gadget: what holds the candy must let it end by itself. A helicopter carries its load
    // round its path until a tap, so its levels keep the stuck player's taps.
    ZArray<BaseElement>* helicopters = scene->getList(GameScene::HELICOPTERS);
    if (!crossings.empty() && !targets.empty() && !(helicopters && helicopters->count() > 0))
        mistakes.push_back({"all ropes at once, no gadget ever tapped", together.script, false});
    std::vector<size_t> order(crossings.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // at most six orders: a level with many ropes gets its first six
    for (int32_t orders = 0; crossings.size() > 1 && orders < 6; ++orders) {
        Mistake oneByOne{"one rope at a time, order", {}};
        for (size_t k = 0; k < order.size(); ++k) {
            oneByOne.name += " " + std::to_string(order[k]);
            const Crossing& c = crossings[order[k]];
            addDrag(oneByOne.script, kFirstTouch + 60 * static_cast<int32_t>(k), 0, c.from, c.to, 2);
        }
        mistakes.push_back(oneByOne);
        if (!std::next_permutation(order.begin(), order.end()))
            break;
    }
    // to the nearest 10 px, each height once; a level without ropes has nothing to drag across
    std::vector<int32_t> heights;
    for (const Crossing& c : crossings)
        heights.push_back(10 * static_cast<int32_t>(std::lround(0.05f * (c.from.y + c.to.y))));
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    for (int32_t height : heights) {
        const auto y = static_cast<float>(height);
        for (int32_t steps : {3, 15, 20, 45}) {
            for (bool rightward : {true, false}) {
                Mistake drag{"drag at y " + std::to_string(height) + " over " + std::to_string(steps) +
                                 (rightward ? " steps rightward" : " steps leftward"),
                             {}};
                const b2Vec2 left(0.0f, y);
                const b2Vec2 right(static_cast<float>(kWidth), y);
                addDrag(drag.script, kFirstTouch, 0, rightward ? left : right, rightward ? right : left, steps);
                mistakes.push_back(drag);
            }
        }
    }
    return mistakes;
}

// One stroke across a rope, all in this step.
void cutAcross(GameScene* scene, const Crossing& c)
{
    touch(scene, touchAt(0, ScriptedEvent::Kind::Down, 0, c.from));
    touch(scene, touchAt(0, ScriptedEvent::Kind::Move, 0, 0.5f * (c.from + c.to)));
    touch(scene, touchAt(0, ScriptedEvent::Kind::Move, 0, c.to));
    touch(scene, touchAt(0, ScriptedEvent::Kind::Up, 0, c.to));
}

// Cuts every rope still whole, each with its own stroke, all in this step.
void cutTheRest(GameScene* scene)
{
    for (const Crossing& c : ropeCrossings(scene))
        cutAcross(scene, c);
}

// Taps each gadget that still holds the candy for a tap to come: a thrower with a catch, a helicopter carrying the
// candy, a magnet switched on.
void tapHoldingGadgets(GameScene* scene)
{
    std::vector<b2Vec2> taps;
    auto collect = [&](GameScene::ObjectList kind, auto holds) {
        ZArray<BaseElement>* list = scene->getList(kind);
        for (int32_t i = 0; list && i < list->count(); ++i) {
            BaseElement* gadget = list->objectAtIndex(i);
            if (gadget && holds(gadget))
                taps.emplace_back(gadget->x, gadget->y);
        }
    };
    collect(GameScene::THROWERS, [](BaseElement* e) { return static_cast<Thrower*>(e)->getCaught() != nullptr; });
    collect(GameScene::HELICOPTERS, [](BaseElement* e) { return static_cast<Helicopter*>(e)->isLoadCandy(); });
    collect(GameScene::MAGNETS, [](BaseElement* e) { return static_cast<Magnet*>(e)->isActive(); });
    for (const b2Vec2& at : taps) {
        touch(scene, touchAt(0, ScriptedEvent::Kind::Down, 0, at));
        touch(scene, touchAt(0, ScriptedEvent::Kind::Up, 0, at));
    }
}

// Plays a loaded level with the script until it ends or the steps run out; true when it ended. At the step
// `finish` (when not negative) every rope left whole is cut, so that a mistake always cuts all of them; from then
// on, each second, a gadget holding the candy gets the tap the player would give it at last.
bool playUntilEnd(LevelControllerStandIn& controller, const std::vector<ScriptedEvent>& script, int32_t steps,
                  int32_t finish, bool rescued)
{
    const int32_t ends = controller.getWins() + controller.getLosses();
    GameScene* scene = controller.getScene();
    for (int32_t step = 0; step < steps; ++step) {
        for (const ScriptedEvent& event : script) {
            if (event.frame == step)
                touch(scene, event);
        }
        if (step == finish)
            cutTheRest(scene);
        else if (rescued && finish >= 0 && step > finish && (step - finish) % 60 == 0)
            tapHoldingGadgets(scene);
        scene->update(kStep);
        ZAutoreleasePool::drain();
        if (controller.getWins() + controller.getLosses() != ends)
            return true;
    }
    return false;
}

// The level element a body belongs to, or null.
SingleBodyObject* elementOf(b2Body* body)
{
    return body ? reinterpret_cast<SingleBodyObject*>(body->GetUserData().pointer) : nullptr;
}

// True when the rope is whole and one of its ends is a balloon.
bool holdsBalloon(Rope* rope)
{
    return !rope->isCut() && (dynamic_cast<Balloon*>(elementOf(rope->getFirstBody())) ||
                              dynamic_cast<Balloon*>(elementOf(rope->getSecondBody())));
}

// The live balloons whose whole rope ties them to the candy.
std::vector<Balloon*> balloonsOn(GameScene* scene, Candy* candy)
{
    std::vector<Balloon*> held;
    ZArray<BaseElement>* ropes = scene->getList(GameScene::ROPES);
    for (int32_t i = 0; ropes && i < ropes->count(); ++i) {
        auto* rope = dynamic_cast<Rope*>(ropes->objectAtIndex(i));
        if (!rope || !holdsBalloon(rope))
            continue;
        SingleBodyObject* first = elementOf(rope->getFirstBody());
        SingleBodyObject* second = elementOf(rope->getSecondBody());
        auto* balloon = dynamic_cast<Balloon*>(first == candy ? second : first);
        if ((first == candy || second == candy) && balloon && balloon->isAlive())
            held.push_back(balloon);
    }
    return held;
}

// True when the body touches no solid fixture.
bool inOpenAir(b2Body* body)
{
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        const b2Contact* contact = edge->contact;
        if (contact->IsTouching() && !contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor())
            return false;
    }
    return true;
}

// True when the level has balloons or a balloon generator.
bool hasBalloons(GameScene* scene)
{
    for (GameScene::ObjectList kind : {GameScene::BALLOONS, GameScene::BALLOON_GENERATORS}) {
        ZArray<BaseElement>* list = scene->getList(kind);
        if (list && list->count() > 0)
            return true;
    }
    return false;
}

// On a level with balloons: every rope that holds no balloon is cut at the start, and once the candy hangs from
// two or more balloons in open air, each but one is tapped; the level must end within 30 s of those taps. True when
// it ends, or when the candy never hangs so.
bool oneBalloonLeftEnds(LevelControllerStandIn& controller)
{
    GameScene* scene = controller.getScene();
    const int32_t ends = controller.getWins() + controller.getLosses();
    int32_t popped = -1;
    for (int32_t step = 0; popped < 0 ? step < kWaitSteps : step < popped + kEndSteps; ++step) {
        if (step == kFirstTouch) {
            for (const Crossing& c : ropeCrossings(scene, [](Rope* rope) { return !holdsBalloon(rope); }))
                cutAcross(scene, c);
        }
        auto* candies = scene->getList(GameScene::CANDIES);
        auto* candy = candies && candies->count() > 0 ? dynamic_cast<Candy*>(candies->objectAtIndex(0)) : nullptr;
        const std::vector<Balloon*> held = candy && candy->body ? balloonsOn(scene, candy) : std::vector<Balloon*>{};
        if (popped < 0 && held.size() > 1 && inOpenAir(candy->body)) {
            for (size_t i = 1; i < held.size(); ++i) {
                touch(scene, touchAt(0, ScriptedEvent::Kind::Down, 0, b2Vec2(held[i]->x, held[i]->y)));
                touch(scene, touchAt(0, ScriptedEvent::Kind::Up, 0, b2Vec2(held[i]->x, held[i]->y)));
            }
            popped = step;
        }
        scene->update(kStep);
        ZAutoreleasePool::drain();
        if (controller.getWins() + controller.getLosses() != ends)
            return true;
    }
    return popped < 0;
}

// Waits 60 s untouched (a win there fails), then plays each common mistake on a fresh load: each must end within
// 30 s of its last cut. The number of failures.
int playMistakes(ZMapLoader* loader, LevelControllerStandIn& controller, const Options& options)
{
    if (!loadLevel(loader, controller, options, options.map))
        return 1;
    const std::string name = loader->getCurrentMapName()->getUtf8String();
    const std::vector<Mistake> mistakes = commonMistakes(controller.getScene());
    const bool balloons = hasBalloons(controller.getScene());
    int failures = 0;
    const int32_t wins = controller.getWins();
    playUntilEnd(controller, {}, kWaitSteps, -1, false);
    if (controller.getWins() != wins) {
        std::fprintf(stderr, "levelrunner: %s is won without a touch\n", name.c_str());
        ++failures;
    }
    for (const Mistake& mistake : mistakes) {
        loadLevel(loader, controller, options, options.map);
        // a second after its last touch the mistake cuts what it left whole, then the level has 30 s to end
        const int32_t finish = (mistake.script.empty() ? kFirstTouch : mistake.script.back().frame) + 60;
        if (!playUntilEnd(controller, mistake.script, finish + kEndSteps, finish, mistake.rescued)) {
            std::fprintf(stderr, "levelrunner: %s: %s leaves the level unended\n", name.c_str(), mistake.name.c_str());
            ++failures;
        }
    }
    if (balloons) {
        loadLevel(loader, controller, options, options.map);
        if (!oneBalloonLeftEnds(controller)) {
            std::fprintf(stderr, "levelrunner: %s: one balloon left in open air leaves the level unended\n",
                         name.c_str());
            ++failures;
        }
    }
    std::printf("%s: %zu mistakes played, %d failed\n", name.c_str(), mistakes.size(), failures);
    return failures;
}

// The level screen over one map, as the root controller opens it: the loaded level starts on activation.
int runController(const Options& options, const std::vector<ScriptedEvent>& script, bool withScreenshots)
{
    GameRandom::seed(options.seed);
    // the language's fonts and the menu strings, which the start-up loads for the whole run: the HUD's caption
    // ("Level N") is made of them
    queueLocalizedResources(currentResourceMgr(), GROUP_localized_font);
    currentResourceMgr()->addToQueue(STR_MENU);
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
    ZMapLoader* loader = ZMapLoader::create(ZString::createWithUtf8("mok2"), controller->levelFileReceiver());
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
    if (options.hudClear) {
        // the boxes are those of the last draw
        if (withScreenshots && options.screenshot.empty())
            drawFrame(controller);
        if (!withScreenshots || !characterClearOfHud(controller, loader->getCurrentMapName()->getUtf8String()))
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
    if (options.mistakes) {
        failures = playMistakes(loader, controller, options);
    } else if (options.all) {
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
