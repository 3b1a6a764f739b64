/*
 * Runs one level: builds the physics world and its elements from the level's XML, steps them with
 * a fixed time step, routes touches, and reports the win or loss. Elements live in typed lists
 * and, for updates and touches, as children of the scene; an id dictionary lets ropes, balloons
 * and snails find what they attach to. Removals and the level's end are only noted when asked for,
 * and carried out at fixed points of the frame, because either may destroy bodies or the world. A
 * load tears the previous level down first, so one scene can serve many levels.
 */
#include "game/scene/GameScene.h"

#include "game/economy/CustomizationItems.h"
#include "game/effects/BungeeBatch.h"
#include "game/effects/Bungee.h"
#include "game/effects/Candy.h"
#include "game/effects/FingerTraceSystem.h"
#include "game/effects/ForestLeafsIntroParticles.h"
#include "game/effects/GameSceneDecorator.h"
#include "game/effects/LevelEffects.h"
#include "game/effects/PolygonStyle.h"
#include "game/effects/TexturedPolygon.h"
#include "game/effects/WaterDrawer.h"
#include "game/elements/Bomb.h"
#include "game/elements/Clover.h"
#include "game/elements/Curtains.h"
#include "game/elements/Booka.h"
#include "game/elements/Fireball.h"
#include "game/elements/Frog.h"
#include "game/elements/Fruit.h"
#include "game/elements/Balloon.h"
#include "game/elements/BalloonPower.h"
#include "game/elements/BalloonGenerator.h"
#include "game/elements/GeneralPolygon.h"
#include "game/elements/Grab.h"
#include "game/elements/Gremlin.h"
#include "game/elements/Gubbo.h"
#include "game/elements/Helicopter.h"
#include "game/elements/Magnet.h"
#include "game/elements/Pin.h"
#include "game/elements/Pump.h"
#include "game/elements/Rope.h"
#include "game/elements/Snail.h"
#include "game/elements/Star.h"
#include "game/elements/Teleport.h"
#include "game/elements/Thrower.h"
#include "game/elements/Trigger.h"
#include "game/elements/TutorialFinger.h"
#include "game/elements/TutorialSensor.h"
#include "game/elements/Water.h"
#include "game/elements/LoopingSounds.h"
#include "game/elements/UniversalSoundGenerator.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/ContactListener.h"
#include "game/scene/DebugDraw.h"
#include "game/scene/FruitGrid.h"
#include "game/scene/GameState.h"
#include "game/scene/HintPlayback.h"
#include "game/scene/LevelChallenge.h"
#include "game/scene/LevelNeighbours.h"
#include "game/scene/LevelValues.h"
#include "game/scene/LwRecorder.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/GameReports.h"
#include "game/widgets/TouchableHint.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/ApplicationRebindingStarted.h"
#include "nxkit/ui/AnimationsPool.h"
#include "nxkit/ui/FramebufferTexture2D.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ParticlesSystem.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

const float kDesignWidth = 640.0f;
const float kDesignHeight = 960.0f;
const int32_t kVelocityIterations = 15;
const int32_t kPositionIterations = 30;

ZString* text(const char* value)
{
    return ZString::createWithCString(value);
}

bool tagStartsWith(const ZString* tag, const char* prefix)
{
    return tag->hasPrefix(text(prefix));
}

// "circle_big" and "circle" both give "circle"
ZString* shapeTypeOfTag(const ZString* tag)
{
    const std::string name = tag->getUtf8String();
    // Without an underscore find() gives npos and substr() then returns the whole name.
    // "polygon_materialized" gives "polygon".
    return ZString::createWithStdString(name.substr(0, name.find('_')));
}

// Element nodes are the layers' children.
int32_t levelElementCount(const XMLNode* root)
{
    int32_t count = 0;
    // A missing root, a null layer or a layer without children adds nothing, so the count of an
    // empty level is 0. Every child node counts, including ropes and settings.
    ZArray<XMLNode>* layers = root ? root->getChildren() : nullptr;
    for (int32_t l = 0; layers && l < layers->count(); ++l) {
        const XMLNode* layer = layers->objectAtIndex(l);
        if (layer && layer->getChildren())
            count += layer->getChildren()->count();
    }
    return count;
}

} // namespace

GameScene* GameScene::create()
{
    auto* scene = new GameScene();
    scene->init();
    scene->autorelease();
    return scene;
}

GameScene* GameScene::init()
{
    BaseElement::init();
    setSize(kDesignWidth, kDesignHeight);
    characterEntranceEnabled = true;
    flags |= FLAG_ALL_TOUCHES;
    // The playback object lasts as long as the scene: unload() stops it but only dealloc() deletes
    // it.
    m_playback = new HintPlayback(this);
    initWorld();
    // the water drawer's vertex buffer died with the old context
    m_rebinding = NX3::getEventBus()->subscribeVoid<NX3::Events::ApplicationRebindingStarted>(
        [this](const NX3::Events::ApplicationRebindingStarted&) { rebuildWaterBuffers(); });
    return this;
}

// Puts the per-level state back to its start and builds an empty world. It overwrites the world,
// the dictionary and the lists without releasing them, so on a used scene unload() must come
// first, as in loadLevel().
void GameScene::initWorld()
{
    m_time = 0.0f;
    m_step = FIXED_STEP;
    m_frame = 0;
    m_ropesCut = 0;
    m_firstTouchSeen = false;
    m_timeSinceFirstTouch = 0.0f;
    m_levelOver = false;
    m_pendingEnd = END_NONE;
    m_starsCollected = 0;
    m_coinFruitLevel = false;
    m_coinFruitLayout = CoinFruitLayout{};
    replayingInput = false;
    m_powerUpMode = POWER_UP_NONE;
    m_teleportArmed = false;
    m_candyRainTimer = 0.0f;
    m_balloonPlacedThisTouch = false;
    tapFingerShown = 0;
    tutorialState = 0;
    for (Finger& finger : m_fingers)
        finger = Finger();

    // Gravity is positive because y grows downwards, as on the screen.
    m_world = new b2World(b2Vec2(0.0f, 10.0f));
    m_world->SetContinuousPhysics(true);
    // With sleeping off, bodies at rest are simulated too and react at once when a support is
    // taken away.
    m_world->SetAllowSleeping(false);
    m_world->SetDestructionListener(DestructionListener::instance());
    m_world->SetContactListener(ContactListener::instance());
    // nothing of a previous level may hear this world's contacts
    ContactListener::instance()->clear();
    // Clearing must come before the scene registers itself, or it would drop its own entry and
    // m_dragJoint could outlive its joint.
    DestructionListener::instance()->clear();
    DestructionListener::instance()->addDelegate(this);

    m_debugDraw = new DebugDraw(kPixelsPerMetre);
    m_world->SetDebugDraw(m_debugDraw);

    b2BodyDef ground;
    // The middle of the bottom edge, (320, 960) in pixels, converted to metres. A b2BodyDef is
    // static by default and no fixture is added here, so the body is an immovable anchor, not a
    // floor.
    ground.position.Set(kDesignWidth / 2.0f / kPixelsPerMetre, kDesignHeight / kPixelsPerMetre);
    ground.gravityScale = 1.0f;
    m_groundBody = m_world->CreateBody(&ground);

    m_idDictionary = ZDictionary::create();
    m_idDictionary->retain();
    createLists();
    m_pendingRemovals.clear();
}

// Each list is held by its creation reference, which unload() or releaseAdoptedWorld() releases.
// The old pointers are overwritten, so they must have been released before.
void GameScene::createLists()
{
    for (ZArray<BaseElement>*& list : m_lists) {
        list = (new ZArray<BaseElement>())->initWithCapacity(10);
        list->growthStep = 10;
    }
}

// Takes ownership of a world built elsewhere, which releaseAdoptedWorld() later deletes. Only the
// lists and the destruction listener are set up; recorder, rope batch and contact listener are
// not, which is why addRope() checks for the first two.
void GameScene::adoptWorld(b2World* world)
{
    m_world = world;
    m_world->SetDestructionListener(DestructionListener::instance());
    createLists();
}

