#pragma once

#include "game/scene/DestructionListener.h"
#include "nxkit/ui/BaseElement.h"

#include <box2d/box2d.h>

#include <cstdint>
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
class GameSceneDecorator;
class HintPlayback;
class LwRecorder;
class Rope;
class SingleBodyObject;
class TouchableHint;
class UniversalSoundGenerator;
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
    /// Mission event of one swipe cutting at least three ropes.
    static constexpr int32_t MISSION_THREE_ROPES_ONE_SWIPE = 22;
    static constexpr int32_t MISSION_FRUIT_COLLECTED = 33;

    /// Empty world and lists.
    virtual void initWorld();
    /// Releases everything initWorld and loadLevel made.
    virtual void unload();
    virtual void loadLevel(XMLNode* root);
    virtual void stepWorld();
    bool jointWillBeDestroyed(b2Joint* joint) override;

    /// The key of a star, pump, balloon or trigger: pack, level and the node's serial.
    static int64_t objectKey(int64_t serial);
    /// MD5 over the level's object layer.
    static ZString* levelSignature(const XMLNode* root);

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

    void onLevelWon();
    void onLevelLost();
    /// The level is won once no level candy is left uneaten.
    void onCandyEaten(Candy* candy);
    /// The first candy lost loses the level.
    void onCandyLost(Candy* candy);
    /// True once the level was won or lost.
    bool isLevelOver() const { return m_levelOver; }
    void onStarCollected(bool inWater);
    int32_t getStarsCollected() const { return m_starsCollected; }
    int32_t getRopesCut() const { return m_ropesCut; }
    void onCloverCollected();
    /// Counts the fruit, plays its sound and tells the missions.
    void onFruitCollected(int64_t fruitId);
    void countRopesCut(int32_t n);

    b2World* getWorld() const { return m_world; }
    b2Body* getGroundBody() const { return m_groundBody; }
    LwRecorder* getRecorder() const { return m_recorder; }
    GameSceneDecorator* getDecorator() const { return m_decorator; }
    FingerTraceSystem* getFingerTraces() const { return m_fingerTraces; }
    BaseElement* getBackground() const { return m_background; }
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
    std::map<int32_t, bool> getReplayAvailability() const;
    /// The map the level came from, named as the map loader names it; the recorder's replay files follow it.
    std::string mapName;

    // Tutorials.
    /// A tap finger over the first candy, when there is one.
    void showTapFinger();
    bool isTapFingerShown() const { return m_tapFingerShown; }
    /// What a touch test of the tap hint answered; true when the touch is used up.
    bool onTapHintResult(int32_t code, float x, float y);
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
    void createLists();
    void noteFirstTouch();
    enum TouchPhase { TOUCH_DOWN, TOUCH_MOVE, TOUCH_UP };
    /// The tap hint, a playing solution or a counting tutorial sensor take the
    /// touch before the level; true with the answer when one did.
    bool interceptTouch(const NX::Touch& touch, TouchPhase phase, bool& answer);
    /// The finger's swipe reaches the point: ropes it crosses are cut and recorded.
    void extendSwipe(int32_t id, const b2Vec2& to);
    /// The first touchable child, newest first, that takes the touch.
    BaseElement* offerTouchDown(const NX::Touch& touch);
    void detachEveryBody();
    void runRemovalPass();
    void addObjectsToScene(bool tutorialFingers);
    void addBackground();
    /// The first level's leaves falling around the character, once it is loaded.
    void showIntroLeaves();
    void readGameDesignNode(XMLNode* node);
    void loadElementNode(XMLNode* node, int64_t& serial);
    void loadRopes(const std::vector<XMLNode*>& ropes);
    /// Each grab's rope to its target, once every element exists.
    void tieGrabs();
    /// The fruit grid of game mode 1.
    void loadFruitChallenge();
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
    int32_t m_starsCollected = 0;

    ZArray<BaseElement>* m_lists[LIST_COUNT] = {};
    ZDictionary* m_idDictionary = nullptr;
    std::unordered_set<SingleBodyObject*> m_pendingRemovals;
    std::unordered_set<SingleBodyObject*> m_bodyOwners;
    GameSceneDecorator* m_decorator = nullptr;
    FingerTraceSystem* m_fingerTraces = nullptr;
    BungeeBatch* m_ropeBatch = nullptr;
    bool m_objectsAdded = false;
    BaseElement* m_background = nullptr;
    AnimationsPool* m_particleLayers[3] = {};
    LwRecorder* m_recorder = nullptr;
    UniversalSoundGenerator* m_soundGenerator = nullptr;
    int32_t m_gremlinsLoaded = 0;
    int32_t m_balloonsLoaded = 0;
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
    bool m_tapFingerShown = false;
};
