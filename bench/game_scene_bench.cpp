// A level's frame, GameScene::update (the world step with the game's contact
// listener, the removal pass, every element's update, the recorder and the
// frame's autorelease drain), next to its peer: a bare b2World built with the
// same bodies, fixtures and joints, without listeners, stepped the same way.
// The sample levels, the gremlin level grown to ten gremlins by taps, and a box
// of 40, 160 and 640 bodies; goal: at most 1.1x the bare world. Both run in
// alternating blocks timed in CPU time, and the median ratio counts, so that
// the load of a shared machine weighs on both sides alike. The bare world is
// copied at load and stepped beside the scene, following the bodies and joints
// the game adds or removes, the damping it sets and where its bodies are and
// how fast they move, so that both step one world; the output says what it
// followed. The game's own part (scene minus bare) is printed per body for the
// boxes, with the 640 bodies' against the 40 bodies' as a goal, so that its
// growth with the bodies shows. The three-rope level's draw, under Mesa without a display, is
// measured against the 16.7 ms frame where a headless GL context can be made
// (goal: at most half of it, the HUD and the screens over the scene taking the rest).
#include "game/elements/GeneralPolygon.h"
#include "game/elements/Gremlin.h"
#include "game/scene/GameScene.h"
#include "game/scene/LwRecorder.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include "bench/LevelArt.h"
#include "bench/RatioReporter.h"
#include "bench/SampleLevels.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kGoal = 1.1;
// The game's own work per body at 640 bodies against 40: each element's update and its record
// are the same work at any count, but 640 elements and their bodies outgrow the caches that 40
// fit in, and the smaller box's part is a few microseconds measured as a difference of two
// medians; past 1.5x the work itself grows with the count.
constexpr double kPerBodyGoal = 1.5;

// The level as loaded, not yet stepped.
GameScene* loadUnsettled(const std::string& xml)
{
    auto* document = new XMLDocument();
    GameScene* scene = GameScene::create();
    scene->retain();
    scene->loadLevel(parse(document, xml));
    document->release();
    return scene;
}

GameScene* loadSampleLevel(const char* file)
{
    loadSampleDesign();
    return loadUnsettled(sampleFile(file));
}

// A floor and two walls wide enough for n planks and wheels stacked ten rows
// high, in level units: each body has as many neighbours at 640 as at 40.
int boxWidth(int n)
{
    return std::max(1, n / 10) * 19 + 20;
}

std::string boxWalls(int n)
{
    const std::string width = std::to_string(boxWidth(n));
    return "<rectangle x=\"" + std::to_string(boxWidth(n) / 2) + "\" y=\"470\" width=\"" + width +
           "\" height=\"20\" body_type=\"static\"/>"
           "<rectangle x=\"0\" y=\"240\" width=\"10\" height=\"480\" body_type=\"static\"/>"
           "<rectangle x=\"" +
           width + "\" y=\"240\" width=\"10\" height=\"480\" body_type=\"static\"/>";
}

// Bodies first to last of the box of n, alternately planks and wheels.
std::string boxBodies(int n, int first, int last)
{
    const int columns = std::max(1, n / 10);
    std::string xml;
    for (int i = first; i < last; ++i) {
        const std::string at = "x=\"" + std::to_string(20 + (i % columns) * 19) + "\" y=\"" +
                               std::to_string(40 + (i / columns) * 38) + "\" ";
        const std::string material = " body_type=\"dynamic\" density=\"1\" friction=\"0.5\" gravityScale=\"1\"/>";
        xml += i % 2 ? "<circle " + at + "radius=\"8\"" + material
                     : "<rectangle " + at + "width=\"16\" height=\"8\"" + material;
    }
    return xml;
}

// A level file holds at most GameScene::MAX_LEVEL_ELEMENTS elements: the bodies
// past those join the scene as the loader adds a shape, listed, drawn and recorded.
GameScene* loadBox(int n)
{
    const int inFile = std::min(n, GameScene::MAX_LEVEL_ELEMENTS - 3);
    GameScene* scene =
        loadUnsettled("<map><layer name=\"Objects\">" + boxWalls(n) + boxBodies(n, 0, inFile) + "</layer></map>");
    auto* document = new XMLDocument();
    ZArray<XMLNode>* rest = parse(document, "<rest>" + boxBodies(n, inFile, n) + "</rest>")->getChildren();
    for (int32_t i = 0; rest && i < rest->count(); ++i) {
        XMLNode* node = rest->objectAtIndex(i);
        ZDictionary* description = ZDictionary::create();
        description->setObjectForKey(node->name, ZString::createWithCString("shapeType"));
        description->addEntriesFromDictionary(node->getAttributes());
        GeneralPolygon* polygon = GeneralPolygon::create(scene, description);
        scene->addToList(GameScene::DYNAMIC_POLYGONS, polygon);
        scene->addChild(polygon);
        scene->getRecorder()->registerObject(polygon);
    }
    document->release();
    return scene;
}

