/*
 * Stands in for the level screen around one retained GameScene, listening to both the scene and
 * the GameState singleton. The constructor makes the object a delegate of both, and the destructor
 * undoes it. Each map arrives through xmlLoaded, which clears the tallies, loads the scene and
 * starts the state. Later callbacks turn into report lines, with wins and losses counted on the
 * way.
 */
#include "game/level/LevelControllerStandIn.h"

#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "nxkit/core/ZString.h"

#include <cmath>

LevelControllerStandIn::LevelControllerStandIn(std::function<void(const std::string&)> report)
    : m_report(std::move(report))
{
    // The scene is retained here and released in the destructor, so a pointer from getScene is
    // covered by this object only during its lifetime.
    m_scene = GameScene::create();
    m_scene->retain();
    m_scene->delegate = this;
    GameState::instance()->addDelegate(this);
}

LevelControllerStandIn::~LevelControllerStandIn()
{
    GameState::instance()->removeDelegate(this);
    // The scene may outlive this release if another owner retains it, so its pointer back here is
    // cleared first.
    m_scene->delegate = nullptr;
    m_scene->release();
}

void LevelControllerStandIn::xmlLoaded(XMLNode* root, ZString* source, bool success)
{
    const std::string name = source ? source->getUtf8String() : std::string();
    m_loaded = success && root;
    m_wins = 0;
    m_losses = 0;
    if (m_loaded) {
        GameState::instance()->resetLevelCounters();
        // the recorder names its replay files after the map
        m_scene->mapName = name;
        // A root that parses can still be refused by the scene, so start runs only after loadLevel
        // has succeeded.
        m_loaded = m_scene->loadLevel(root);
    }
    if (!m_loaded) {
        m_report("load failed " + name);
        return;
    }
    GameState::instance()->start();
    m_report("loaded " + name);
}

void LevelControllerStandIn::reportValue(const char* what, int32_t value)
{
    m_report(std::string(what) + " " + std::to_string(value));
}

void LevelControllerStandIn::onFirstTouch()
{
    m_report("first touch");
}

void LevelControllerStandIn::onCandyEaten()
{
    // Part seconds count as whole ones: a candy eaten at 12.2 s gives the challenge 13.
    GameState::instance()->currentChallenge().setElapsedTime(static_cast<int32_t>(std::ceil(m_scene->getTime())));
    m_report("candy eaten");
}

void LevelControllerStandIn::onReplayFinished()
{
    m_report("replay finished");
}

void LevelControllerStandIn::startTutorial(int32_t kind)
{
    reportValue("tutorial", kind);
}

void LevelControllerStandIn::onGameModeChanged(int32_t mode)
{
    reportValue("game mode", mode);
}

void LevelControllerStandIn::onStarsChanged(int32_t stars)
{
    reportValue("stars", stars);
}

void LevelControllerStandIn::onCloversChanged(int32_t clovers)
{
    reportValue("clovers", clovers);
}

void LevelControllerStandIn::onFruitsChanged(int32_t fruits)
{
    reportValue("fruits", fruits);
}

void LevelControllerStandIn::onPowerUpUsed(int32_t kind)
{
    reportValue("power-up", kind);
}

void LevelControllerStandIn::onWin()
{
    ++m_wins;
    m_report("win");
}

void LevelControllerStandIn::onLose()
{
    ++m_losses;
    m_report("lose");
}

void LevelControllerStandIn::onStart(StartReason reason)
{
    reportValue("start", reason);
}

void LevelControllerStandIn::onLeave(int32_t kind)
{
    reportValue("leave", kind);
}

void LevelControllerStandIn::onStop(int32_t reason)
{
    reportValue("stop", reason);
}

void LevelControllerStandIn::onStopWithoutEnergy(int32_t reason)
{
    reportValue("stop without energy", reason);
    GameState::instance()->leaveLevel(2);
}