// Ropes and elements let go while the world still exists; deleting it first would leave them with
// pointers to freed bodies.
void GameScene::releaseAdoptedWorld()
{
    forgetRopeWorlds();
    detachEveryBody();
    for (ZArray<BaseElement>*& list : m_lists)
        zReleaseAndSet(list, static_cast<ZArray<BaseElement>*>(nullptr));
    delete m_world;
    m_world = nullptr;
}

void GameScene::detachEveryBody()
{
    // Elements still waiting in the autorelease pool would otherwise destroy
    // their bodies in a world that is gone, and reach a scene that is gone.
    const std::vector<SingleBodyObject*> owners(m_bodyOwners.begin(), m_bodyOwners.end());
    // The loop runs over a copy, so a change to m_bodyOwners made while a body is destroyed cannot
    // invalidate it. The world must still exist here, and each owner loses its world and scene
    // pointers only after its body is gone.
    for (SingleBodyObject* owner : owners) {
        owner->destroyBody();
        owner->world = nullptr;
        owner->scene = nullptr;
    }
    m_bodyOwners.clear();
    m_candies.clear();
}

// Returns the scene to an empty state and may be called repeatedly: released pointers are set to
// null and checked before use. The order matters. Ropes forget the world, bodies are destroyed,
// then the lists and layers let go, and the world is deleted near the end. Afterwards there is no
// world until initWorld() runs, and stepFrame() returns early on that.
void GameScene::unload()
{
    LoopingSounds::instance()->clear();
    // ropes first: a body going away would otherwise cut each rope it ends
    forgetRopeWorlds();
    detachEveryBody();
    zReleaseAndSet(m_idDictionary, static_cast<ZDictionary*>(nullptr));
    removePowerUpHints();
    zReleaseAndSet(m_teleport, static_cast<Teleport*>(nullptr));
    for (ZArray<BaseElement>*& list : m_lists)
        zReleaseAndSet(list, static_cast<ZArray<BaseElement>*>(nullptr));
    if (m_recorder)
        m_recorder->release();
    m_recorder = nullptr;
    if (m_playback)
        m_playback->stop();
    setTapHint(nullptr);
    zReleaseAndSet(m_curtains, static_cast<Curtains*>(nullptr));
    zReleaseAndSet(m_soundGenerator, static_cast<UniversalSoundGenerator*>(nullptr));
    zReleaseAndSet(m_decorator, static_cast<GameSceneDecorator*>(nullptr));
    zReleaseAndSet(m_fingerTraces, static_cast<FingerTraceSystem*>(nullptr));
    zReleaseAndSet(m_ropeBatch, static_cast<BungeeBatch*>(nullptr));
    zReleaseAndSet(m_background, static_cast<BaseElement*>(nullptr));
    zReleaseAndSet(m_water, static_cast<Water*>(nullptr));
    zReleaseAndSet(m_waterTexture, static_cast<FramebufferTexture2D*>(nullptr));
    delete m_waterDrawer;
    m_waterDrawer = nullptr;
    m_renderingWater = false;
    for (AnimationsPool*& layer : m_particleLayers)
        zReleaseAndSet(layer, static_cast<AnimationsPool*>(nullptr));
    m_polygonReadout.reset();
    m_gremlinsLoaded = 0;
    m_balloonsLoaded = 0;
    m_ropeLinks = 0;
    m_loadingLevel = false;
    m_ropeLinksSpent = false;
    m_pendingRemovals.clear();
    removeAllChildren();
    // The world owns its joints and frees them when it is deleted, so the pointer is just dropped.
    m_dragJoint = nullptr;
    delete m_world;
    m_world = nullptr;
    m_groundBody = nullptr;
    // Deleted after the world, which holds a pointer to it.
    delete m_debugDraw;
    m_debugDraw = nullptr;
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->stopAllSounds();
}

// unload() still calls stop() on the playback, so that is deleted afterwards. The event
// subscription captures this scene and has to end before the scene does; the base class comes
// last.
void GameScene::dealloc()
{
    unload();
    delete m_playback;
    m_playback = nullptr;
    m_rebinding.unsubscribe();
    DestructionListener::instance()->removeDelegate(this);
    BaseElement::dealloc();
}

// Digest that identifies a level by its content. It starts from the first layer named "Objects" or
// "Layer 1" and walks the nodes breadth first, appending each one's name, text, attribute keys and
// then attribute values. The digest depends on that exact order, so changing the walk changes
// every level's signature. With no such layer, or a null root, only the constant prefix is hashed,
// and all such levels share one signature.
ZString* GameScene::levelSignature(const XMLNode* root)
{
    const XMLNode* layer = nullptr;
    ZArray<XMLNode>* layers = root ? root->getChildren() : nullptr;
    for (int32_t i = 0; layers && i < layers->count() && !layer; ++i) {
        const XMLNode* node = layers->objectAtIndex(i);
        if (!node || !node->name || !node->name->isEqualToString(text("layer")))
            continue;
        ZString* name = node->getAttribute(text("name"), nullptr);
        if (name && (name->isEqualToString(text("Objects")) || name->isEqualToString(text("Layer 1"))))
            layer = node;
    }
    std::string signed_ = "old_style_level";
    std::deque<const XMLNode*> queue;
    if (layer)
        queue.push_back(layer);
    while (!queue.empty()) {
        const XMLNode* node = queue.front();
        queue.pop_front();
        if (node->name)
            signed_ += node->name->getUtf8String();
        if (node->text)
            signed_ += node->text->getUtf8String();
        ZArray<ZObject>* keys = node->getAttributes()->allKeys();
        ZArray<ZObject>* values = node->getAttributes()->allValues();
        for (int32_t i = 0; i < keys->count(); ++i)
            signed_ += static_cast<ZString*>(keys->objectAtIndex(i))->getUtf8String();
        for (int32_t i = 0; i < values->count(); ++i)
            signed_ += static_cast<ZString*>(values->objectAtIndex(i))->getUtf8String();
        ZArray<XMLNode>* children = node->getChildren();
        for (int32_t i = 0; children && i < children->count(); ++i) {
            if (const XMLNode* child = children->objectAtIndex(i))
                queue.push_back(child);
        }
    }
    return ZString::createWithStdString(signed_)->md5();
}

