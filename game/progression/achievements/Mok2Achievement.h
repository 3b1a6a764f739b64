#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/core/ZObject.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class Achievement;
class ZString;

/// The game's side of one framework achievement. Game code only records a change; the
/// change waits as a pending value and the achievement joins one queue, which the root
/// controller flushes one achievement a frame. So a burst of events costs one report and
/// no report runs inside physics or element callbacks. Achievements live for the process
/// (Mok2AchievementDefinitions.h), so the queue holds plain pointers. Main thread only.
class Mok2Achievement : public ZObject {
public:
    void dealloc() override;
    const char* className() const override { return "Mok2Achievement"; }
    /// Hands the pending change to the framework achievement and clears it; nothing when none is pending.
    virtual void report() = 0;

    /// Appends to the queue unless already in it.
    static void queuePending(Mok2Achievement* achievement);
    /// Once a frame: reports the first queued achievement when the frame took time.
    static void flushPending(float frameSeconds);
    static size_t queuedCount();

    Achievement* getAchievement() const { return achievement; }
    /// Whether the held achievement's stored progress has reached 100; false without one.
    bool isCompleted() const;
    /// The icon the held achievement was initialised with; the empty id without one.
    ResourceId getIcon() const;

protected:
    /// Creates and registers the framework achievement of this kind.
    void createAchievement(ZString* identifier, int64_t titleStringId, uint8_t kind, int32_t target, ResourceId icon);

    Achievement* achievement = nullptr;
};

/// Reached once.
class Mok2OnceAchievement : public Mok2Achievement {
public:
    Mok2OnceAchievement* initWithId(ZString* identifier, int64_t titleStringId, int32_t target, ResourceId icon);
    const char* className() const override { return "Mok2OnceAchievement"; }
    void report() override;
    void achieve();
    bool isPending() const { return pending.has_value(); }

private:
    std::optional<bool> pending;
};

/// Progress is an absolute count set from outside; the last count before the report wins.
class Mok2PercentAchievement : public Mok2Achievement {
public:
    Mok2PercentAchievement* initWithId(ZString* identifier, int64_t titleStringId, int32_t target, ResourceId icon);
    const char* className() const override { return "Mok2PercentAchievement"; }
    void report() override;
    void setPercent(int32_t count);
    /// The count waiting for the report, if any.
    std::optional<int32_t> getPending() const { return pending; }

private:
    std::optional<int32_t> pending;
};

/// Progress grows by increments; increments before the report add up.
class Mok2CountAchievement : public Mok2Achievement {
public:
    Mok2CountAchievement* initWithId(ZString* identifier, int64_t titleStringId, int32_t target, ResourceId icon);
    const char* className() const override { return "Mok2CountAchievement"; }
    void report() override;
    void increase(int32_t delta);
    /// The sum of the increments waiting for the report; 0 when none is.
    int32_t getPending() const { return pending.value_or(0); }

private:
    std::optional<int32_t> pending;
};
