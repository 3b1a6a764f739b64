#include "game/features/rateme/State.h"

#include "game/features/rateme/Config.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/StringFormatter.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace mok2::rateme {

namespace {

ZString* key(const char* text)
{
    return ZString::createWithUtf8(text);
}

std::string readList(const char* listKey)
{
    if (!Preferences::instance)
        return "";
    ZString* text = Preferences::instance->getStringForKey(key(listKey), nullptr);
    return text ? text->getUtf8String() : "";
}

void writeString(const char* listKey, const std::string& text)
{
    if (Preferences::instance)
        Preferences::instance->setStringForKey(ZString::createWithStdString(text), key(listKey), false);
}

int32_t countEntries(const std::string& list)
{
    return list.empty() ? 0 : static_cast<int32_t>(std::count(list.begin(), list.end(), ',')) + 1;
}

int64_t readLastShow()
{
    return Preferences::instance ? Preferences::instance->getLongLongForKey(key(State::kLastShowKey), 0) : 0;
}

const char* text(bool value)
{
    return value ? "true" : "false";
}

} // namespace

std::vector<std::function<std::string()>> State::dumpDebugStrings() const
{
    auto config = NX3::Services::instance()->get<Config>();
    if (!config)
        config = std::make_shared<Config>();
    return {
        [config] { return NX3::formatString("enabled: %1", text(config->isEnabled())); },
        [config] {
            const std::string list = readList(kShownLevelsKey);
            return NX3::formatString("total popups shown: %1/%2 [%3]", countEntries(list), config->getMaxPopups(), list);
        },
        [] {
            const std::string list = readList(kPostponedKey);
            return NX3::formatString("postponed popups: %1 [%2]", countEntries(list), list);
        },
        [this, config] { return NX3::formatString("win streak: %1/%2", winStreak, config->getWinStreak()); },
        [config] {
            const int64_t now = static_cast<int64_t>(std::floor(NX3::systemSeconds()));
            const int64_t left = int64_t{config->getDelayInHours()} * 3600 - (now - readLastShow());
            return NX3::formatString("timeout: %1 [s]", std::max<int64_t>(left, 0));
        },
    };
}

void State::resetShownPopups()
{
    writeString(kPostponedKey, "");
    writeString(kShownLevelsKey, "");
    if (!Preferences::instance)
        return;
    Preferences::instance->setIntForKey(0, key(kClickedYesKey), false);
    Preferences::instance->setLongLongForKey(0, key(kLastShowKey), false);
}

void State::recordShownPopup(int32_t levelNumber)
{
    const std::string list = readList(kShownLevelsKey);
    writeString(kShownLevelsKey, list.empty() ? std::to_string(levelNumber) : list + "," + std::to_string(levelNumber));
    if (Preferences::instance)
        Preferences::instance->setLongLongForKey(static_cast<int64_t>(std::floor(NX3::systemSeconds())),
                                                 key(kLastShowKey), false);
}

} // namespace mok2::rateme
