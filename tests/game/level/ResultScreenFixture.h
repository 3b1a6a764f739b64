#pragma once

// The free-to-play result screen and the start hub over the sample bundle's art on the headless screen: the
// sounds they play written down with the time on the screen's own clock, every event they send written down.

#include "game/features/coinfruits/ScreenHooks.h"
#include "game/level/BlueStartHub.h"
#include "game/level/ResultScreenFtp.h"
#include "game/level/GameController.h"
#include "game/progression/missions/MissionManager.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Services.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"
#include "tests/game/level/hud/HudFixture.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

/// Every sound played or stopped, with the clock's time.
class ClockedSounds : public SoundMgr {
public:
    using SoundMgr::play;
    using SoundMgr::stop;
    void play(int64_t number, int32_t loops, float) override { played.push_back({number, *clock, loops}); }
    void stop(int64_t number) override { stopped.push_back({number, *clock, 0}); }

    struct Entry {
        int64_t sound;
        float time;
        int32_t loops;
    };
    /// The times the sound was played.
    std::vector<float> timesOf(int64_t sound) const
    {
        std::vector<float> times;
        for (const Entry& e : played) {
            if (e.sound == sound)
                times.push_back(e.time);
        }
        return times;
    }

    const float* clock = nullptr;
    std::vector<Entry> played;
    std::vector<Entry> stopped;
};

class ResultScreenTest : public HudTest, public ResultScreenDelegate, public BlueStartHubDelegate {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        HudTest::SetUp();
        // as a launch finds them: no banner or listener an earlier test left
        MissionManager::instance()->restart();
        for (int64_t resource : {IMG_RESULT_SCREEN_FTP_2, IMG_GUBBO_INTERACTIVE_COMMON, IMG_GUBBO, IMG_MAP_COMMON,
                                 IMG_NUMBERS, IMG_STORE_F2P_RIBBONS, IMG_GAME_RESULT_CONFETTI, IMG_CROSSPROMO,
                                 FL_RESULT_SCREEN_FTP_2, FL_GAME_RESULT_GUBBO, FL_GAME_BTN_HINT_FTP,
                                 FL_MAP_COMMON_ANIMATION, FL_NUMBERS_F2P, FL_ICON_MURVO_ANIMATION})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        sounds = new ClockedSounds();
        sounds->init();
        sounds->clock = &now;
        NX3::Services::instance()->set<SoundMgr>(std::shared_ptr<SoundMgr>(sounds, [](SoundMgr* m) { m->release(); }));
        GameController::bannerEvents = [this](int32_t event) { banners.push_back(event); };
        NX3::Services::instance()->set<CoinFruitsEvent>(std::make_shared<mok2::coinfruits::ScreenHooks>());
        GameState* state = GameState::instance();
        state->resetLevelCounters();
        state->setGameMode(0);
    }

    void TearDown() override
    {
        GameController::bannerEvents = nullptr;
        NX3::Services::instance()->set<CoinFruitsEvent>(nullptr);
        NX3::Services::instance()->set<SoundMgr>(nullptr);
        HudTest::TearDown();
    }

    void onResultScreenEvent(int32_t id) override { events.push_back(id); }
    void onStartHubEvent(int32_t event) override { hubEvents.push_back(event); }

    /// A result screen on the root, not yet shown.
    ResultScreenFtp* makeScreen()
    {
        ResultScreenFtp* screen = ResultScreenFtp::alloc()->initWith(this);
        root->addChild(screen);
        return screen;
    }

    /// A won run of the current level in the mode: stars, coins and the stored score first.
    void win(int32_t mode, int32_t stars, int32_t coins)
    {
        GameState* state = GameState::instance();
        state->resetLevelCounters();
        state->setGameMode(mode);
        for (int32_t i = 0; i < stars; ++i)
            state->starCollected();
        state->setCoinsEarned(coins);
    }

    void show(ResultScreenFtp* screen, int32_t stars, bool noHint = true)
    {
        screen->setEnabled(true);
        screen->onShowWith(false, false, 12.0f, 1500, stars * 1000, noHint);
        now = 0.0f;
    }

    /// Frames of 1/60 s on the clock the sounds are stamped with.
    void step(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
            root->update(kFrame);
            now += kFrame;
        }
    }

    /// Steps until the test holds, at most `limit` seconds; the clock's time then, or −1.
    template <class Test>
    float timeUntil(Test test, float limit)
    {
        for (float t = 0.0f; t < limit; t += kFrame) {
            if (test())
                return now;
            root->update(kFrame);
            now += kFrame;
        }
        return test() ? now : -1.0f;
    }

    /// The times of the three star sounds, in star order.
    std::vector<float> starSoundTimes() const
    {
        std::vector<float> times;
        for (int64_t star : {SND_MENU_END_SCREEN_STAR_01, SND_MENU_END_SCREEN_STAR_02, SND_MENU_END_SCREEN_STAR_03}) {
            for (float t : sounds->timesOf(star))
                times.push_back(t);
        }
        return times;
    }

    static int32_t playingClip(BaseElement* element, int32_t first, int32_t last)
    {
        for (int32_t i = first; i <= last; ++i) {
            if (element->isTimelinePlaying(i))
                return i;
        }
        return -1;
    }

    float now = 0.0f;
    ClockedSounds* sounds = nullptr;
    std::vector<int32_t> events;
    std::vector<int32_t> hubEvents;
    std::vector<int32_t> banners;
};