// Taps the lowest gremlin until ten are in play.
GameScene* loadTenGremlinScene()
{
    GameScene* scene = loadSampleLevel("gadget_gremlin.xml");
    ZArray<BaseElement>* gremlins = scene->getList(GameScene::GREMLINS);
    for (int frame = 0; frame < 600 && gremlins->nonNullCount < 10; ++frame) {
        auto* first = static_cast<Gremlin*>(gremlins->objectAtIndex(0));
        NX::Touch tap;
        tap.x = first->x;
        tap.y = first->y;
        first->onTouchDown(tap);
        scene->update(GameScene::FIXED_STEP);
        ZAutoreleasePool::drain();
    }
    return scene;
}

// Box2D keeps its lists newest first; copies are made oldest first, as the level made them.
template <class T>
std::vector<T*> oldestFirst(T* newest)
{
    std::vector<T*> items;
    for (T* item = newest; item; item = item->GetNext())
        items.push_back(item);
    std::reverse(items.begin(), items.end());
    return items;
}

b2Body* copyBody(b2World* bare, b2Body* body)
{
    b2BodyDef def;
    def.type = body->GetType();
    def.position = body->GetPosition();
    def.angle = body->GetAngle();
    def.linearVelocity = body->GetLinearVelocity();
    def.angularVelocity = body->GetAngularVelocity();
    def.linearDamping = body->GetLinearDamping();
    def.angularDamping = body->GetAngularDamping();
    def.allowSleep = body->IsSleepingAllowed();
    def.awake = body->IsAwake();
    def.fixedRotation = body->IsFixedRotation();
    def.bullet = body->IsBullet();
    def.enabled = body->IsEnabled();
    def.gravityScale = body->GetGravityScale();
    b2Body* copy = bare->CreateBody(&def);
    for (b2Fixture* fixture : oldestFirst(body->GetFixtureList())) {
        b2FixtureDef fixtureDef;
        fixtureDef.shape = fixture->GetShape();
        fixtureDef.friction = fixture->GetFriction();
        fixtureDef.restitution = fixture->GetRestitution();
        fixtureDef.restitutionThreshold = fixture->GetRestitutionThreshold();
        fixtureDef.density = fixture->GetDensity();
        fixtureDef.isSensor = fixture->IsSensor();
        fixtureDef.filter = fixture->GetFilterData();
        copy->CreateFixture(&fixtureDef);
    }
    // the level may have set a mass other than its fixtures' (Box2D keeps it for dynamic bodies only)
    b2MassData mass;
    body->GetMassData(&mass);
    copy->SetMassData(&mass);
    return copy;
}

// What every joint kind's definition shares, for the copies' bodies.
template <class Def, class Joint>
Def jointDef(Joint* joint, const std::map<b2Body*, b2Body*>& bodies)
{
    Def def;
    def.bodyA = bodies.at(joint->GetBodyA());
    def.bodyB = bodies.at(joint->GetBodyB());
    def.collideConnected = joint->GetCollideConnected();
    def.localAnchorA = joint->GetLocalAnchorA();
    def.localAnchorB = joint->GetLocalAnchorB();
    return def;
}

