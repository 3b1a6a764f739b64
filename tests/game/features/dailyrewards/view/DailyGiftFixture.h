#pragma once

// The daily gift over the sample bundle's daily-gift art on the 640 × 960 headless screen: the rewards it grants
// paid into the wallet and written down, its closes counted, the sounds it plays written down.

#include "game/banners/DailyBannerSystem.h"
#include "game/features/dailyrewards/DailySpinFtp.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Services.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"
#include "tests/game/level/hud/HudFixture.h"

#include <functional>
#include <memory>
#include <vector>

/// Every sound played.
class DailyGiftSounds : public SoundMgr {
public:
    using SoundMgr::play;
    void play(int64_t number, int32_t, float) override { played.push_back(number); }
    std::vector<int64_t> played;
};

class DailyGiftTest : public HudTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        HudTest::SetUp();
        for (int64_t resource : {IMG_DAILY_SPIN_FTP_BGR, IMG_DAILY_SPIN_FTP, IMG_DAILY_SPIN_CUSTOMIZE_MARKERS,
                                 IMG_DAILY_SPIN_CANDY_GIFT, IMG_NUMBERS, FL_DAILY_SPIN_FTP, FL_DAILY_SPIN_FTP_DAYS,
                                 FL_DAILY_SPIN_CUSTOMIZABLE, FL_DAILY_SPIN_CUSTOMIZABLE_DAYS, FL_DAILY_SPIN_CANDY_GIFT,
                                 FL_NUMBERS_F2P})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        sounds = new DailyGiftSounds();
        sounds->init();
        NX3::Services::instance()->set<SoundMgr>(std::shared_ptr<SoundMgr>(sounds, [](SoundMgr* m) { m->release(); }));
        setDailyBanner(nullptr);
    }

    void TearDown() override
    {
        setDailyBanner(nullptr);
        NX3::Services::instance()->set<SoundMgr>(nullptr);
        HudTest::TearDown();
    }

    static void setDailyBanner(BaseBanner* banner)
    {
        DailyBannerSystem* system = DailyBannerSystem::instance();
        if (banner)
            banner->retain();
        if (system->currentBanner)
            system->currentBanner->release();
        system->currentBanner = banner;
    }

    /// The gift of the day over the five rewards, on the screen; its grants are paid as the controller pays them.
    DailySpinFtp* open(int32_t day, const std::vector<Rewards::Result>& rewards)
    {
        gift = DailySpinFtp::create()->initEx(
            day, rewards,
            [this](const Rewards::Result& reward) {
                granted.push_back(reward);
                grantChestItem(reward, 10);
            },
            [this] { ++closes; });
        root->addChild(gift);
        return gift;
    }

    /// Frames of 1/60 s until the condition holds, at most `seconds`; whether it held.
    bool runUntil(const std::function<bool()>& done, float seconds = 10.0f)
    {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            if (done())
                return true;
            root->update(kFrame);
        }
        return done();
    }

    bool waitForClaim() { return runUntil([this] { return gift->isClaimable(); }); }

    static int32_t amountOf(const char* item) { return PurchaseHelper::getAmount(PurchaseHelper::makeItemId(item)); }

    static bool playing(BaseElement* element, int32_t clip)
    {
        return element && element->getTimeline(clip) && element->isTimelinePlaying(clip);
    }

    DailyGiftSounds* sounds = nullptr;
    DailySpinFtp* gift = nullptr;
    std::vector<Rewards::Result> granted;
    int32_t closes = 0;
};
