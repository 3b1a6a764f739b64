#include "game/features/extralevels/IEvent.h"

#include "game/shell/PreferenceValues.h"
#include "nxkit/core/ZString.h"

namespace mok2::extralevels {

namespace {

bool readFlag(const IEvent& event, const char* flag)
{
    return readPrefsBool(ZString::createWithStdString(event.flagKey(flag)));
}

} // namespace

int32_t levelsPerEvent()
{
    return 15;
}

Configuration& IEvent::getConfiguration()
{
    if (!configuration)
        configuration = std::make_unique<Configuration>();
    return *configuration;
}

int32_t IEvent::countCompletedLevels() const
{
    int32_t count = 0;
    for (int32_t level = 0; level < levelsPerEvent(); ++level)
        count += isLevelRefCompleted({getPackId(), level}) ? 1 : 0;
    return count;
}

LevelRef IEvent::getNextLevel() const
{
    for (int32_t level = 0; level < levelsPerEvent(); ++level) {
        if (!isLevelRefCompleted({getPackId(), level}))
            return {getPackId(), level};
    }
    return {getPackId(), 0};
}

bool IEvent::isCompleted() const
{
    return readFlag(*this, kFlags[0]);
}

bool IEvent::shouldAnimateMapButton() const
{
    return !readFlag(*this, kFlags[1]);
}

bool IEvent::shouldShowMapButtonTutorial()
{
    return getConfiguration().isTutorialEnabled() && !readFlag(*this, kFlags[2]);
}

bool IEvent::shouldShowPlayButtonTutorial()
{
    return getConfiguration().isTutorialEnabled() && !readFlag(*this, kFlags[3]);
}

void IEvent::reset()
{
    for (const char* flag : kFlags)
        writePrefsBool(ZString::createWithStdString(flagKey(flag)), false);
    for (int32_t level = 0; level < levelsPerEvent(); ++level)
        setLevelRefStatus({getPackId(), level}, 0, false);
}

std::string IEvent::flagKey(const char* flag) const
{
    return "EXTRA_LEVELS_EVENT_" + getPrefsName() + "_" + flag;
}

} // namespace mok2::extralevels
