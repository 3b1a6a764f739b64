#pragma once

#include "game/features/extralevels/Configuration.h"
#include "game/shell/GameProgress.h"

#include <cstdint>
#include <memory>
#include <string>

namespace mok2::extralevels {

/// Every event has this many levels, 0 to 14 of its own pack.
int32_t levelsPerEvent();

/// One extra-levels event: its levels, its persisted flags and its configuration.
class IEvent {
public:
    virtual ~IEvent() = default;
    /// The display name.
    virtual std::string getName() const = 0;
    virtual int32_t getPackId() const = 0;
    /// The name inside the event's preference keys.
    virtual std::string getPrefsName() const = 0;
    /// Past its season: never current.
    virtual bool isExpired() const = 0;

    /// Made on first use with the defaults.
    Configuration& getConfiguration();
    int32_t countCompletedLevels() const;
    /// The first level without the completed bit; level 0 when all are completed.
    LevelRef getNextLevel() const;
    bool isCompleted() const;
    bool shouldAnimateMapButton() const;
    bool shouldShowMapButtonTutorial();
    bool shouldShowPlayButtonTutorial();
    /// The four flags false, every level's status word 0.
    void reset();

    /// The event's flag key: "EXTRA_LEVELS_EVENT_<prefs name>_<flag>".
    std::string flagKey(const char* flag) const;

    /// The flags in their keys: completed, map button shown, map-button tutorial done, play-button tutorial done.
    static constexpr const char* kFlags[] = {"COMPLETED", "MAP_BUTTON_SHOWN", "MAP_BUTTON_TUTORIAL_COMPLETED",
                                             "PLAY_BUTTON_TUTORIAL_COMPLETED"};

private:
    std::unique_ptr<Configuration> configuration;
};

namespace school {
class Event : public IEvent {
public:
    std::string getName() const override { return "Back to School"; }
    int32_t getPackId() const override { return 51; }
    std::string getPrefsName() const override { return "BACK_TO_SCHOOL"; }
    bool isExpired() const override { return true; }
};
} // namespace school

namespace birthday {
class Event : public IEvent {
public:
    std::string getName() const override { return "Gubbo Birthday"; }
    int32_t getPackId() const override { return 50; }
    std::string getPrefsName() const override { return "GUBBO_BIRTHDAY"; }
    bool isExpired() const override { return true; }
};
} // namespace birthday

} // namespace mok2::extralevels