// The joint kinds levels make; null for another kind.
b2Joint* copyJoint(b2World* bare, b2Joint* joint, const std::map<b2Body*, b2Body*>& bodies)
{
    if (auto* distance = dynamic_cast<b2DistanceJoint*>(joint)) {
        auto def = jointDef<b2DistanceJointDef>(distance, bodies);
        def.length = distance->GetLength();
        def.minLength = distance->GetMinLength();
        def.maxLength = distance->GetMaxLength();
        def.stiffness = distance->GetStiffness();
        def.damping = distance->GetDamping();
        return bare->CreateJoint(&def);
    }
    if (auto* revolute = dynamic_cast<b2RevoluteJoint*>(joint)) {
        auto def = jointDef<b2RevoluteJointDef>(revolute, bodies);
        def.referenceAngle = revolute->GetReferenceAngle();
        def.enableLimit = revolute->IsLimitEnabled();
        def.lowerAngle = revolute->GetLowerLimit();
        def.upperAngle = revolute->GetUpperLimit();
        def.enableMotor = revolute->IsMotorEnabled();
        def.motorSpeed = revolute->GetMotorSpeed();
        def.maxMotorTorque = revolute->GetMaxMotorTorque();
        return bare->CreateJoint(&def);
    }
    if (auto* prismatic = dynamic_cast<b2PrismaticJoint*>(joint)) {
        auto def = jointDef<b2PrismaticJointDef>(prismatic, bodies);
        def.localAxisA = prismatic->GetLocalAxisA();
        def.referenceAngle = prismatic->GetReferenceAngle();
        def.enableLimit = prismatic->IsLimitEnabled();
        def.lowerTranslation = prismatic->GetLowerLimit();
        def.upperTranslation = prismatic->GetUpperLimit();
        def.enableMotor = prismatic->IsMotorEnabled();
        def.motorSpeed = prismatic->GetMotorSpeed();
        def.maxMotorForce = prismatic->GetMaxMotorForce();
        return bare->CreateJoint(&def);
    }
    return nullptr;
}

// The key a joint is known by: itself, its bodies, kind and spring (Box2D's
// allocator may put a new joint where a removed one was).
using JointKey = std::vector<std::uintptr_t>;

JointKey keyOf(b2Joint* joint)
{
    JointKey key = {reinterpret_cast<std::uintptr_t>(joint), reinterpret_cast<std::uintptr_t>(joint->GetBodyA()),
                    reinterpret_cast<std::uintptr_t>(joint->GetBodyB()), static_cast<std::uintptr_t>(joint->GetType())};
    if (auto* distance = dynamic_cast<b2DistanceJoint*>(joint)) {
        for (float value : {distance->GetLength(), distance->GetMinLength(), distance->GetMaxLength(),
                            distance->GetStiffness(), distance->GetDamping()})
            key.push_back(std::bit_cast<std::uint32_t>(value));
    }
    return key;
}

// The scene's world with nothing of the game (no listeners, no elements behind
// the bodies), copied when the level is loaded and stepped beside the scene's
// from then on: each of the game's changes to its bodies and joints is made on
// the copy too, so that both stay one world, broad phase included.
class BarePeer {
public:
    explicit BarePeer(b2World* world)
        : m_world(world)
        , m_bare(world->GetGravity())
    {
        m_bare.SetAllowSleeping(world->GetAllowSleeping());
        m_bare.SetWarmStarting(world->GetWarmStarting());
        m_bare.SetContinuousPhysics(world->GetContinuousPhysics());
        m_bare.SetSubStepping(world->GetSubStepping());
        follow();
        m_changes = 0;
    }

    // Untimed, before the scene's frames: the copy's steps then start from the world the scene's start from.
    void follow()
    {
        const std::set<b2Body*> bodies = addNewBodies();
        followJoints();
        for (auto at = m_bodies.begin(); at != m_bodies.end();) {
            if (bodies.contains(at->first)) {
                mirrorSettings(at->first, at->second);
                ++at;
                continue;
            }
            m_bare.DestroyBody(at->second);
            at = m_bodies.erase(at);
            ++m_changes;
        }
    }

    void step() { m_bare.Step(GameScene::FIXED_STEP, 15, 30); }
    // bodies and joints added or removed since the copy was made
    int changes() const { return m_changes; }

private:
    std::set<b2Body*> addNewBodies()
    {
        std::set<b2Body*> bodies;
        for (b2Body* body : oldestFirst(m_world->GetBodyList())) {
            bodies.insert(body);
            auto [at, added] = m_bodies.try_emplace(body, nullptr);
            if (added) {
                at->second = copyBody(&m_bare, body);
                ++m_changes;
            }
        }
        return bodies;
    }