// Builds a level in stages that rely on each other: elements first, then what refers to them by id
// (ropes, snails, pins, grabs, balloons), then the styling and the scene's children. It returns
// false when the file has too many elements or needs too many rope links; both leave a fresh empty
// world rather than a half-built level.
bool GameScene::loadLevel(XMLNode* root)
{
    unload();
    initWorld();
    // Checked before any element is built, so an oversized file costs no more than the count.
    const int32_t elements = levelElementCount(root);
    if (elements > MAX_LEVEL_ELEMENTS) {
        NX3::log(NX3::LogLevel::Error, "Level", "The level names %1 elements, more than %2; not loaded", elements,
                 MAX_LEVEL_ELEMENTS);
        return false;
    }
    // While this is set, takeRopeLinks() charges links to the level's allowance. It is cleared
    // once the grabs have made their balloons.
    m_loadingLevel = true;
    // the very first level of the map shows the intro instead of the character's entrance
    const bool firstLevel = LevelNeighbours::currentPack() == 0 && LevelNeighbours::currentLevel() == 0 &&
                            LevelNeighbours::levelsMode() == 1;
    if (firstLevel)
        characterEntranceEnabled = false;
    Star::resetCollectSounds();
    Balloon::shufflePopVariants();

    // owned through their creation count
    for (AnimationsPool*& layer : m_particleLayers) {
        layer = AnimationsPool::create();
        layer->init();
    }
    // children for the update and the touches; the scene's draw has its own order
    for (const int32_t layer : {1, 0, 2})
        addChild(m_particleLayers[layer]);

    // The recorder and the rope batch must exist before the first rope, because addRope()
    // registers each rope with both and skips whichever is missing.
    m_recorder = LwRecorder::create(this, levelSignature(root));
    m_recorder->retain();
    m_curtains = Curtains::create();
    m_curtains->retain();
    m_ropeBatch = BungeeBatch::create();
    m_ropeBatch->retain();
    // The challenges are reset before the nodes are read, since "challenge" and "fruit_challenge"
    // nodes fill them in.
    LevelChallenge::defaultInstance().reset();
    LevelChallenge::challengeInstance().reset();
    LevelChallenge::fruitChallengeInstance().reset();

    // Numbers the elements that get an object key. It is raised before use, so the first key
    // carries 1, and it runs on across layers in file order.
    int64_t serial = 0;
    // ropes name bodies that may come later in the file
    std::vector<XMLNode*> ropes;
    ZArray<XMLNode>* layers = root ? root->getChildren() : nullptr;
    for (int32_t l = 0; layers && l < layers->count(); ++l) {
        XMLNode* layer = layers->objectAtIndex(l);
        ZArray<XMLNode>* nodes = layer ? layer->getChildren() : nullptr;
        for (int32_t n = 0; nodes && n < nodes->count(); ++n) {
            XMLNode* node = nodes->objectAtIndex(n);
            if (node && node->name && node->name->isEqualToString(text("rope_instance")))
                ropes.push_back(node);
            else if (node)
                loadElementNode(node, serial);
        }
    }
    LevelChallenge::defaultInstance().resetDefault();
    // The clover list holds only those actually laid out, so a level whose clover was already
    // collected does not demand it again.
    if (GameState::instance()->getGameMode() == 1 && m_lists[CLOVERS]->nonNullCount > 0)
        LevelChallenge::defaultInstance().requireClover();
    // A pack or level of -1 means that no level is selected, and then there is no completion to
    // look up.
    const int32_t pack = LevelNeighbours::currentPack();
    const int32_t level = LevelNeighbours::currentLevel();
    if (LevelNeighbours::levelsMode() == 1 && pack != -1 && level != -1)
        LevelChallenge::challengeInstance().setAlreadyCompleted(
            LevelNeighbours::isLevelModeDone(pack, level, GameState::instance()->getGameMode()));
    loadRopes(ropes);
    // pins bind before the grabs' and balloons' ropes exist, so they never catch those ropes' points
    attachSnails();
    createPinJoints();
    tieGrabs();
    tieLevelBalloons();
    if (GameState::instance()->getGameMode() == 1)
        loadFruitChallenge();

    // Reached when the file has no "level_design" node; the decorator then gets no location. From
    // here on m_decorator is not null, which the styling and the background rely on.
    if (!m_decorator) {
        m_decorator = GameSceneDecorator::create(nullptr);
        m_decorator->retain();
    }
    // the shapes take the style of the location, wherever the file named it
    const PolygonStyle& style = getPolygonStyle(m_decorator->getEnvironment());
    ZArray<BaseElement>* statics = m_lists[STATIC_POLYGONS];
    for (int32_t i = 0; i < statics->count(); ++i) {
        auto* shape = static_cast<GeneralPolygon*>(statics->objectAtIndex(i));
        if (shape && shape->getTexturedPolygon())
            shape->getTexturedPolygon()->setStyle(style);
    }
    addEnvironmentEffects();
    addBackground();
    // Tutorial fingers are left out of game modes 1 and 2.
    addObjectsToScene(GameState::instance()->getGameMode() != 1 && GameState::instance()->getGameMode() != 2);
    // This runs while the load flag is still set, so links taken through takeRopeLinks() here
    // count against the level's allowance too.
    ZArray<BaseElement>* grabs = m_lists[GRABS];
    for (int32_t i = 0; i < grabs->count(); ++i) {
        if (auto* grab = static_cast<Grab*>(grabs->objectAtIndex(i)))
            grab->createBalloons();
    }
    m_loadingLevel = false;
    // Running out of links is only noted where it happens and acted on here, after the whole
    // build. The partly tied level is torn down, and the caller gets a usable empty world with the
    // result false.
    if (m_ropeLinksSpent) {
        NX3::log(NX3::LogLevel::Error, "Level", "The level's ropes need more than %1 links; not loaded", MAX_ROPE_LINKS);
        unload();
        initWorld();
        return false;
    }
    m_fingerTraces = FingerTraceSystem::create(this);
    m_fingerTraces->retain();
    addChild(m_fingerTraces);
    // every level has the portal: the teleport power-up may be bought in any level
    m_teleport = Teleport::create(this);
    m_teleport->retain();
    addChild(m_teleport);
    if (m_water) {
        // updated with the elements and told of touches; it draws only through the passes
        addChild(m_water);
        m_waterDrawer = new WaterDrawer();
    }
    // Clovers and fruit are not part of addObjectsToScene(). They become children after the finger
    // traces, the teleport and the water.
    addList(CLOVERS);
    addRecordedList(FRUITS);
    m_soundGenerator = UniversalSoundGenerator::create(this);
    m_soundGenerator->retain();
    addChild(m_soundGenerator);
    if (firstLevel)
        showIntroLeaves();
    return true;
}

// Reserves links for a rope during a load. If 90 of an allowance of 100 are taken, a request for
// 10 succeeds and one for 11 fails; after a failure every further request of that load fails,
// however small. Subtracting from the maximum avoids the overflow that adding a huge count could
// cause. Outside a load the answer is true and nothing is counted.
bool GameScene::takeRopeLinks(int32_t count)
{
    if (!m_loadingLevel)
        return true;
    if (m_ropeLinksSpent || count > MAX_ROPE_LINKS - m_ropeLinks) {
        m_ropeLinksSpent = true;
        return false;
    }
    m_ropeLinks += count;
    return true;
}

void GameScene::createPinJoints()
{
    ZArray<BaseElement>* pins = m_lists[PINS];
    for (int32_t i = 0; i < pins->count(); ++i) {
        auto* pin = static_cast<Pin*>(pins->objectAtIndex(i));
        // A pin without a joint is only logged and the level still loads. The number in the
        // message starts at 1 and counts pins in file order.
        pin->createJoints();
        if (!pin->getJoint())
            NX3::log(NX3::LogLevel::Warning, "Level", "pin: the level's pin %1 has nothing to bind under it", i + 1);
    }
}

void GameScene::releaseSnails()
{
    ZArray<BaseElement>* snails = m_lists[SNAILS];
    for (int32_t i = 0; snails && i < snails->count(); ++i)
        static_cast<Snail*>(snails->objectAtIndex(i))->flushDistance();
}

void GameScene::attachSnails()
{
    ZArray<BaseElement>* snails = m_lists[SNAILS];
    for (int32_t i = 0; i < snails->count(); ++i) {
        auto* snail = static_cast<Snail*>(snails->objectAtIndex(i));
        // A missing id, an unknown id and an element that is no polygon all end as null here. The
        // snail is told in each case, with null meaning that there is nothing to hold.
        auto* polygon = dynamic_cast<GeneralPolygon*>(findObjectById(snail->getAttachTo()));
        if (!polygon) {
            const ZString* id = snail->getAttachTo();
            NX3::log(NX3::LogLevel::Warning, "Level", "snail: attachTo=\"%1\" names no shape; it stays put",
                     id ? id->getUtf8String() : std::string());
        }
        snail->attachToPolygon(polygon);
    }
}

void GameScene::showIntroLeaves()
{
    ZArray<BaseElement>* characters = m_lists[GUBBOS];
    BaseElement* character = nullptr;
    for (int32_t i = 0; i < characters->count() && !character; ++i)
        character = characters->objectAtIndex(i);
    // Without a character there is nothing to place the leaves on, so no particle system is made.
    ForestLeafsIntroParticles* leaves =
        character ? ForestLeafsIntroParticles::create(IMG_FOREST_FX_leaf_1, IMG_FOREST_FX_leaf_2, 30, 90.0f, 0.8f) : nullptr;
    if (!leaves)
        return;
    leaves->setPosition(character->x, character->y + 20.0f);
    leaves->startSize = Vector{1.2f, 1.2f};
    leaves->startSizeVariance = Vector{0.3f, 0.3f};
    leaves->life = 1.5f;
    leaves->gravity.y = 400.0f;
    m_particleLayers[1]->addChild(leaves);
    // The pool is both parent and delegate of the leaves, the same link that addParticles() makes
    // when asked to.
    leaves->delegate = m_particleLayers[1];
    leaves->emit();
}

