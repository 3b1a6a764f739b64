#pragma once

#include "game/features/extralevels/Configuration.h"
#include "game/shell/GameProgress.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mok2::extralevels {

class EventView;
class MapButton;

/// Every event has this many levels, 0 to 14 of its own pack.
int32_t levelsPerEvent();

/// One extra-levels event: its levels, its persisted flags and its configuration.
class IEvent {
public:
    virtual ~IEvent() = default;
    /// The display name.
    virtual std::string getName() const = 0;
    /// The name of the event's server-configuration node.
    virtual std::string getConfigNodeName() const = 0;
    virtual std::string getId() const = 0;
    virtual int32_t getPackId() const = 0;
    /// The name inside the event's preference keys.
    virtual std::string getPrefsName() const = 0;
    /// Past its season: never current.
    virtual bool isExpired() const = 0;
    /// Counts as enabled whatever its configuration says.
    virtual bool isEnabledByDefault() const { return false; }
    /// The event's screen of levels, autoreleased and not initialised; null: the event has none.
    virtual EventView* createView() { return nullptr; }
    /// The event's button on the map, autoreleased; null: the map shows none.
    virtual MapButton* createMapButton() { return nullptr; }

    /// Made on first use, registered with the configuration manager.
    Configuration& getConfiguration();
    /// Levels 0 to 14 of the event's pack.
    std::vector<LevelRef> getLevelRefs() const;
    int32_t countCompletedLevels() const;
    /// The first level without the completed bit; level 0 when all are completed.
    LevelRef getNextLevel() const;
    bool isCompleted() const;
    bool shouldAnimateMapButton() const;
    bool shouldShowMapButtonTutorial();
    bool shouldShowPlayButtonTutorial();
    /// The four flags false, every level's status word 0.
    void reset();

    /// The four flags, in their stored order.
    static const std::vector<const char*>& flags();
    /// The event's flag key: "EXTRA_LEVELS_EVENT_<prefs name>_<flag>".
    std::string flagKey(const char* flag) const;

private:
    std::unique_ptr<Configuration> configuration;
};

namespace school {
class Event : public IEvent {
public:
    std::string getName() const override { return "Back to School"; }
    std::string getConfigNodeName() const override { return "back_to_school_event"; }
    std::string getId() const override { return "back_to_school"; }
    int32_t getPackId() const override { return 51; }
    std::string getPrefsName() const override { return "BACK_TO_SCHOOL"; }
    bool isExpired() const override { return true; }
};
} // namespace school

namespace birthday {
class Event : public IEvent {
public:
    std::string getName() const override { return "Gubbo Birthday"; }
    std::string getConfigNodeName() const override { return "gubbo_birthday_event"; }
    std::string getId() const override { return "gubbo_birthday"; }
    int32_t getPackId() const override { return 50; }
    std::string getPrefsName() const override { return "GUBBO_BIRTHDAY"; }
    bool isExpired() const override { return true; }
};
} // namespace birthday

} // namespace mok2::extralevels
