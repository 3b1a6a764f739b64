/*
 * Keeps the rewards for each day of the daily gift and decides whether a gift is due. parse reads
 * a server document and turns to the built-in one when that is incomplete, then calls the hook
 * that may show the gift. rollForDay draws a reward from the day's entries by weight.
 * markTicketUsed stores the current ticket, which later reads compare with the one they receive.
 */
#include "game/online/DailySpinFtpConfig.h"

#include "game/online/ChestConfig.h"
#include "game/online/ConfigXml.h"
#include "game/online/DefaultDocument.h"
#include "game/online/GiftTicket.h"
#include "game/online/OnlinePrefs.h"
#include "game/online/ServerConfigManager.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <set>

std::function<void()> DailySpinFtpConfig::showDailyGiftIfDue;

const char* DailySpinFtpConfig::defaultDocument()
{
    return R"(<response><parameters type="default"><daily_spin_ftp>
<day num="0"><gold min="50" max="50" probab="100"/></day>
<day num="1"><bomb min="2" max="2" probab="100"/></day>
<day num="2"><gold min="100" max="100" probab="100"/></day>
<day num="3"><balloons min="3" max="3" probab="100"/></day>
</daily_spin_ftp></parameters></response>)";
}

DailySpinFtpConfig* DailySpinFtpConfig::instance()
{
    // Created on first use and never deleted; init parses the manager's current document before
    // the first call returns.
    static DailySpinFtpConfig* config = [] {
        auto* created = new DailySpinFtpConfig();
        created->init();
        return created;
    }();
    return config;
}

DailySpinFtpConfig* DailySpinFtpConfig::init()
{
    ZObject::init();
    parse(ServerConfigManager::instance()->getConfig());
    return this;
}

// True only if days 0 to 3 are all present. After a false, dayRewards may be partly filled, and
// the fallback read in parse clears it.
bool DailySpinFtpConfig::read(XMLNode* root)
{
    XMLNode* section = ConfigXml::find(root, "daily_spin_ftp");
    // Nothing has been changed yet, so the period and ticket from an earlier document survive.
    if (!section)
        return false;
    XMLNode* minVersion = ConfigXml::child(root, "min_supported_version");
    if (ConfigXml::hasText(minVersion))
        OnlinePrefs::setString("PREFS_MIN_GAME_VERSION", ConfigXml::text(minVersion), false);
    dayRewards.clear();
    std::set<int32_t> required = {0, 1, 2, 3};
    if (XMLNode* period = ConfigXml::child(root, "gift_period")) {
        periodsPassed = ConfigXml::intAttribute(period, "periods_passed", 0, 0, ConfigXml::kMaxCount);
        hasTimeTicket = ConfigXml::hasAttribute(period, "time_ticket");
        timeTicket = ConfigXml::stringAttribute(period, "time_ticket");
        const std::string stored = OnlinePrefs::getString(kGiftTicketKey);
        // Due when no ticket was ever stored, or when a period has passed and the ticket is new:
        // with "A" stored, "B" and one period passed is due, while "A" again is not.
        due = stored.empty() || (periodsPassed >= 1 && hasTimeTicket && timeTicket != stored);
    }
    for (int32_t i = 0; i < section->children->count(); ++i) {
        XMLNode* day = section->children->objectAtIndex(i);
        if (day->name->getUtf8String() != "day")
            continue;
        if (!ConfigXml::hasAttribute(day, "num"))
            return false;
        const int32_t num = ConfigXml::intAttribute(day, "num", 0, 0, ConfigXml::kMaxDays);
        for (int32_t j = 0; j < day->children->count(); ++j) {
            XMLNode* item = day->children->objectAtIndex(j);
            ChestItemEntry entry;
            entry.type = parseChestItemType(item->name->getUtf8String());
            entry.min = ConfigXml::intAttribute(item, "min", 0, 0, ConfigXml::kMaxCoins);
            // Without a max the amount is fixed at min.
            entry.max = ConfigXml::intAttribute(item, "max", entry.min, 0, ConfigXml::kMaxCoins);
            entry.probab = ConfigXml::intAttribute(item, "probab", 0, 0, ConfigXml::kMaxCoins);
            dayRewards.emplace(num, entry);
        }
        // Days beyond 3 are accepted but not required. A day element without items also counts as
        // present, and rollForDay then gives an empty result for it.
        required.erase(num);
    }
    return required.empty();
}

void DailySpinFtpConfig::parse(XMLNode* root)
{
    // While locked, neither the rewards nor the due state change, and the hook is not called.
    if (locked)
        return;
    if (!read(root)) {
        static XMLNode* fallback = keepDefaultDocument(defaultDocument());
        // The built-in document has no gift_period, so the period, ticket and due state stay as
        // they are.
        read(fallback);
    }
    if (showDailyGiftIfDue)
        showDailyGiftIfDue();
}

ZArray<ZString>* DailySpinFtpConfig::getRequestParameters()
{
    return giftTicketParameters();
}

Rewards::Result DailySpinFtpConfig::rollForDay(int32_t day) const
{
    // Day 4 comes from the medium chest, whatever the document lists for that day.
    if (day == 4)
        return pickRandomChestItem(ChestConfig::instance()->medium);
    const auto range = dayRewards.equal_range(day);
    // Summed in 64 bits so that many large weights cannot overflow; negative ones count as zero.
    uint64_t total = 0;
    for (auto it = range.first; it != range.second; ++it)
        total += static_cast<uint64_t>(std::max(it->second.probab, 0));
    if (total == 0)
        return {};
    const uint64_t r = Rewards::drawBelow(total);
    uint64_t sum = 0;
    for (auto it = range.first; it != range.second; ++it) {
        sum += static_cast<uint64_t>(std::max(it->second.probab, 0));
        // Strictly greater, so a weight of zero is never picked. With weights 70 and 30, r at 69
        // takes the first entry and 70 the second.
        if (sum > r)
            return {it->second.type, Rewards::rollAmount(it->second.min, it->second.max), ""};
    }
    return {};
}

void DailySpinFtpConfig::markTicketUsed()
{
    // Once stored, the same ticket no longer makes a gift due in read; without a ticket the stored
    // one is kept.
    if (hasTimeTicket)
        OnlinePrefs::setString(kGiftTicketKey, timeTicket, true);
}