void GameScene::addEnvironmentEffects()
{
    const int32_t environment = m_decorator->getEnvironment();
    const bool hasWater = m_water != nullptr;
    // each environment may bring effect layers; the sample environments define none, so nothing joins here today
    if (BaseElement* effects = createBackgroundEffects(environment, hasWater))
        addChild(effects);
    if (BaseElement* effects = createForegroundEffects(environment, this, hasWater))
        addChild(effects);
}

void GameScene::addBackground()
{
    Image* background = Image::createWithQuad(ResourceId(environmentBackgroundTexture(m_decorator->getEnvironment()), 0));
    // covers the visible screen, which may be wider or taller than the design
    const Vector topLeft = ScreenSizeMgr::getScreenTopLeft();
    const Vector bottomRight = ScreenSizeMgr::getScreenBottomRight();
    const float visibleWidth = std::max(bottomRight.x - topLeft.x, kDesignWidth);
    const float visibleHeight = std::max(bottomRight.y - topLeft.y, kDesignHeight);
    if (background->width > 0.0f && background->height > 0.0f) {
        // The larger ratio wins, so that no edge stays bare: for a 320 by 640 image on a 640 by
        // 960 screen it is max(2, 1.5) = 2, giving 640 by 1280 with the surplus height cut off.
        const float scale = std::max(visibleWidth / background->width, visibleHeight / background->height);
        background->setScale(scale, scale);
    }
    background->setAnchorAndParentAnchor(BaseElement::CENTER);
    // The offset from the scene's centre to the centre of the visible area. If x runs from -50 to
    // 790, it is (-50 + 790 - 640) / 2 = 50; a screen that extends equally on both sides gives 0.
    background->setPosition((topLeft.x + bottomRight.x - kDesignWidth) * 0.5f,
                            (topLeft.y + bottomRight.y - kDesignHeight) * 0.5f);
    m_background = background;
    // The scene holds its own reference besides that of the child list; unload() releases it.
    m_background->retain();
    addChild(m_background);
}

// Makes the element reachable through findObjectById(). An element without an id is still loaded,
// but nothing can name it. For a repeated id the first element keeps it, so what refers to that id
// does not depend on later nodes.
void GameScene::registerId(BaseElement* object, XMLNode* node)
{
    ZString* id = node->getAttribute(text("id"), nullptr);
    if (!id)
        return;
    if (m_idDictionary->objectForKey(id)) {
        logLevelValue("id", id->getUtf8String(), "is taken by an earlier element; refused");
        return;
    }
    m_idDictionary->setObjectForKey(object, id);
}

void GameScene::loadElementNode(XMLNode* node, int64_t& serial)
{
    if (!node->name)
        return;
    const LevelNodeScope scope(*node->name);
    buildElementNode(node, serial);
}

// Builds one element from its node, chosen by tag, and puts it in its list; becoming a child of
// the scene comes later. An unknown tag is skipped without a message. "rope_instance" does not
// arrive here, as loadLevel() keeps those nodes back. Elements that others refer to are also
// registered by id.
void GameScene::buildElementNode(XMLNode* node, int64_t& serial)
{
    ZString* tag = node->name;
    ZDictionary* attributes = node->getAttributes();
    if (tag->isEqualToString(text("gameDesign"))) {
        readGameDesignNode(node);
    } else if (tag->isEqualToString(text("challenge"))) {
        LevelChallenge::challengeInstance().readFromXml(node);
    } else if (tag->isEqualToString(text("fruit_challenge"))) {
        LevelChallenge::fruitChallengeInstance().readFromXml(node);
    } else if (tag->isEqualToString(text("candy"))) {
        Candy* candy = Candy::create(this, wholeLevelCoordinate(attributes, "x"), wholeLevelCoordinate(attributes, "y"));
        candy->isLevelCandy = true;
        addToList(CANDIES, candy);
        registerId(candy, node);
    } else if (tagStartsWith(tag, "circle") || tagStartsWith(tag, "rectangle") || tagStartsWith(tag, "polygon")) {
        ZDictionary* description = ZDictionary::create();
        if (tag->hasSuffix(text("materialized"))) {
            ZString* material = node->getAttribute(text("material"), nullptr);
            if (ZDictionary* design = material ? getDesign(material->getUtf8String().c_str()) : nullptr)
                description->addEntriesFromDictionary(design);
        }
        // The entries are merged in layers: the material's design, the shape type, then the node's
        // own attributes, so that the node can refine what its material sets.
        description->setObjectForKey(shapeTypeOfTag(tag), text("shapeType"));
        description->addEntriesFromDictionary(attributes);
        GeneralPolygon* polygon = GeneralPolygon::create(this, description);
        ZString* bodyType = description->objectForKey(text("body_type")) ?
                                static_cast<ZString*>(description->objectForKey(text("body_type"))) :
                                nullptr;
        // Read from the merged description, so a material may decide it as well. Anything but
        // "static", including a missing value, puts the shape in the dynamic list.
        const bool isStatic = bodyType && bodyType->isEqualToString(text("static"));
        addToList(isStatic ? STATIC_POLYGONS : DYNAMIC_POLYGONS, polygon);
        registerId(polygon, node);
    } else if (tag->isEqualToString(text("gubbo"))) {
        Gubbo* gubbo = Gubbo::create(this, attributes);
        addToList(GUBBOS, gubbo);
        // a lost candy and the stars find the character by its id
        registerId(gubbo, node);
    } else if (tag->isEqualToString(text("star"))) {
        addToList(STARS, Star::create(this, attributes, objectKey(++serial)));
    } else if (tag->isEqualToString(text("grab"))) {
        addToList(GRABS, Grab::create(this, attributes));
    } else if (tag->isEqualToString(text("pump"))) {
        addToList(PUMPS, Pump::create(this, attributes, objectKey(++serial)));
    } else if (tag->isEqualToString(text("gremlin"))) {
        // an eleventh gremlin node is ignored
        if (m_gremlinsLoaded < MAX_GREMLINS) {
            addToList(GREMLINS, Gremlin::create(this, attributes));
            // Counts the gremlins the file placed, not those alive. They fill the first slots of
            // the list, and addGremlin() uses this number as the index where later ones start.
            ++m_gremlinsLoaded;
        }
    } else if (tag->isEqualToString(text("balloonGenerator"))) {
        addToList(BALLOON_GENERATORS, BalloonGenerator::create(this, attributes));
    } else if (tag->isEqualToString(text("magnet"))) {
        addToList(MAGNETS, Magnet::create(this, attributes));
    } else if (tag->isEqualToString(text("balloon"))) {
        // The serial is used up even when the balloon is then ignored, so the keys of later
        // elements do not depend on the limit.
        const int64_t key = objectKey(++serial);
        // an eleventh balloon node is ignored
        if (m_balloonsLoaded < MAX_BALLOONS) {
            addToList(BALLOONS, Balloon::create(this, attributes, false, false, key));
            ++m_balloonsLoaded;
        }
    } else if (tag->isEqualToString(text("trigger"))) {
        addToList(TRIGGERS, Trigger::create(this, attributes, objectKey(++serial)));
    } else if (tag->isEqualToString(text("thrower"))) {
        Thrower* thrower = Thrower::create(this, attributes);
        addToList(THROWERS, thrower);
        registerId(thrower, node);
    } else if (tag->isEqualToString(text("helicopter"))) {
        // not named by id: nothing in a level ties to a helicopter
        addToList(HELICOPTERS, Helicopter::create(this, attributes));
    } else if (tag->isEqualToString(text("snail"))) {
        addToList(SNAILS, Snail::create(this, attributes));
    } else if (tag->isEqualToString(text("pin"))) {
        addToList(PINS, Pin::create(this, attributes));
    } else if (tag->isEqualToString(text("fireball"))) {
        Fireball* fireball = Fireball::create(this, attributes);
        addToList(FIREBALLS, fireball);
        registerId(fireball, node);
    } else if (tag->isEqualToString(text("booka"))) {
        Booka* booka = Booka::create(this, attributes);
        addToList(BOOKAS, booka);
        registerId(booka, node);
    } else if (tag->isEqualToString(text("tutorial_tap")) || tag->isEqualToString(text("tutorial_swipe"))) {
        TutorialFinger* finger = TutorialFinger::alloc();
        finger->initWith(this, attributes, tag->isEqualToString(text("tutorial_swipe")));
        addToList(TUTORIAL_FINGERS, finger);
        // The list keeps its own reference, so the one from alloc() is given back here.
        finger->release();
    } else if (tag->isEqualToString(text("tutorial_sensor"))) {
        addToList(TUTORIAL_SENSORS, TutorialSensor::create(this, attributes));
    } else if (tag->isEqualToString(text("water"))) {
        // a level has one water: the last node wins
        zReleaseAndSet(m_water, Water::create(this, attributes));
        m_water->retain();
    } else if (tag->isEqualToString(text("frog"))) {
        // nothing ties a rope to a frog: it is not found by its id
        addToList(FROGS, Frog::create(this, attributes));
    } else if (tag->isEqualToString(text("clover"))) {
        // the premium edition's clovers open its secret levels; one taken in an earlier win is not laid out again
        if (isPremiumEdition() && !LevelNeighbours::isCurrentLevelCloverCollected())
            addToList(CLOVERS, Clover::create(this, attributes));
    } else if (tag->isEqualToString(text("bomb"))) {
        // a charge the level sets, lit as the level starts
        addToList(BOMBS, Bomb::create(this, wholeLevelCoordinate(attributes, "x"), wholeLevelCoordinate(attributes, "y")));
    }
}

