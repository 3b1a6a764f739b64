#pragma once

#include "game/scene/GameScene.h"
#include "game/scene/GameStateDelegate.h"
#include "nxkit/platform/ios/XMLDomLoaderDelegate.h"

#include <functional>
#include <string>

/// What the level runner (`tools/levelrunner`) plays its levels on, without the level screen: it hosts the
/// scene, hands it each loaded map, answers a stop without energy by leaving, times the level from the first
/// touch, and reports every game-state event as a line of the runner's output.
class LevelControllerStandIn : public XMLDomLoaderDelegate, public GameSceneDelegate, public GameStateDelegate {
public:
    explicit LevelControllerStandIn(std::function<void(const std::string&)> report);
    ~LevelControllerStandIn() override;

    GameScene* getScene() const { return m_scene; }
    int32_t getWins() const { return m_wins; }
    int32_t getLosses() const { return m_losses; }
    bool isLoaded() const { return m_loaded; }

    void xmlLoaded(XMLNode* root, ZString* source, bool success) override;

    void onFirstTouch() override;
    void onCandyEaten() override;
    void onReplayFinished() override;
    /// The runner shows no tutorials: the request is reported.
    void startTutorial(int32_t kind) override;

    void onGameModeChanged(int32_t mode) override;
    void onStarsChanged(int32_t stars) override;
    void onCloversChanged(int32_t clovers) override;
    void onFruitsChanged(int32_t fruits) override;
    void onPowerUpUsed(int32_t kind) override;
    void onWin() override;
    void onLose() override;
    void onStart(StartReason reason) override;
    void onLeave(int32_t kind) override;
    void onStop(int32_t reason) override;
    void onStopWithoutEnergy(int32_t reason) override;

private:
    void reportValue(const char* what, int32_t value);

    std::function<void(const std::string&)> m_report;
    GameScene* m_scene = nullptr;
    bool m_loaded = false;
    int32_t m_wins = 0;
    int32_t m_losses = 0;
};
