#pragma once

#include "nxkit/core/ZArray.h"

#include <cstdint>
#include <utility>
#include <vector>

class BaseElement;
class XMLNode;
class ZString;

/// An icon with its line of text; neither is retained by the list.
using GoalItem = std::pair<BaseElement*, ZString*>;

/// The conditions a won level is tested against in one game mode, what the
/// player achieved, and the test. One instance per mode, for the process.
class LevelChallenge {
public:
    /// Bits of forbiddenElements and usedElements, in elementNames order.
    enum : uint32_t {
        BALLOON = 1,
        HELICOPTER = 2,
        PUMP = 4,
        FROG = 8,
        BALLOON_GENERATOR = 16,
        GREMLIN = 32,
        MAGNET = 64,
        THROWER = 128,
        TRIGGER = 256,
        BOOKA = 512,
        FIREBALL = 1024,
    };
    static constexpr int32_t ELEMENT_KINDS = 11;

    static LevelChallenge& defaultInstance();
    static LevelChallenge& challengeInstance();
    static LevelChallenge& fruitChallengeInstance();

    LevelChallenge();
    ~LevelChallenge();
    LevelChallenge(const LevelChallenge&) = delete;
    LevelChallenge& operator=(const LevelChallenge&) = delete;

    void reset();
    /// As reset, with exactly three stars asked for.
    void resetDefault();
    /// A "challenge" or "fruit_challenge" node; out-of-range values leave their condition off.
    void readFromXml(const XMLNode* node);
    void requireClover() { cloverRequired = true; }
    void addCuts(int32_t n) { ropesCut += n; }
    void addUsedElements(uint32_t mask) { usedElements |= mask; }
    void setResults(int32_t starsCollected, int32_t finalScore, bool clover, int32_t fruitsCollected);
    void setElapsedTime(int32_t seconds) { elapsedTime = seconds; }
    int32_t getTimer() const { return timer; }
    void setAlreadyCompleted(bool completed) { alreadyCompleted = completed; }
    bool isAlreadyCompleted() const { return alreadyCompleted; }
    bool hasConditions() const;
    /// False for a mode with no conditions: there is no medal to earn by doing nothing.
    bool isFulfilled() const;
    /// An icon and a line of text per condition: the start hub's and pause screen's list.
    std::vector<GoalItem> createGoalItems() const;
    /// The result screens' list: smaller icons, numbers shrunk to fit, no fruit goal.
    std::vector<GoalItem> createCompactGoalItems() const;

    uint32_t forbiddenElements = 0;
    int32_t maxRopes = -1;
    int32_t minScore = -1;
    int32_t minFruits = -1;
    int32_t desiredStars = -1;
    bool cloverRequired = false;
    int32_t timer = -1;
    /// The element-kind names in bit order; owned.
    ZArray<ZString>* elementNames = nullptr;
    bool alreadyCompleted = false;
    uint32_t usedElements = 0;
    int32_t ropesCut = 0;
    int32_t score = -1;
    int32_t fruits = -1;
    int32_t stars = -1;
    bool cloverCollected = false;
    int32_t elapsedTime = -1;
    /// Booster kind of the reward: 2 balloons, 4 teleports, 5 bombs, 0 none.
    int32_t gift = 0;

private:
    struct GoalArt;
    std::vector<GoalItem> createGoals(const GoalArt& art) const;
};