// Ties each balloon of the file to the element its target id names. A balloon is left untied when
// the id is missing or unknown, names something without a body of its own, or when either body
// does not exist.
void GameScene::tieLevelBalloons()
{
    ZArray<BaseElement>* balloons = m_lists[BALLOONS];
    for (int32_t i = 0; i < balloons->count(); ++i) {
        auto* balloon = static_cast<Balloon*>(balloons->objectAtIndex(i));
        auto* target = balloon ? dynamic_cast<SingleBodyObject*>(findObjectById(balloon->getTargetId())) : nullptr;
        if (!target || !target->body || !balloon->body)
            continue;
        // The rope is made twice as long as the balloon's length: 40 gives 80.
        Rope* rope = Rope::create(this, balloon->body, target->body, 2.0f * balloon->getLength(),
                                  Balloon::getKnotOffset(), balloon->getTarget());
        addRope(rope);
        target->attachRope(rope);
    }
}

// Adds a gremlin made during play. Gremlins from the file are exempt from the limit's clean-up, as
// are those held by a thrower and the one just added.
void GameScene::addGremlin(Gremlin* gremlin)
{
    addChild(gremlin);
    addToList(GREMLINS, gremlin);
    if (m_recorder)
        m_recorder->registerObject(gremlin);
    // past ten, the oldest tapped-in gremlin that no thrower holds goes, one for each extra
    ZArray<BaseElement>* gremlins = m_lists[GREMLINS];
    // Counted down by hand, because a dying gremlin may keep its slot for a while and reading
    // nonNullCount again could kill too many. With 12 in the list, two are told to die; isAlive()
    // then keeps the second pass from choosing the first victim again.
    int32_t considered = gremlins->nonNullCount;
    while (considered > MAX_GREMLINS) {
        Gremlin* oldest = nullptr;
        for (int32_t i = m_gremlinsLoaded; i + 1 < gremlins->count() && !oldest; ++i) {
            auto* candidate = static_cast<Gremlin*>(gremlins->objectAtIndex(i));
            if (candidate && !candidate->thrower && candidate->isAlive())
                oldest = candidate;
        }
        // If every candidate is held or already dying, the level stays above the limit instead of
        // looping for ever.
        if (!oldest)
            break;
        oldest->die();
        --considered;
    }
}

// Adds a balloon made during play and pops at most one other for it. Slots below m_balloonsLoaded
// belong to the level and are passed over. The new balloon sits at the end of the list, so it is
// the last one considered.
void GameScene::addBalloon(Balloon* balloon)
{
    addChild(balloon);
    addToList(BALLOONS, balloon);
    if (m_recorder)
        m_recorder->registerObject(balloon);
    // a balloon that found nothing to hold is no balloon added for the missions, and pops none
    if (balloon->isFree())
        return;
    NX3::getEventBus()->post(Events::Game::BalloonAdded{});
    ZArray<BaseElement>* balloons = m_lists[BALLOONS];
    if (balloons->nonNullCount <= MAX_BALLOONS)
        return;
    // too many: the oldest balloon still flying that the level did not place pops
    for (int32_t i = m_balloonsLoaded; i < balloons->count(); ++i) {
        auto* oldest = static_cast<Balloon*>(balloons->objectAtIndex(i));
        if (oldest && oldest->isAlive()) {
            oldest->pop();
            return;
        }
    }
}

// Packs pack, level and serial into one number: the pack in the top 16 bits, the level in the next
// 16, the serial in the low 32. Pack 1, level 2, serial 3 give 0x0001000200000003. The masks keep
// a value of -1 from spilling into its neighbours; it becomes 0xFFFF.
int64_t GameScene::objectKey(int64_t serial)
{
    const auto pack = static_cast<uint64_t>(LevelNeighbours::currentPack()) & 0xFFFFu;
    const auto level = static_cast<uint64_t>(LevelNeighbours::currentLevel()) & 0xFFFFu;
    return static_cast<int64_t>(pack << 48 | level << 32 | (static_cast<uint64_t>(serial) & 0xFFFFFFFFu));
}

void GameScene::loadFruitChallenge()
{
    loadCoinFruitLayout();
    // 11 by 12 cells, so up to 132 fruit; a cell for which create() gives nothing stays empty.
    for (const FruitCell& cell : fruitGridCells(kDesignWidth, kDesignHeight)) {
        if (Fruit* fruit = Fruit::create(this, fruitKindAt(cell), cell.id, cell.x, cell.y))
            addToList(FRUITS, fruit);
    }
    // the fruit take the stars' place after the first step
    ZArray<BaseElement>* stars = m_lists[STARS];
    for (int32_t i = 0; i < stars->count(); ++i) {
        // Only scheduled, so the stars still become children and are registered with the recorder
        // later in the load. The first removal pass undoes both.
        if (auto* star = static_cast<SingleBodyObject*>(stars->objectAtIndex(i)))
            scheduleRemoval(star);
    }
}

void GameScene::loadRopes(const std::vector<XMLNode*>& ropes)
{
    // summed first, so that a file far past the allowance builds none of its ropes
    ZDictionary* design = getDesign("rope_design");
    // Summed in 64 bits, so that many long ropes cannot overflow the total and slip under the
    // limit.
    int64_t links = 0;
    for (XMLNode* node : ropes) {
        const float length = std::clamp(descriptionFloat(node->getAttributes(), "length", 0.0f), 0.0f, kMaxLevelLength);
        // A rope is costed at four times its length attribute: 50 is counted as 200. The attribute
        // is clamped first, so a negative length costs no more than 0.
        links += Rope::linkCount(design, 4.0f * length);
    }
    // Using up exactly what is left is allowed. Beyond it no rope is built, and the flag makes
    // loadLevel() give the level up at its end.
    if (links > MAX_ROPE_LINKS - m_ropeLinks) {
        m_ropeLinksSpent = true;
        return;
    }
    for (XMLNode* node : ropes) {
        const LevelNodeScope scope(*node->name);
        if (Rope* rope = Rope::readRopeInstance(this, node))
            addRope(rope);
    }
}

// Ties each grab to the element its target id names. The cover check runs for every grab with a
// body, even one that ends up without a rope. A grab that names itself is skipped, as a rope needs
// two different bodies. Both ends are told of the rope, so that each can deal with it later.
void GameScene::tieGrabs()
{
    ZArray<BaseElement>* grabs = m_lists[GRABS];
    for (int32_t i = 0; i < grabs->count(); ++i) {
        auto* grab = static_cast<Grab*>(grabs->objectAtIndex(i));
        if (!grab || !grab->body)
            continue;
        grab->checkCovered();
        auto* target = dynamic_cast<SingleBodyObject*>(findObjectById(grab->getTargetId()));
        if (!target || !target->body || target->body == grab->body)
            continue;
        Rope* rope = Rope::create(this, grab->body, target->body, grab->getLength(), b2Vec2_zero, grab->getTarget());
        addRope(rope);
        grab->setRope(rope);
        target->attachRope(rope);
    }
}

