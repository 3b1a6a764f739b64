#pragma once

#include "game/scene/DestructionListener.h"
#include "game/scene/DeveloperMarks.h"
#include "game/shell/CoinFruitRecords.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/ui/BaseElement.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

class AnimationsPool;
class Balloon;
class BungeeBatch;
class Gremlin;
class Candy;
class Curtains;
class DebugDraw;
class FingerTraceSystem;
class FramebufferTexture2D;
struct FruitCell;
class GameSceneDecorator;
class HintPlayback;
class LwRecorder;
class ParticlesSystem;
class Rope;
class SingleBodyObject;
class TouchableHint;
class Teleport;
namespace BalloonPower {
class AbstractHint;
}
class UniversalSoundGenerator;
class Water;
class WaterDrawer;
class XMLNode;
class ZDictionary;
class ZString;

/// What the scene reports to its owner, the level controller.
class GameSceneDelegate {
public:
    virtual void onFirstTouch() {}
    virtual void onCandyEaten() {}
    virtual void onReplayFinished() {}
    /// A tutorial sensor asks for a tutorial (4 and 5: the balloon tutorials).
    virtual void startTutorial(int32_t) {}
    /// params hold "name" and "delay".
    virtual void showCharacterPreview(ZDictionary*) {}
    virtual ~GameSceneDelegate() = default;
};

/// The level world: the Box2D world of one level, every level element in a
/// typed list, the replay recorder and the decoration of the level's location.
/// One or two fixed steps run per frame update.
class GameScene : public BaseElement, public DestructionDelegate {
public:
    /// The typed lists; an element is in exactly one of them.
    enum ObjectList : int32_t {
        STATIC_POLYGONS,
        DYNAMIC_POLYGONS,
        ROPES,
        PINS,
        GUBBOS,
        STARS,
        CANDIES,
        PUMPS,
        THROWERS,
        GRABS,
        SNAILS,
        GREMLINS,
        HELICOPTERS,
        FROGS,
        BOOKAS,
        FIREBALLS,
        MAGNETS,
        BALLOONS,
        TRIGGERS,
        TUTORIAL_FINGERS,
        TUTORIAL_SENSORS,
        BALLOON_GENERATORS,
        CLOVERS,
        FRUITS,
        BOMBS,
        LIST_COUNT,
    };

    static constexpr float FIXED_STEP = 0.0167f;

    static GameScene* create();

    GameScene* init() override;
    void dealloc() override;
    const char* className() const override { return "GameScene"; }
    void update(float delta) override;
    void draw() override;
    /// Fingers 0-9 swipe: each move is a segment that cuts the ropes it crosses.
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    /// Cuts every rope the segment (pixels) crosses; answers how many.
    int32_t addSwipeSegment(int32_t finger, const b2Vec2& from, const b2Vec2& to);

    /// Fingers a swipe tracks; other ids are ignored.
    static constexpr int32_t FINGER_COUNT = 10;

    /// Empty world and lists.
    virtual void initWorld();
    /// Releases everything initWorld and loadLevel made.
    virtual void unload();
    /// False, with a log line and nothing built, for a file with more element
    /// nodes than MAX_LEVEL_ELEMENTS; false with a line, and an empty world, for
    /// one whose ropes would pass MAX_ROPE_LINKS.
    virtual bool loadLevel(XMLNode* root);
    virtual void stepWorld();
    bool jointWillBeDestroyed(b2Joint* joint) override;

    /// The key of a star, pump, balloon or trigger: pack, level and the node's serial.
    static int64_t objectKey(int64_t serial);
    /// MD5 over the level's object layer.
    static ZString* levelSignature(const XMLNode* root);

    /// Power-up modes: what the player's taps place, or the candy rain.
    enum PowerUpMode : int32_t {
        POWER_UP_NONE = 0,
        POWER_UP_CANDY_RAIN = 1,
        POWER_UP_BALLOONS = 2,
        POWER_UP_HINT = 3,
        POWER_UP_TELEPORT = 4,
        POWER_UP_BOMB = 5,
    };
    /// A touch that ends closer than this (pixels) to where it began is a tap.
    static constexpr float TAP_DISTANCE = 50.0f;
    /// Seconds between two candies of the rain; past MAX_CANDIES candies in play (the level's
    /// own among them) the oldest free rain candy goes.
    static constexpr float CANDY_RAIN_PERIOD = 0.3f;
    static constexpr int32_t MAX_CANDIES = 10;