    // new joints copied, the copies of removed ones destroyed (before their bodies, which would take them along)
    void followJoints()
    {
        std::map<JointKey, b2Joint*> kept;
        for (b2Joint* joint : oldestFirst(m_world->GetJointList())) {
            JointKey key = keyOf(joint);
            const auto found = m_joints.find(key);
            if (found != m_joints.end()) {
                kept.insert(*found);
                m_joints.erase(found);
            } else if (b2Joint* copy = copyJoint(&m_bare, joint, m_bodies)) {
                kept.emplace(std::move(key), copy);
                ++m_changes;
            } else {
                std::fprintf(stderr, "bare world: a joint of type %d is not copied\n", joint->GetType());
            }
        }
        for (const auto& [key, copy] : m_joints) {
            m_bare.DestroyJoint(copy);
            ++m_changes;
        }
        m_joints = std::move(kept);
    }

    // the values the game sets on its bodies from frame to frame, and where they are: a pile
    // (the gremlins) solved in another order parts by rounding, the copy's bodies falling away
    // from a pile the game's still solve
    static void mirrorSettings(b2Body* body, b2Body* copy)
    {
        copy->SetLinearDamping(body->GetLinearDamping());
        copy->SetAngularDamping(body->GetAngularDamping());
        copy->SetGravityScale(body->GetGravityScale());
        if (copy->GetType() != body->GetType())
            copy->SetType(body->GetType());
        if (copy->IsEnabled() != body->IsEnabled())
            copy->SetEnabled(body->IsEnabled());
        if (body->GetType() == b2_staticBody)
            return;
        copy->SetTransform(body->GetPosition(), body->GetAngle());
        copy->SetLinearVelocity(body->GetLinearVelocity());
        copy->SetAngularVelocity(body->GetAngularVelocity());
    }

    b2World* m_world;
    b2World m_bare;
    std::map<b2Body*, b2Body*> m_bodies;
    std::map<JointKey, b2Joint*> m_joints;
    int m_changes = 0;
};

// A level, made as far as play makes it; the bare world is copied from it
// then, and both sides run two seconds frame by frame, the copy following the
// game's changes, so that the timed runs start from one settled world.
struct Level {
    std::string name;
    std::function<GameScene*()> load;
};

constexpr int kSettleSteps = 120;

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