void GameScene::forgetRopeWorlds()
{
    // the world goes with its bodies; ropes still pooled must not reach into it
    ZArray<BaseElement>* ropes = m_lists[ROPES];
    for (int32_t i = 0; ropes && i < ropes->count(); ++i) {
        if (auto* rope = static_cast<Rope*>(ropes->objectAtIndex(i)))
            rope->forgetWorld();
    }
}

// Reads the level's own settings from the node whose id is "level_design"; other design nodes are
// ignored. The decorator made here is what loadLevel() later takes the environment from. A
// character preview is announced only if one is named, it is not "none" and a delegate listens.
void GameScene::readGameDesignNode(XMLNode* node)
{
    ZString* id = node->getAttribute(text("id"), nullptr);
    if (!id || !id->isEqualToString(text("level_design")))
        return;
    LevelNeighbours::setLevelDesign(node->getAttributes());
    zReleaseAndSet(m_decorator, GameSceneDecorator::create(node->getAttribute(text("location"), nullptr)));
    m_decorator->retain();
    ZString* preview = node->getAttribute(text("characterPreview"), nullptr);
    if (preview && !preview->isEqualToString(text("none")) && delegate) {
        ZDictionary* params = ZDictionary::create();
        params->setObjectForKey(preview, text("name"));
        if (ZString* delay = node->getAttribute(text("characterPreviewDelay"), nullptr))
            params->setObjectForKey(delay, text("delay"));
        delegate->showCharacterPreview(params);
    }
}

// Makes the loaded elements children of the scene, kind by kind in a fixed order. That order is
// also the order of their updates, and offerTouch() walks the children backwards, so reordering
// the table changes both. Ropes are missing because addRope() has already added them.
void GameScene::addObjectsToScene(bool tutorialFingers)
{
    static const ObjectList kOrder[] = {STATIC_POLYGONS, DYNAMIC_POLYGONS, PUMPS, BALLOONS, BALLOON_GENERATORS,
                                        CANDIES, GRABS, SNAILS, FIREBALLS, FROGS, BOOKAS, GREMLINS, THROWERS,
                                        GUBBOS, HELICOPTERS, STARS, PINS, MAGNETS, TRIGGERS, TUTORIAL_FINGERS,
                                        TUTORIAL_SENSORS, BOMBS};
    // Kinds listed here are also registered with the recorder. addRecordedList() casts their
    // elements to SingleBodyObject unchecked, so only lists of that type may be added.
    static const ObjectList kRecorded[] = {DYNAMIC_POLYGONS, BALLOONS, CANDIES, SNAILS, FIREBALLS, FROGS,
                                           BOOKAS, GREMLINS, THROWERS, GUBBOS, HELICOPTERS, STARS};
    for (ObjectList kind : kOrder) {
        if (kind == TUTORIAL_FINGERS && !tutorialFingers)
            continue;
        const bool recorded = std::find(std::begin(kRecorded), std::end(kRecorded), kind) != std::end(kRecorded);
        recorded ? addRecordedList(kind) : addList(kind);
    }
}

void GameScene::addList(ObjectList kind)
{
    ZArray<BaseElement>* list = m_lists[kind];
    for (int32_t i = 0; i < list->count(); ++i) {
        if (BaseElement* element = list->objectAtIndex(i))
            addChild(element);
    }
}

void GameScene::addRecordedList(ObjectList kind)
{
    ZArray<BaseElement>* list = m_lists[kind];
    for (int32_t i = 0; i < list->count(); ++i) {
        BaseElement* element = list->objectAtIndex(i);
        if (!element)
            continue;
        addChild(element);
        m_recorder->registerObject(static_cast<SingleBodyObject*>(element));
    }
}

void GameScene::addToList(ObjectList list, BaseElement* object)
{
    m_lists[list]->addObject(object);
}

// The one way for a rope to enter the level: it joins the list, the recorder, the drawing batch
// and the children together. The rope must not be null, since its drawer is asked for at once.
void GameScene::addRope(Rope* rope)
{
    addToList(ROPES, rope);
    if (m_recorder)
        m_recorder->registerObject(rope);
    if (m_ropeBatch)
        m_ropeBatch->add(rope->getDrawer());
    addChild(rope);
}

void GameScene::forgetRope(Rope* rope)
{
    ZArray<BaseElement>* ropes = m_lists[ROPES];
    for (int32_t i = 0; ropes && i < ropes->count(); ++i) {
        // The slot is emptied, not taken out, so loops over the list keep their indices; they have
        // to expect null entries.
        if (ropes->objectAtIndex(i) == rope)
            ropes->setObjectAtIndex(nullptr, i);
    }
}

BaseElement* GameScene::findObjectById(const ZString* id) const
{
    // Null is a normal answer, for a missing id, an unknown id or a scene without a dictionary,
    // and callers test for it.
    return id && m_idDictionary ? static_cast<BaseElement*>(m_idDictionary->objectForKey(id)) : nullptr;
}

ZDictionary* GameScene::getDesign(const char* id) const
{
    return LevelNeighbours::copyDesign(id);
}

void GameScene::stepWorld()
{
    uint32 drawFlags = 0;
    // Worked out at every step, so switching the preference shows without reloading the level.
    if (LevelNeighbours::isDebugEnabled() && LevelNeighbours::getBooleanPreference("SHAPES_ON"))
        drawFlags = b2Draw::e_shapeBit | b2Draw::e_jointBit;
    m_debugDraw->SetFlags(drawFlags);
    m_world->Step(m_step, kVelocityIterations, kPositionIterations);
}

// The level's end is carried out after all substeps, when the world is not in the middle of
// anything: it may load another level into this scene, which deletes the world. A held scene does
// neither part.
void GameScene::update(float delta)
{
    if (m_held)
        return;
    stepFrame(delta);
    carryOutLevelEnd();
}

void GameScene::stepFrame(float delta)
{
    // a slow frame gets a second step, never more: the game slows instead of exploding
    const int32_t substeps = m_step * 1.5f < delta ? 2 : 1;
    // With a step of 0.016 the limit is 0.024: a frame of 0.020 runs one substep, one of 0.030 or
    // 0.200 runs two.
    for (int32_t i = 0; i < substeps; ++i) {
        // the curtains and the hint move while the scene waits
        if (m_curtains)
            m_curtains->update(FIXED_STEP);
        if (m_tapHint)
            m_tapHint->update(FIXED_STEP);
        // A step of 0 freezes the level but not the curtains and the hint above. It leaves the
        // function in the first pass, so those two move once per frame even though two substeps
        // were chosen.
        if (m_step <= 0.0f || !m_world)
            return;
        m_time += m_step;
        if (m_firstTouchSeen)
            m_timeSinceFirstTouch += m_step;
        ++m_frame;
        m_playback->countDownCooldown();
        if (debugAutoWin && LevelNeighbours::isDebugEnabled()) {
            // Cleared before the win is reported, so one request wins once.
            debugAutoWin = false;
            onLevelWon();
        }
        // During a playback the playback object drives the substep in place of stepOnce().
        if (m_playback->isActive())
            m_playback->playSubstep(m_step);
        else
            stepOnce(m_step);
        // the rain counts the frame's time at each substep
        if (m_powerUpMode == POWER_UP_CANDY_RAIN)
            runCandyRain(delta);
        if (m_waterDrawer)
            m_waterDrawer->update(delta);
    }
}

// The order is fixed: physics first, then removals, then the elements' updates, and the recorder
// last, so that it sees the finished state. Box2D forbids destroying bodies while it steps, so
// elements that go because of a contact wait for the removal pass. One scheduled during the
// updates stays until the next step.
void GameScene::stepOnce(float step)
{
    stepWorld();
    runRemovalPass();
    runHintRemovalPass();
    BaseElement::update(step);
    if (m_recorder)
        m_recorder->update(step);
}