    /// Leaves the current mode (closing an armed teleport, dropping the hints) and enters
    /// the new one; with showMarkers the balloon hints pulse and the bomb marker shows.
    void setPowerUpMode(int32_t mode, bool showMarkers);
    bool isPowerUpMode(int32_t mode) const { return m_powerUpMode == mode; }
    int32_t getPowerUpMode() const { return m_powerUpMode; }
    /// Every power-up hint leaves the scene.
    void removePowerUpHints();
    /// The game state counts the current mode's power-up.
    void powerUpUsed();
    /// The character moves to the point (metres) when it fits there and the portal is armed.
    bool tryTeleport(const b2Vec2& point);
    /// A bomb at the point (metres) unless something there keeps bombs off.
    bool tryPlaceBomb(const b2Vec2& point);
    /// The hint leaves after the current step.
    void scheduleHintRemoval(BalloonPower::AbstractHint* hint);
    ZArray<BalloonPower::AbstractHint>* getPowerUpHints() const { return m_powerUpHints; }
    Teleport* getTeleport() const { return m_teleport; }

    /// The level controller sets it while a power-up from the HUD waits for its tap:
    /// the touch then neither reaches the elements nor cuts.
    bool powerUpTouchPending = false;
    /// Set while the balloon tutorial's tap finger shows; a used power-up clears it and tutorialState.
    int32_t tapFingerShown = 0;
    /// The balloon tutorial's finger over the first candy; its tap is played into the level as a tap there.
    void showTapFinger();
    static constexpr float TAP_FINGER_RADIUS = 70.0f;

    /// The body of every world step: the step, the removal passes, the
    /// elements' update and the recorder.
    void stepOnce(float step);
    void scheduleRemoval(SingleBodyObject* object);
    void cancelRemoval(SingleBodyObject* object);
    bool isRemovalScheduled(SingleBodyObject* object) const { return m_pendingRemovals.count(object) != 0; }
    void removeObject(SingleBodyObject* object);
    void removeElement(BaseElement* element);
    /// An animated element over everything (bottom false) or under everything;
    /// linked, it leaves its layer when its timeline ends.
    void addAnimation(BaseElement* element, bool link, bool bottom);
    /// A particle system in particle layer 0, 1 or 2; linked, the layer removes it when its last particle dies.
    void addParticles(ParticlesSystem* particles, bool link, int32_t layer);
    /// Layer 0 draws last, layer 1 first, layer 2 just after layer 1.
    AnimationsPool* getParticleLayer(int32_t layer) const { return m_particleLayers[layer]; }
    /// A balloon made during play: drawn, listed and recorded; past ten balloons the oldest one the level did
    /// not place pops.
    void addBalloon(Balloon* balloon);
    /// A gremlin made during play: drawn, listed and recorded; past ten the oldest tapped-in ones go.
    void addGremlin(Gremlin* gremlin);
    /// Balloon nodes a level may hold, and balloons in play before the oldest made one pops.
    static constexpr int32_t MAX_BALLOONS = 10;
    /// The same for gremlins.
    static constexpr int32_t MAX_GREMLINS = 10;
    /// Element nodes a level file may hold: the largest shipped level has 18.
    static constexpr int32_t MAX_LEVEL_ELEMENTS = 500;
    /// Rope links one level may build, those its balloon generators tie in play included; the
    /// largest shipped level builds under 100. A file past it is refused.
    static constexpr int32_t MAX_ROPE_LINKS = 2000;
    /// While a level loads, takes a rope's links from the level's allowance; false once it would pass
    /// MAX_ROPE_LINKS, and the load then fails. Ropes made in play take nothing.
    bool takeRopeLinks(int32_t count);
    /// Lists the object, retaining it.
    void addToList(ObjectList list, BaseElement* object);
    /// Lists the rope and hands its drawer to the rope batch; a rope added
    /// after loading also becomes a child.
    void addRope(Rope* rope);
    /// Takes the rope out of the rope list.
    void forgetRope(Rope* rope);
    BungeeBatch* getRopeBatch() const { return m_ropeBatch; }
    ZArray<BaseElement>* getList(ObjectList list) const { return m_lists[list]; }
    BaseElement* findObjectById(const ZString* id) const;
    /// Every element made for this scene, listed or not, so that unloading can
    /// take their bodies before the world goes.
    void addBodyOwner(SingleBodyObject* owner) { m_bodyOwners.insert(owner); }
    void forgetBodyOwner(SingleBodyObject* owner) { m_bodyOwners.erase(owner); }
    /// Every candy made for this scene, listed or not, in the order made: what follows the candies'
    /// bodies walks these rather than every body of the world.
    void addCandy(Candy* candy) { m_candies.push_back(candy); }
    void forgetCandy(Candy* candy) { std::erase(m_candies, candy); }
    const std::vector<Candy*>& getCandies() const { return m_candies; }

