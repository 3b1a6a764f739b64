/*
 * Rotates a notification through a list of texts, with the position held in memory and the id of
 * the text used last in a preference. The constructor turns that id back into a position.
 */
#include "game/online/Mok2MultistringNotification.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

#include <algorithm>

Mok2MultistringNotification::Mok2MultistringNotification(std::vector<int64_t> ids, std::string key)
    : textIds(std::move(ids))
    , prefsKey(std::move(key))
{
    const int64_t stored
        = Preferences::instance ? Preferences::instance->getLongLongForKey(ZString::createWithStdString(prefsKey), 0) : 0;
    // The id is stored rather than the position, so reordering the list does not change the text
    // found. An id no longer in the list starts at the first text.
    const auto found = std::find(textIds.begin(), textIds.end(), stored);
    current = found == textIds.end() ? 0 : static_cast<size_t>(found - textIds.begin());
}

ZString* Mok2MultistringNotification::getText()
{
    return localizedText(textIds[current]);
}

void Mok2MultistringNotification::schedule()
{
    Mok2SingleNotification::schedule();
    if (Preferences::instance)
        Preferences::instance->setLongLongForKey(textIds[current], ZString::createWithStdString(prefsKey), false);
    // Must follow the store above, which needs the id just used. With five texts, position 4 goes
    // back to 0; an empty list would divide by zero.
    current = (current + 1) % textIds.size();
}

Mok2DailyNotification::Mok2DailyNotification()
    : Mok2MultistringNotification(
        {textId(110), textId(111), textId(112), textId(113), textId(114)}, "PREFS_LOCAL_NOTIF_DAILY_STR_ID")
{
}

Mok2WeeklyNotification::Mok2WeeklyNotification()
    : Mok2MultistringNotification({textId(115), textId(116), textId(117), textId(118)}, "PREFS_LOCAL_NOTIF_WEEKLY_STR_ID")
{
}
