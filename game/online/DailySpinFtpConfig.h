#pragma once

#include "game/online/Rewards.h"
#include "game/online/ServerConfigManagerDelegate.h"
#include "nxkit/core/ZObject.h"

#include <functional>
#include <map>
#include <string>

/// The "daily_spin_ftp" section: the daily gift's per-day tables and the
/// server's gift period, with built-in tables whenever the server's are
/// unusable. It reads the current configuration when created. Main thread only.
class DailySpinFtpConfig : public ZObject, public ServerConfigManagerDelegate {
public:
    static DailySpinFtpConfig* instance();
    static const char* defaultDocument();
    /// Asks the main menu to show the daily gift when it is due; set by the shell.
    static std::function<void()> showDailyGiftIfDue;

    DailySpinFtpConfig* init() override;
    const char* className() const override { return "DailySpinFtpConfig"; }
    void parse(XMLNode* root) override;
    ZArray<ZString>* getRequestParameters() override;

    bool isEnabled() const { return due; }
    /// Cleared once the gift was offered, until the configuration is read again.
    void setEnabled(bool enabled) { due = enabled; }
    /// Day 4 draws from the medium chest table; other days from their own table.
    Rewards::Result rollForDay(int32_t day) const;
    /// Keeps the current period's ticket, so the period gives no second gift.
    void markTicketUsed();

    /// Set by the daily-gift screen while it is open: configurations are ignored.
    bool locked = false;
    bool due = false;
    int32_t periodsPassed = 0;
    bool hasTimeTicket = false;
    std::string timeTicket;
    std::multimap<int32_t, ChestItemEntry> dayRewards;

private:
    bool read(XMLNode* root);
};