    /// Recorded, and carried out once the step is over: the end may unload every element.
    void onLevelWon();
    void onLevelLost();
    /// The level ends another way (a restart, a leave): no win or loss follows.
    void closeLevel();
    /// Tells the delegate and pops the balloons tied to the candy; the character reports the win
    /// when it has chewed.
    void onCandyEaten(Candy* candy);
    /// True once the level was won or lost.
    bool isLevelOver() const { return m_levelOver; }
    /// A held scene shows its level without stepping it: a level loaded before its start waits for it.
    void setHeld(bool held) { m_held = held; }
    void onStarCollected(bool inWater);
    int32_t getStarsCollected() const { return m_starsCollected; }
    int32_t getRopesCut() const { return m_ropesCut; }
    void onCloverCollected();
    /// Counts the fruit, plays its sound and tells the missions; on a coin-fruit level a cell whose coin
    /// is still to take also counts a coin fruit and is marked taken.
    void onFruitCollected(int64_t fruitId);
    void countRopesCut(int32_t n);
    /// Every snail reports its whole metres crawled so far: the level is paused.
    void releaseSnails();

    b2World* getWorld() const { return m_world; }
    b2Body* getGroundBody() const { return m_groundBody; }
    LwRecorder* getRecorder() const { return m_recorder; }
    GameSceneDecorator* getDecorator() const { return m_decorator; }
    FingerTraceSystem* getFingerTraces() const { return m_fingerTraces; }
    BaseElement* getBackground() const { return m_background; }
    /// The level's water, or null.
    Water* getWater() const { return m_water; }
    WaterDrawer* getWaterDrawer() const { return m_waterDrawer; }
    FramebufferTexture2D* getWaterTexture() const { return m_waterTexture; }
    /// True from the scene's draw beginning in the water texture until the water's front pass ends it.
    bool isRenderingWater() const { return m_renderingWater; }
    /// The refraction starts this far under the surface line, px.
    static constexpr float WATER_REFRACTION_OFFSET = 15.0f;
    /// The drawer's GL buffers died with a lost context.
    void rebuildWaterBuffers();
    UniversalSoundGenerator* getSoundGenerator() const { return m_soundGenerator; }
    float getTime() const { return m_time; }
    int32_t getFrame() const { return m_frame; }
    float getStep() const { return m_step; }
    void setStep(float step) { m_step = step; }
    /// A fresh copy of a game-design entry, null when the design has none.
    ZDictionary* getDesign(const char* id) const;

    GameSceneDelegate* delegate = nullptr;
    /// Read once and cleared by the title character.
    bool characterEntranceEnabled = false;
    /// Developer switch: the next step reports a win.
    bool debugAutoWin = false;

    // Hint playback: the level's journal drives the scene (power-up mode 3).
    void startReplay();
    void stopReplay();
    bool isReplayPlaying() const;
    /// The candy was eaten: the recorded touches left are dropped, so playback ends.
    void dropReplayTouches();
    HintPlayback* getPlayback() const { return m_playback; }
    Curtains* getCurtains() const { return m_curtains; }
    /// The hint the scene waits on, null when none; every real touch goes to it first.
    TouchableHint* getTapHint() const { return m_tapHint; }
    /// Replaces the shown hint (null removes it).
    void setTapHint(TouchableHint* hint);
    /// Set while the scene dispatches a recorded or made-up touch to itself.
    bool replayingInput = false;