template <class Run>
double secondsOf(int times, Run run)
{
    const double start = threadSeconds();
    for (int i = 0; i < times; ++i)
        run();
    return threadSeconds() - start;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Medians over the rounds: a frame of each side, and the ratio of the two.
struct Pair {
    double scene = 0.0;
    double bare = 0.0;
    double ratio = 0.0;
    // the game's own part of a frame: the scene's less the bare world's, round by round
    double own = 0.0;
    // bodies and joints the game added or removed and the copy followed, in the warm-up and in the timed rounds
    int warmUpChanges = 0;
    int timedChanges = 0;
};
std::map<std::string, Pair> g_pairs;

// Rounds of a block of scene frames, then as many bare steps, each timed in
// this thread's CPU time: other processes slow both sides of a round alike.
void scenePair(benchmark::State& state, const Level& level)
{
    GameScene* scene = level.load();
    BarePeer bare(scene->getWorld());
    auto sceneFrame = [scene] {
        scene->update(GameScene::FIXED_STEP);
        ZAutoreleasePool::drain();
    };
    auto bareStep = [&bare] { bare.step(); };
    double settle = 0.0;
    for (int i = 0; i < kSettleSteps; ++i) {
        bare.follow();
        settle += secondsOf(1, sceneFrame);
        bare.step();
    }
    const int warmUpChanges = bare.changes();
    // blocks of about a millisecond, so that reading the clock costs little
    const int block = std::clamp(static_cast<int>(1e-3 * kSettleSteps / settle), 1, 64);
    std::vector<double> sceneTimes, bareTimes, ratios, owns;
    for (auto _ : state) {
        bare.follow();
        sceneTimes.push_back(secondsOf(block, sceneFrame) / block);
        bareTimes.push_back(secondsOf(block, bareStep) / block);
        ratios.push_back(bareTimes.back() > 0.0 ? sceneTimes.back() / bareTimes.back() : 0.0);
        owns.push_back(sceneTimes.back() - bareTimes.back());
    }
    const Pair pair{median(sceneTimes), median(bareTimes), median(ratios), median(owns), warmUpChanges,
                    bare.changes() - warmUpChanges};
    state.counters["scene_us"] = 1e6 * pair.scene;
    state.counters["bare_us"] = 1e6 * pair.bare;
    state.counters["ratio"] = pair.ratio;
    g_pairs[level.name] = pair;
    scene->release();
    ZAutoreleasePool::drain();
}

// One frame's draw of the three-rope level, finished on the GPU; taken mid-fall
// after the swipe, when both pieces of every rope are drawn.
void BM_ThreeRopeDraw(benchmark::State& state)
{
    loadSampleDesign();
    GameScene* scene = loadScene(sampleFile("three_ropes.xml"));
    NX::Touch touch;
    touch.id = 0;
    touch.y = 200.0f;
    for (float x : {300.0f, 420.0f, 520.0f, 630.0f}) {
        touch.x = x;
        x == 300.0f ? scene->onTouchDown(touch) : scene->onTouchMove(touch);
    }
    scene->onTouchUp(touch);
    for (int i = 0; i < 10; ++i)
        scene->update(GameScene::FIXED_STEP);
    measureDraws(state, scene);
}

constexpr int kBoxSizes[] = {40, 160, 640};

std::string boxName(int n)
{
    return std::to_string(n) + " bodies";
}

std::vector<Level> levels()
{
    std::vector<Level> all;
    for (const char* file : {"three_ropes", "forest_05", "challenge_ropes", "gadget_water"})
        all.push_back({file, [file] { return loadSampleLevel((std::string(file) + ".xml").c_str()); }});
    all.push_back({"ten gremlins", loadTenGremlinScene});
    for (int n : kBoxSizes)
        all.push_back({boxName(n), [n] { return loadBox(n); }});
    return all;
}

// The game's own work per body in each box, and that of the largest against the smallest.
void printPerBody()
{
    double perBody[std::size(kBoxSizes)] = {};
    for (size_t i = 0; i < std::size(kBoxSizes); ++i) {
        const auto found = g_pairs.find(boxName(kBoxSizes[i]));
        if (found == g_pairs.end())
            return;
        perBody[i] = found->second.own / kBoxSizes[i];
        std::printf("%s: the game's own part %.2f us a frame per body (bare Box2D world %.0f us a frame)\n",
                    boxName(kBoxSizes[i]).c_str(), 1e6 * perBody[i], 1e6 * found->second.bare);
    }
    // near zero at 640 bodies, the part reads below zero when the two sides' noise does: no growth, shown as 0
    const double ratio = perBody[0] > 0.0 ? std::max(perBody[2], 0.0) / perBody[0] : -1.0;
    printVerdict(boxName(kBoxSizes[2]) + ": the game's own part per body", std::max(ratio, 0.0),
                 "the " + boxName(kBoxSizes[0]) + "' part per body", kPerBodyGoal, ratio >= 0.0 && ratio <= kPerBodyGoal);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // the candy is lost once it leaves the screen: without a size, at once
    ScreenSizeMgr::setScreenSize(640, 960);
    const std::vector<Level> all = levels();
    for (const Level& level : all)
        benchmark::RegisterBenchmark(level.name.c_str(), scenePair, level)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    // the draw runs only where a headless GL context can be made
    const std::unique_ptr<GLContext> context = createHeadlessGLContext(640, 960);
    if (context) {
        GLES2State::install();
        ScreenSizeMgr::setDrawableSize(640, 960);
        benchmark::RegisterBenchmark("BM_ThreeRopeDraw", BM_ThreeRopeDraw)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    }
    const LevelArt art;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Level& level : all) {
        const auto found = g_pairs.find(level.name);
        if (found != g_pairs.end())
            std::printf("%s: the bare world copied at load, stepped beside the scene frame by frame through the %d-frame "
                        "warm-up, then in blocks; it followed %d bodies or joints the game added or removed in the warm-up "
                        "and %d after, and the game's positions, velocities, damping, gravity scale, type and enabling before every step or block\n",
                        level.name.c_str(), kSettleSteps, found->second.warmUpChanges, found->second.timedChanges);
    }
    for (const Level& level : all) {
        const auto found = g_pairs.find(level.name);
        if (found != g_pairs.end())
            printGoal(level.name, found->second.ratio, "bare Box2D world", kGoal);
    }
    printPerBody();
    printFrameGoal(reporter, "BM_ThreeRopeDraw", "three ropes, draw", 0.5);
    benchmark::Shutdown();
    return 0;
}
