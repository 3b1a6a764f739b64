#pragma once

#include "game/online/Mok2SingleNotification.h"

#include <functional>

/// Nine days after a player who has not passed the first gate left: the give-up
/// gift becomes available when it fires.
class Mok2UserGiveupNotification : public Mok2SingleNotification {
public:
    int32_t getId() override { return 2; }
    ZString* getText() override { return localizedText(textId(173)); }
    float getDelay() override { return 777600.0f; }
    bool shouldSchedule() override;
    void onScheduled(bool scheduled) override;

private:
    bool isGiftComplete();
    bool isGiftPending();
};

/// Two days after a player low on coins left, at most once in three days; the
/// coins sale starts when it fires and lasts a day.
class Mok2CoinsTargetsaleNotification : public Mok2SingleNotification {
public:
    static constexpr int32_t kMaxCoins = 250;

    int32_t getId() override { return 3; }
    ZString* getText() override { return localizedText(textId(171)); }
    float getDelay() override { return 172800.0f; }
    bool shouldSchedule() override;
    void onScheduled(bool scheduled) override;

    /// Whether the store's coins sale (special offer type 4) runs; installed at start-up.
    static inline std::function<bool()> coinsSaleActive;
    /// Runs the coins sale from start to finish (seconds since 1970); installed at start-up.
    static inline std::function<void(int64_t start, int64_t finish)> scheduleCoinsSale;
};

/// When energy is full again.
class Mok2EnergyRestoredNotification : public Mok2SingleNotification {
public:
    int32_t getId() override { return 4; }
    ZString* getText() override { return localizedText(textId(174)); }
    float getDelay() override;
    bool shouldSchedule() override;
};

/// When the nearest gate's wait runs out.
class Mok2GatesOpenedNotification : public Mok2SingleNotification {
public:
    int32_t getId() override { return 5; }
    ZString* getText() override { return localizedText(textId(291)); }
    float getDelay() override;
    bool shouldSchedule() override { return getDelay() > 0.0f; }
};

/// A second after the developer menu asks; never cancelled with the others.
class Mok2TestNotification : public Mok2SingleNotification {
public:
    int32_t getId() override { return 40; }
    ZString* getText() override;
    float getDelay() override { return 1.0f; }
    void cancel() override { }
};