    // The recorder's forwarders.
    /// Records every step when the level has gremlins.
    void startRecording();
    bool isReplayLoaded() const;
    /// The level had a journal, refused with a log line.
    bool isReplayRefused() const;
    std::map<int32_t, bool> getReplayAvailability() const;
    /// The map the level came from, named as the map loader names it; the recorder's replay files follow it.
    std::string mapName;

    // Tutorials.
    /// What a touch test of a hint playback's tap hint answered; true when the touch is used up.
    bool onTapHintResult(int32_t code, float x, float y);
    /// Outside playback only the tutorial finger's tap counts.
    bool onTapFingerResult(int32_t code, float x, float y);
    /// The level's tutorial step: 0 none, 4 and 5 the balloon tutorials of the sensors.
    int32_t tutorialState = 0;
    /// Whether a tutorial sensor counts down, so the player's touches are swallowed.
    bool isTutorialCountingDown() const;
    /// The last point of touch id 0, where the final hint of a playback sits.
    b2Vec2 getLastTouchPoint() const { return m_fingers[0].last; }
    void setLastTouchPoint(const b2Vec2& point) { m_fingers[0].last = point; }

protected:
    /// For a scene that builds its own small world instead of loading a level:
    /// its elements find that world and empty typed lists, as in a level.
    void adoptWorld(b2World* world);
    /// Releases the lists and deletes the adopted world.
    void releaseAdoptedWorld();

private:
    // The draw's passes, in the order the draw runs them.
    /// Into the water texture from here to the water's front pass, when the level has water and runs.
    void beginWaterTexture();
    /// The location's background, through the water when this frame is not rendered into the texture.
    void drawBackground();
    /// What lies under the loads: shapes, paths, ropes, balloons, the gadgets that carry.
    void drawUnderLoads();
    /// The characters, the loads and the gadgets over them.
    void drawLoads();
    /// The water over the objects, then the refracted texture to the screen.
    void drawWaterFront();
    /// What is laid over the level: hints, traces, curtains, the top particle layer.
    void drawOverlays();
    /// Every element of the list that is shown in this scene.
    void drawList(ObjectList list);
    void drawLists(std::initializer_list<ObjectList> lists);
    /// One of the three parts every grab draws at its own depth.
    void drawGrabs(int32_t part);
    void popBalloonsTiedTo(const b2Body* candyBody);
    enum LevelEnd { END_NONE, END_WON, END_LOST };
    void requestLevelEnd(LevelEnd end);
    /// The safe point after the frame's steps: a recorded win or loss reaches the game state.
    void carryOutLevelEnd();
    void stepFrame(float delta);
    void createLists();
    void noteFirstTouch();
    enum TouchPhase { TOUCH_DOWN, TOUCH_MOVE, TOUCH_UP };
    /// The tap hint, a playing solution or a counting tutorial sensor take the
    /// touch before the level; true with the answer when one did.
    bool interceptTouch(const NX::Touch& touch, TouchPhase phase, bool& answer);
    /// The finger's swipe reaches the point: ropes it crosses are cut and recorded.
    void extendSwipe(int32_t id, const b2Vec2& to, bool cutting);
    /// Whether the touch id is a finger that went down and swipes.
    bool isSwiping(int32_t id) const;
    /// The first touchable child, newest first, whose handler takes the touch.
    BaseElement* offerTouch(const NX::Touch& touch, bool (BaseElement::*handler)(const NX::Touch&));
    /// With the developer switch and "DRAG_EVERYTHING_ON", a touch on a free dynamic body drags it.
    void startDrag(float x, float y);
    /// False without a drag.
    bool moveDrag(float x, float y);
    void endDrag();
    /// A child that took a touch goes into the recording at its position.
    void recordElementTouch(const BaseElement* taken);
    /// A new rain candy every period; past MAX_CANDIES the oldest free rain candy goes.
    void runCandyRain(float frameTime);
    void runHintRemovalPass();
    /// Hints pointing at an element that leaves go with it.
    void dismissHintsFor(BaseElement* element);
    /// The power-up a tap at (x, y) pixels places.
    void powerUpTap(float x, float y);
    void placeBalloonAt(float x, float y);
    void showPowerUpHints(bool showMarkers);
    void showBombMarker();
    /// A player who chose a power-up needs no power-up tutorial.
    void disableTutorialSensors();
    void detachEveryBody();
    void runRemovalPass();
    void addObjectsToScene(bool tutorialFingers);
    void addList(ObjectList kind);
    /// Adds the kind's elements and registers them with the recorder, whose indices follow this order.
    void addRecordedList(ObjectList kind);
    /// The environment's background effects, then its foreground effects, where it has them.
    void addEnvironmentEffects();
    void addBackground();
    /// The first level's leaves falling around the character, once it is loaded.
    void showIntroLeaves();
    void readGameDesignNode(XMLNode* node);
    void loadElementNode(XMLNode* node, int64_t& serial);
    void buildElementNode(XMLNode* node, int64_t& serial);
    /// The first object of an id keeps it; a later one is refused with a log line.
    void registerId(BaseElement* object, XMLNode* node);
    void attachSnails();
    void createPinJoints();
    void loadRopes(const std::vector<XMLNode*>& ropes);
    /// Each grab's rope to its target, once every element exists.
    void tieGrabs();
    /// The fruit grid of game mode 1.
    void loadFruitChallenge();
    /// A coin-fruit level's stored coins; nothing on other levels.
    void loadCoinFruitLayout();
    /// Coin fruits where the coin of the cell is still to take.
    int32_t fruitKindAt(const FruitCell& cell) const;
    /// A won coin-fruit level keeps the coins taken in it.
    void storeCoinFruitLayout() const;
    /// Ropes from the level's balloons to the objects their "target_id" names.
    void tieLevelBalloons();
    void forgetRopeWorlds();

