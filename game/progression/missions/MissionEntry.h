#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

/// One mission as the configuration describes it; every mission keeps its own copy.
struct MissionEntry {
    /// Names the preference that holds the mission's state.
    int32_t id = 0;
    /// Type name, such as "rope_cut".
    std::string type;
    /// The game-event codes the type counts.
    std::unordered_set<int32_t> eventCodes;
    /// The mission completes when its value reaches it.
    int32_t count = 0;
    /// Seconds; 0 = none, else progress is dropped this long after the first counted event.
    int32_t timeout = 0;
    /// Seconds of the activity window; the configuration sets queue × 86400, `setStart` replaces it.
    int32_t duration = 0;
    /// Each event id counts at most once.
    bool unique = false;
    /// 0 small, 1 medium, 2 large: the reward list that pays.
    int32_t rewardSize = 0;
    /// Type-specific: the finger trace of "cut_with_trace".
    int32_t argument = 0;
    /// Queue − 1: the queue (0 to 2) and the extra days of the window.
    int32_t queueIndex = -1;
};

/// Progress: 32 bits that hold an int32 or a float, as the flag says.
struct MissionValue {
    union {
        int32_t i;
        float f;
    } bits {0};
    bool useInt = true;

    static MissionValue integer(int32_t value)
    {
        MissionValue v;
        v.bits.i = value;
        return v;
    }
    /// Whether it has reached the count, compared in its own kind.
    bool reaches(int32_t count) const { return useInt ? bits.i >= count : bits.f >= static_cast<float>(count); }
};

namespace Missions {

/// What travels with a game event: what it concerns (a level key, a star, a candy skin...) and an amount.
class EventArg {
public:
    explicit EventArg(int64_t id)
        : id(id)
    {
    }
    virtual ~EventArg() = default;
    /// Adds the amount to the value.
    virtual void apply(MissionValue& value) const = 0;
    /// The amount as int32.
    virtual int32_t getAmount() const = 0;

    int64_t id = 0;
};

class EventArgInt : public EventArg {
public:
    EventArgInt(int64_t id, int32_t amount)
        : EventArg(id)
        , amount(amount)
    {
    }
    /// Adds to the bits read as an integer; the bits are not converted.
    void apply(MissionValue& value) const override
    {
        // wraps like the 32-bit counter it stands for instead of overflowing
        value.bits.i = static_cast<int32_t>(static_cast<uint32_t>(value.bits.i) + static_cast<uint32_t>(amount));
        value.useInt = true;
    }
    int32_t getAmount() const override { return amount; }

    int32_t amount = 0;
};

class EventArgFloat : public EventArg {
public:
    EventArgFloat(int64_t id, float amount)
        : EventArg(id)
        , amount(amount)
    {
    }
    /// Adds to the bits read as a float; the bits are not converted.
    void apply(MissionValue& value) const override
    {
        value.bits.f += amount;
        value.useInt = false;
    }
    /// Truncated toward zero.
    int32_t getAmount() const override;

    float amount = 0.0f;
};

/// A level as the posters name it: the pack in the high 32 bits, the level in the low.
inline int64_t levelKey(int32_t pack, int32_t level)
{
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(pack)) << 32) | static_cast<uint32_t>(level));
}

} // namespace Missions