void GameScene::runRemovalPass()
{
    while (!m_pendingRemovals.empty()) {
        // Works on a copy, as removing one object may schedule another. If removing A schedules B,
        // B is not in this batch, and the outer loop takes it in the next round, still within the
        // same pass.
        const std::vector<SingleBodyObject*> batch(m_pendingRemovals.begin(), m_pendingRemovals.end());
        for (SingleBodyObject* object : batch) {
            // the list may hold the last reference; keep it until the pass is done with it
            object->retain();
            removeObject(object);
            m_pendingRemovals.erase(object);
            object->release();
        }
    }
}

void GameScene::scheduleRemoval(SingleBodyObject* object)
{
    // Asking twice has no further effect. The set holds a plain pointer and no reference, so an
    // object that goes away by another route has to be taken out with cancelRemoval().
    m_pendingRemovals.insert(object);
}

void GameScene::cancelRemoval(SingleBodyObject* object)
{
    m_pendingRemovals.erase(object);
}

// Cuts all ties of an object to the level before it leaves the children. Whoever may still point
// to it is told first: drag joint, throwers, helicopters, id dictionary, lists, recorder, water
// and hints. The caller must hold a reference, as runRemovalPass() does, because the lists and the
// child list may give up the last ones on the way.
void GameScene::removeObject(SingleBodyObject* object)
{
    if (m_dragJoint && object->body &&
        (m_dragJoint->GetBodyA() == object->body || m_dragJoint->GetBodyB() == object->body)) {
        // Destroyed before the body goes. The pointer is cleared by hand, because Box2D tells the
        // destruction listener only of joints that fall with a body, not of those destroyed
        // directly.
        destroyJointChecked(m_world, m_dragJoint);
        m_dragJoint = nullptr;
    }
    // throwers let go of what leaves and forget it
    if (object->thrower)
        object->thrower->release(object);
    ZArray<BaseElement>* throwers = m_lists[THROWERS];
    for (int32_t i = 0; throwers && i < throwers->count(); ++i) {
        if (auto* thrower = dynamic_cast<Thrower*>(throwers->objectAtIndex(i)))
            thrower->forget(object);
    }
    // and helicopters drop it
    if (auto* carried = dynamic_cast<HelicopterDelegate*>(object)) {
        ZArray<BaseElement>* helicopters = m_lists[HELICOPTERS];
        for (int32_t i = 0; helicopters && i < helicopters->count(); ++i) {
            if (auto* helicopter = dynamic_cast<Helicopter*>(helicopters->objectAtIndex(i)))
                helicopter->releaseIfCarrying(carried);
        }
    }
    if (m_idDictionary) {
        // An element is registered under at most one id, so removing the first key is enough.
        ZArray<ZObject>* keys = m_idDictionary->allKeysForObject(object);
        if (keys && keys->count() > 0)
            m_idDictionary->removeObjectForKey(keys->objectAtIndex(0));
    }
    // every typed list, so that no kind stays drawn and solid after its removal
    for (int32_t kind = 0; kind < LIST_COUNT; ++kind) {
        ZArray<BaseElement>* list = m_lists[kind];
        if (!list)
            continue;
        for (int32_t i = 0; i < list->count(); ++i) {
            if (list->objectAtIndex(i) != object)
                continue;
            // the slot stays (null), so the count of loaded balloons still marks where made ones start
            list->setObjectAtIndex(nullptr, i);
            break;
        }
    }
    if (m_recorder)
        m_recorder->unregisterObject(object);
    if (m_water)
        m_water->forgetObject(object);
    dismissHintsFor(object);
    removeElement(object);
}

void GameScene::removeElement(BaseElement* element)
{
    removeChild(element);
}

void GameScene::addAnimation(BaseElement* element, bool link, bool bottom)
{
    // Layers exist only while a level is loaded; without one the element is silently dropped.
    AnimationsPool* layer = m_particleLayers[bottom ? 1 : 0];
    if (!layer)
        return;
    layer->addChild(element);
    if (!link)
        return;
    // Linking makes the layer the delegate of each timeline the element has now, so timelines
    // added later are not linked.
    for (int32_t i = 0; i < element->timelinesCount(); ++i) {
        if (Timeline* timeline = element->getTimeline(i))
            timeline->delegate = layer;
    }
}

void GameScene::addParticles(ParticlesSystem* particles, bool link, int32_t layer)
{
    // A layer number outside 0 to 2 is treated like a missing layer: the particles are not shown
    // and no error is raised.
    AnimationsPool* pool = layer >= 0 && layer < 3 ? m_particleLayers[layer] : nullptr;
    if (!pool || !particles)
        return;
    pool->addChild(particles);
    if (link)
        particles->delegate = pool;
}

bool GameScene::jointWillBeDestroyed(b2Joint* joint)
{
    // The joint is about to be freed with one of its bodies, so the pointer must go now. Returning
    // false lets the remaining delegates hear of it too.
    if (joint == m_dragJoint)
        m_dragJoint = nullptr;
    return false;
}

void GameScene::onLevelWon()
{
    requestLevelEnd(END_WON);
}

void GameScene::onLevelLost()
{
    requestLevelEnd(END_LOST);
}

// Notes how the level ended without acting on it, since the report may come from inside a step or
// an update. update() acts on it after the frame. If a win and a loss are reported in one frame,
// the first one stands.
void GameScene::requestLevelEnd(LevelEnd end)
{
    // a level ends once: a second report (the candy lost as the character leaves) is the same end
    if (m_levelOver)
        return;
    if (end == END_WON)
        storeCoinFruitLayout();
    if (m_recorder)
        m_recorder->finishRecording(end == END_WON);
    m_levelOver = true;
    m_pendingEnd = end;
}

// Ends the level without an outcome: a pending end is dropped, and with m_levelOver set later
// reports are ignored.
void GameScene::closeLevel()
{
    m_levelOver = true;
    m_pendingEnd = END_NONE;
}

void GameScene::carryOutLevelEnd()
{
    const LevelEnd end = m_pendingEnd;
    if (end == END_NONE)
        return;
    // Cleared before the callback, so that a level loaded from within it starts without a pending
    // end and this one cannot be reported twice.
    m_pendingEnd = END_NONE;
    // the end may load the next level into this scene or take the screen away
    retain();
    if (end == END_WON)
        GameState::instance()->levelWon();
    else
        GameState::instance()->levelLost();
    release();
}

// The candy may be null; the delegate is still told, but no balloon is popped.
void GameScene::onCandyEaten(Candy* candy)
{
    // a playback ends once the candy is eaten; the character reports the win when it has chewed
    dropReplayTouches();
    if (delegate)
        delegate->onCandyEaten();
    if (candy)
        popBalloonsTiedTo(candy->body);
}

// Asks every balloon still tied to the eaten candy to pop. Ropes that are cut no longer count. A
// null body ends the loop before it starts.
void GameScene::popBalloonsTiedTo(const b2Body* candyBody)
{
    ZArray<BaseElement>* ropes = getList(ROPES);
    for (int32_t i = 0; candyBody && ropes && i < ropes->count(); ++i) {
        const auto* rope = static_cast<Rope*>(ropes->objectAtIndex(i));
        if (!rope || rope->isCut())
            continue;
        const b2Body* first = rope->getFirstBody();
        const b2Body* second = rope->getSecondBody();
        // The candy may be at either end of the rope, so the other end is taken from whichever
        // side it is not on. It stays null when the rope does not touch the candy.
        const b2Body* other = first == candyBody ? second : (second == candyBody ? first : nullptr);
        SingleBodyObject* owner = other ? getBodyOwner(other) : nullptr;
        // The type check is what makes the cast to Balloon valid.
        if (owner && owner->type == SingleBodyObject::TYPE_BALLOON)
            static_cast<Balloon*>(owner)->requestPop();
    }
}

void GameScene::onStarCollected(bool)
{
    ++m_starsCollected;
    GameState::instance()->starCollected();
}

void GameScene::onCloverCollected()
{
    GameState::instance()->cloverCollected();
}