    struct Finger {
        bool down = false;
        b2Vec2 last{0.0f, 0.0f};
        int32_t cuts = 0;
    };
    Finger m_fingers[FINGER_COUNT];
    bool m_levelOver = false;
    bool m_held = false;
    LevelEnd m_pendingEnd = END_NONE;
    int32_t m_starsCollected = 0;
    /// Set only for a coin-fruit level in the fruit challenge.
    bool m_coinFruitLevel = false;
    CoinFruitLayout m_coinFruitLayout{};

    ZArray<BaseElement>* m_lists[LIST_COUNT] = {};
    ZDictionary* m_idDictionary = nullptr;
    std::unordered_set<SingleBodyObject*> m_pendingRemovals;
    std::unordered_set<SingleBodyObject*> m_bodyOwners;
    std::vector<Candy*> m_candies;
    GameSceneDecorator* m_decorator = nullptr;
    FingerTraceSystem* m_fingerTraces = nullptr;
    BungeeBatch* m_ropeBatch = nullptr;
    BaseElement* m_background = nullptr;
    Water* m_water = nullptr;
    FramebufferTexture2D* m_waterTexture = nullptr;
    WaterDrawer* m_waterDrawer = nullptr;
    bool m_renderingWater = false;
    NX3::Subscription m_rebinding;
    AnimationsPool* m_particleLayers[3] = {};
    LwRecorder* m_recorder = nullptr;
    UniversalSoundGenerator* m_soundGenerator = nullptr;
    int32_t m_gremlinsLoaded = 0;
    int32_t m_balloonsLoaded = 0;
    int32_t m_ropeLinks = 0;
    bool m_loadingLevel = false;
    bool m_ropeLinksSpent = false;
    float m_step = FIXED_STEP;
    int32_t m_frame = 0;
    float m_time = 0.0f;
    int32_t m_ropesCut = 0;
    bool m_firstTouchSeen = false;
    float m_timeSinceFirstTouch = 0.0f;
    b2World* m_world = nullptr;
    b2Body* m_groundBody = nullptr;
    DebugDraw* m_debugDraw = nullptr;
    b2MouseJoint* m_dragJoint = nullptr;
    /// Owned.
    HintPlayback* m_playback = nullptr;
    Curtains* m_curtains = nullptr;
    TouchableHint* m_tapHint = nullptr;
    int32_t m_powerUpMode = POWER_UP_NONE;
    bool m_teleportArmed = false;
    b2Vec2 m_touchDownPoint{0.0f, 0.0f};
    bool m_balloonPlacedThisTouch = false;
    float m_candyRainTimer = 0.0f;
    ZArray<BalloonPower::AbstractHint>* m_powerUpHints = nullptr;
    std::unordered_set<BalloonPower::AbstractHint*> m_pendingHintRemovals;
    Teleport* m_teleport = nullptr;
    StaticPolygonReadout m_polygonReadout;
};
