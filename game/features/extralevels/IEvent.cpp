/*
 * Works out an event's state from two persistent sources: flags in the preferences and the status
 * words of the pack's levels. The object itself keeps only its configuration, so each query reads
 * storage again and sees the latest write.
 */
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

// The state queries below pick flags by position, so reordering this list would make them read the
// wrong preference.
const std::vector<const char*>& IEvent::flags()
{
    static const std::vector<const char*> names{"COMPLETED", "MAP_BUTTON_SHOWN", "MAP_BUTTON_TUTORIAL_COMPLETED",
                                                "PLAY_BUTTON_TUTORIAL_COMPLETED"};
    return names;
}

Configuration& IEvent::getConfiguration()
{
    // Cannot be done in the constructor: the node name comes from a virtual method that the
    // derived class supplies.
    if (!configuration)
        configuration = std::make_unique<Configuration>(getConfigNodeName());
    return *configuration;
}

std::vector<LevelRef> IEvent::getLevelRefs() const
{
    std::vector<LevelRef> refs;
    for (int32_t level = 0; level < levelsPerEvent(); ++level)
        refs.push_back({getPackId(), level});
    return refs;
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

// Reads the stored flag, not the level count, so 15 completed levels alone do not make this true.
bool IEvent::isCompleted() const
{
    return readFlag(*this, flags()[0]);
}

bool IEvent::shouldAnimateMapButton() const
{
    return !readFlag(*this, flags()[1]);
}

bool IEvent::shouldShowMapButtonTutorial()
{
    return getConfiguration().isTutorialEnabled() && !readFlag(*this, flags()[2]);
}

bool IEvent::shouldShowPlayButtonTutorial()
{
    return getConfiguration().isTutorialEnabled() && !readFlag(*this, flags()[3]);
}

void IEvent::reset()
{
    for (const char* flag : flags())
        writePrefsBool(ZString::createWithStdString(flagKey(flag)), false);
    for (const LevelRef& ref : getLevelRefs())
        setLevelRefStatus(ref, 0, true);
}

// The school event's first flag gives "EXTRA_LEVELS_EVENT_BACK_TO_SCHOOL_COMPLETED". Values are
// stored under this text, so changing any part of it loses the flags players already have.
std::string IEvent::flagKey(const char* flag) const
{
    return "EXTRA_LEVELS_EVENT_" + getPrefsName() + "_" + flag;
}

} // namespace mok2::extralevels