// Adds the cuts to the level's total and to the current challenge, then posts them. RopesCut goes
// out for any n, RopesCutTallied only for a positive one.
void GameScene::countRopesCut(int32_t n)
{
    m_ropesCut += n;
    GameState::instance()->currentChallenge().addCuts(n);
    const auto bus = NX3::getEventBus();
    bus->post(Events::Game::RopesCut{n, CustomizationItems::getSelectedFingertraceNumber()});
    if (n > 0)
        bus->post(Events::Game::RopesCutTallied{n});
}

// Tells the delegate once per level. The flag also starts the clock that stepFrame() adds to
// m_timeSinceFirstTouch.
void GameScene::noteFirstTouch()
{
    if (m_firstTouchSeen)
        return;
    m_firstTouchSeen = true;
    if (delegate)
        delegate->onFirstTouch();
}

BaseElement* GameScene::offerTouch(const NX::Touch& touch, bool (BaseElement::*handler)(const NX::Touch&))
{
    // Walks from the last child to the first and skips empty slots. The first child whose handler
    // returns true takes the touch and the rest are not asked; null means nobody took it. The
    // handler is a member pointer to a virtual method, so the child's own override is called.
    for (int32_t i = children->lastIndex; i >= 0; --i) {
        BaseElement* child = children->objectAtIndex(i);
        if (child && child->hasFlag(FLAG_TOUCHABLE) && (child->*handler)(touch))
            return child;
    }
    return nullptr;
}

void GameScene::recordElementTouch(const BaseElement* taken)
{
    if (taken && m_recorder)
        m_recorder->recordElementTouch(taken->x, taken->y);
}

// The range is tested before the array is read, so an id of any size may be passed in. True only
// between that finger's press and its release.
bool GameScene::isSwiping(int32_t id) const
{
    return id >= 0 && id < FINGER_COUNT && m_fingers[id].down;
}

// Decides before the level sees a touch whether something else claims it. True means the caller
// must stop and return answer. For the player's touches the tap hint comes first, then a running
// playback. Replayed touches skip both, but the tutorial countdown swallows them as well. When the
// result is false, answer has no meaning.
bool GameScene::interceptTouch(const NX::Touch& touch, TouchPhase phase, bool& answer)
{
    if (!replayingInput) {
        // A release does not count as the first touch; the finger may have gone down before the
        // level was ready.
        if (phase != TOUCH_UP)
            noteFirstTouch();
        if (m_tapHint) {
            const int32_t code = phase == TOUCH_DOWN ? m_tapHint->onTouchDown(touch.x, touch.y) :
                                 phase == TOUCH_MOVE ? m_tapHint->onTouchMove(touch.x, touch.y) :
                                                       m_tapHint->onTouchUp(touch.x, touch.y);
            answer = onTapHintResult(code, touch.x, touch.y);
            return true;
        }
        // the player's own touches wait while a solution plays
        if (isReplayPlaying()) {
            answer = true;
            return true;
        }
    }
    // swallowed, so that the tutorial the sensor waits for is not cut short
    answer = true;
    return isTutorialCountingDown();
}

// Moves a finger's swipe on to a new point and, if allowed, cuts the ropes in between. The id
// indexes m_fingers directly, so callers must have checked it with isSwiping().
void GameScene::extendSwipe(int32_t id, const b2Vec2& to, bool cutting)
{
    Finger& finger = m_fingers[id];
    const int32_t cuts = cutting ? addSwipeSegment(id, finger.last, to) : 0;
    finger.cuts += cuts;
    // Only segments that cut something are recorded as cuts.
    if (cuts > 0 && m_recorder)
        m_recorder->recordCutSegment(finger.last.x, finger.last.y, to.x, to.y);
    // The point moves on even when cutting is off. If an element takes the move from x 0 to 10 and
    // not the next one to 20, only the stretch from 10 to 20 can cut, never the part the element
    // took.
    finger.last = to;
    if (m_fingerTraces)
        m_fingerTraces->addPoint(id, to);
}

// Every touch id reaches the level; only ids below FINGER_COUNT swipe.
bool GameScene::onTouchDown(const NX::Touch& touch)
{
    bool answer = false;
    if (interceptTouch(touch, TOUCH_DOWN, answer))
        return answer;
    m_balloonPlacedThisTouch = false;
    // gadgets take taps, newest first; the touch still starts a swipe. A power-up waiting
    // for its tap keeps the touch to itself.
    BaseElement* taken = powerUpTouchPending ? nullptr : offerTouch(touch, &BaseElement::onTouchDown);
    recordElementTouch(taken);
    if (!taken) {
        // a power-up tap is measured from here: a touch that popped or worked a gadget keeps the last point
        m_touchDownPoint.Set(touch.x, touch.y);
        startDrag(touch.x, touch.y);
    }
    // A new press starts with no cuts and with its own point as the last one, so no segment runs
    // from where the finger was lifted before.
    if (touch.id >= 0 && touch.id < FINGER_COUNT) {
        m_fingers[touch.id] = {true, b2Vec2(touch.x, touch.y), 0};
        if (m_fingerTraces)
            m_fingerTraces->addPoint(touch.id, m_fingers[touch.id].last);
    }
    if (m_recorder)
        m_recorder->onTouchDown(touch);
    return true;
}

bool GameScene::onTouchMove(const NX::Touch& touch)
{
    bool answer = false;
    if (interceptTouch(touch, TOUCH_MOVE, answer))
        return answer;
    // after a balloon was placed, the rest of the touch does nothing
    if (m_balloonPlacedThisTouch)
        return true;
    // an element that takes the move keeps it from cutting ropes
    const bool taken = !powerUpTouchPending && offerTouch(touch, &BaseElement::onTouchMove);
    // a developer's drag moves the body instead of cutting
    const bool dragged = !taken && !powerUpTouchPending && moveDrag(touch.x, touch.y);
    // Three things keep a move from cutting: a power-up waiting for its tap, an element that took
    // the move, and a dragged body. The swipe and its trace still follow the finger.
    if (isSwiping(touch.id))
        extendSwipe(touch.id, b2Vec2(touch.x, touch.y), !powerUpTouchPending && !taken && !dragged);
    if (m_recorder)
        m_recorder->onTouchMove(touch);
    return true;
}

bool GameScene::onTouchUp(const NX::Touch& touch)
{
    bool answer = false;
    if (interceptTouch(touch, TOUCH_UP, answer))
        return answer;
    // Read before the handlers run, so that nothing they do to the finger's state changes how the
    // release is finished.
    const bool swiping = isSwiping(touch.id);
    // an element that takes the release is the tap's target, not a power-up
    BaseElement* taken = powerUpTouchPending ? nullptr : offerTouch(touch, &BaseElement::onTouchUp);
    recordElementTouch(taken);
    // A release counts as a tap only if it lies less than TAP_DISTANCE from the last press that no
    // element took. A longer swipe therefore uses no power-up.
    if (!taken && b2Distance(m_touchDownPoint, b2Vec2(touch.x, touch.y)) < TAP_DISTANCE)
        powerUpTap(touch.x, touch.y);
    endDrag();
    if (swiping) {
        // Posted once per swipe, on release, whether it cut three ropes or seven. The cuts add up
        // over all moves of this finger since its press.
        if (m_fingers[touch.id].cuts >= 3)
            NX3::getEventBus()->post(Events::Game::ThreeRopesOneSwipe{});
        // the last point stays, for the final hint of a playback
        m_fingers[touch.id] = {false, b2Vec2(touch.x, touch.y), 0};
        if (m_fingerTraces)
            m_fingerTraces->endTrace(touch.id);
    }
    if (m_recorder)
        m_recorder->onTouchUp(touch);
    return true;
}

int32_t GameScene::addSwipeSegment(int32_t finger, const b2Vec2& from, const b2Vec2& to)
{
    // The finger traces find and cut the ropes, so without them nothing is cut. The result is the
    // count for this one segment, which extendSwipe() adds to the finger's total.
    const int32_t cuts = m_fingerTraces ? m_fingerTraces->addSwipeSegment(finger, from, to) : 0;
    if (cuts > 0)
        countRopesCut(cuts);
    return cuts;
}

void GameScene::rebuildWaterBuffers()
{
    // A level without water has no drawer and nothing to rebuild.
    if (m_waterDrawer)
        m_waterDrawer->rebuildBuffers();
}
