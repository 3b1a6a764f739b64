/*
 * Builds a level from a parsed map in a scene of its own and turns what happens in it into text
 * lines for the report callback. Events come from the scene and from the shared GameState, since
 * the object is a delegate of both for its whole life. Apart from loading, just two handlers act
 * on the game as well as report.
 */
#include "LevelControllerStandIn.h"

#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "nxkit/core/ZString.h"

#include <cmath>

LevelControllerStandIn::LevelControllerStandIn(std::function<void(const std::string&)> report)
    : m_report(std::move(report))
{
    m_scene = GameScene::create();
    // The runner drains the autorelease pool after each step, so the scene needs this reference,
    // which the destructor gives back.
    m_scene->retain();
    m_scene->delegate = this;
    GameState::instance()->addDelegate(this);
}

LevelControllerStandIn::~LevelControllerStandIn()
{
    // GameState is shared and outlives this object, so it must drop the pointer.
    GameState::instance()->removeDelegate(this);
    m_scene->delegate = nullptr;
    m_scene->release();
}

void LevelControllerStandIn::xmlLoaded(XMLNode* root, ZString* source, bool success)
{
    const std::string name = source ? source->getUtf8String() : std::string();
    m_loaded = success && root;
    if (!m_loaded) {
        m_report("load failed " + name);
        return;
    }
    // One controller plays many maps in a run, so the last level's counts go before the new one is
    // built.
    GameState::instance()->resetLevelCounters();
    m_scene->loadLevel(root);
    GameState::instance()->start();
    m_report("loaded " + name);
}

void LevelControllerStandIn::onFirstTouch()
{
    m_report("first touch");
}

void LevelControllerStandIn::onCandyEaten()
{
    // Whole seconds, rounded up: 12.1 s counts as 13.
    GameState::instance()->currentChallenge().setElapsedTime(static_cast<int32_t>(std::ceil(m_scene->getTime())));
    m_report("candy eaten");
}

void LevelControllerStandIn::onReplayFinished()
{
    m_report("replay finished");
}

void LevelControllerStandIn::onGameModeChanged(int32_t mode)
{
    m_report("game mode " + std::to_string(mode));
}

void LevelControllerStandIn::onStarsChanged(int32_t stars)
{
    m_report("stars " + std::to_string(stars));
}

void LevelControllerStandIn::onCloversChanged(int32_t clovers)
{
    m_report("clovers " + std::to_string(clovers));
}

void LevelControllerStandIn::onFruitsChanged(int32_t fruits)
{
    m_report("fruits " + std::to_string(fruits));
}

void LevelControllerStandIn::onPowerUpUsed(int32_t kind)
{
    m_report("power-up " + std::to_string(kind));
}

void LevelControllerStandIn::onWin()
{
    m_report("win");
}

void LevelControllerStandIn::onLose()
{
    m_report("lose");
}

void LevelControllerStandIn::onStart(StartReason reason)
{
    m_report("start " + std::to_string(reason));
}

void LevelControllerStandIn::onLeave(int32_t kind)
{
    m_report("leave " + std::to_string(kind));
}

void LevelControllerStandIn::onStop(int32_t reason)
{
    m_report("stop " + std::to_string(reason));
}

void LevelControllerStandIn::onStopWithoutEnergy(int32_t reason)
{
    m_report("stop without energy " + std::to_string(reason));
    GameState::instance()->leaveLevel(2);
}
