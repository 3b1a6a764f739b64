/*
 * Keeps the granted transaction ids as one comma-separated preference string. Both operations read
 * the whole list afresh, and add writes it back whole. Without a Preferences instance the list
 * reads as empty and nothing is written.
 */
#include "game/economy/GrantedTransactions.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace {

ZString* grantedKey()
{
    return ZString::createWithUtf8("PREFS_GRANTED_TRANSACTIONS");
}

/// The stored ids, oldest first; an entry that is not a number is logged and left out.
std::vector<int64_t> readGranted()
{
    std::vector<int64_t> ids;
    Preferences* preferences = Preferences::instance;
    ZString* stored = preferences ? preferences->getStringForKey(grantedKey(), nullptr) : nullptr;
    if (!stored)
        return ids;
    const std::string text = stored->getUtf8String();
    size_t start = 0;
    while (start < text.size()) {
        // The last id has no comma after it: find then returns npos, which min turns into the end
        // of the text.
        const size_t end = std::min(text.find(',', start), text.size());
        int64_t id = 0;
        const auto [last, error] = std::from_chars(text.data() + start, text.data() + end, id);
        // The number must fill the whole entry, so "12a" is refused although it starts with
        // digits. From "12,x,7" the ids 12 and 7 remain.
        if (error == std::errc() && last == text.data() + end)
            ids.push_back(id);
        else
            NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Preferences, "Stored granted transaction \"%1\" is not a number; left out",
                     text.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

void writeGranted(const std::vector<int64_t>& ids)
{
    Preferences* preferences = Preferences::instance;
    if (!preferences)
        return;
    std::string text;
    for (const int64_t id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    preferences->setStringForKey(ZString::createWithStdString(text), grantedKey(), false);
}

} // namespace

bool GrantedTransactions::contains(int64_t transactionId)
{
    const std::vector<int64_t> ids = readGranted();
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

// Does not look for the id first, so the caller asks contains before adding.
void GrantedTransactions::add(int64_t transactionId)
{
    std::vector<int64_t> ids = readGranted();
    ids.push_back(transactionId);
    // New ids go to the back, so the front holds the oldest. With 65 ids exactly the first is
    // erased.
    if (ids.size() > static_cast<size_t>(kKept))
        ids.erase(ids.begin(), ids.end() - kKept);
    writeGranted(ids);
}
