/*
 * Reads level challenges from XML attributes and checks which values are accepted and when a
 * challenge counts as fulfilled. Two tables drive the tests: one pairs attributes with the fields
 * expected after reading, the other adds a played result and the expected verdict. One challenge
 * object serves a whole table, so reading must also clear what the row before it left.
 */
#include "game/scene/LevelChallenge.h"

#include "SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

void readChallenge(LevelChallenge& challenge, const std::string& attributes)
{
    XMLNode* node = parseLevel("<challenge " + attributes + "/>");
    ASSERT_NE(node, nullptr);
    challenge.readFromXml(node);
}

} // namespace

// For the score, the stars and the timer, -1 means that the condition is not set; for the
// forbidden kinds and the gift, 0 does.
struct ReadCase {
    const char* name;
    const char* attributes;
    int32_t minScore;
    int32_t desiredStars;
    int32_t timer;
    uint32_t forbidden;
    int32_t gift;
};

// The limits themselves are accepted, and a value outside them leaves the condition unset instead
// of being clamped. Names must match exactly, down to case and blanks, and an unknown one is
// skipped while its neighbours count. Forbidden kinds add up as bits: 1 for "baloon" and 4 for
// "pump" give 5.
const ReadCase kReadCases[] = {
    {"score at the limit", "minScore=\"6000\"", 6000, -1, -1, 0, 0},
    {"score above", "minScore=\"6001\"", -1, -1, -1, 0, 0},
    {"negative score", "minScore=\"-5\"", -1, -1, -1, 0, 0},
    {"four stars", "desiredStars=\"4\"", -1, -1, -1, 0, 0},
    {"timer at the limit", "timer=\"120\"", -1, -1, 120, 0, 0},
    {"timer above", "timer=\"121\"", -1, -1, -1, 0, 0},
    {"balloon and pump", "forbiddenElements=\"baloon,pump\"", -1, -1, -1, 5, 0},
    {"balloon misspelt", "forbiddenElements=\"balloon,pump\"", -1, -1, -1, 4, 0},
    {"blank after the comma", "forbiddenElements=\"baloon, pump\"", -1, -1, -1, 1, 0},
    {"fireball and trigger", "forbiddenElements=\"fireball,trigger,nothing\"", -1, -1, -1, 1024 | 256, 0},
    {"gift bomb", "gift=\"bomb\"", -1, -1, -1, 0, 5},
    {"gift capitalised", "gift=\"Balloon\"", -1, -1, -1, 0, 0},
    {"everything", "minScore=\"100\" desiredStars=\"2\" timer=\"75\" gift=\"teleport\"", 100, 2, 75, 0, 4},
};

TEST(LevelChallenge, ReadsConditionsInRange)
{
    // Shared by the rows: the score of 6000 from the first must be gone when the second, with
    // 6001, expects -1.
    LevelChallenge challenge;
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        readChallenge(challenge, c.attributes);
        EXPECT_EQ(challenge.minScore, c.minScore);
        EXPECT_EQ(challenge.desiredStars, c.desiredStars);
        EXPECT_EQ(challenge.timer, c.timer);
        EXPECT_EQ(challenge.forbiddenElements, c.forbidden);
        EXPECT_EQ(challenge.gift, c.gift);
    }
}

struct FulfilCase {
    const char* name;
    const char* attributes;
    int32_t stars;
    int32_t ropes;
    uint32_t used;
    int32_t elapsed;
    bool results;
    bool fulfilled;
};

// The star count must match exactly, so three stars fail where two are asked. Rope and timer
// limits include their own value, and an elapsed time of -1 leaves the timer out of the verdict. A
// challenge left without a condition is not fulfilled, even by a full win.
const FulfilCase kFulfilCases[] = {
    {"two stars asked, three got", "desiredStars=\"2\"", 3, 0, 0, -1, true, false},
    {"two stars asked, two got", "desiredStars=\"2\"", 2, 0, 0, -1, true, true},
    {"no rope allowed, none cut", "maxRopes=\"0\"", 3, 0, 0, -1, true, true},
    {"no rope allowed, one cut", "maxRopes=\"0\"", 3, 1, 0, -1, true, false},
    {"before results", "maxRopes=\"3\"", 3, 0, 0, -1, false, false},
    {"forbidden kind never worked", "forbiddenElements=\"pump\"", 3, 0, 0, -1, true, true},
    {"kind worked but not forbidden", "forbiddenElements=\"pump\"", 3, 0, LevelChallenge::MAGNET, -1, true, true},
    {"forbidden kind worked", "forbiddenElements=\"pump\"", 3, 0, LevelChallenge::PUMP, -1, true, false},
    {"within the timer", "timer=\"30\"", 3, 0, 0, 30, true, true},
    {"over the timer", "timer=\"30\"", 3, 0, 0, 31, true, false},
    {"timer without elapsed time", "timer=\"30\"", 3, 0, 0, -1, true, true},
    {"no condition, a full win", "", 3, 0, 0, 10, true, false},
    {"only unknown forbidden kinds", "forbiddenElements=\"nothing\"", 3, 0, 0, 10, true, false},
};

TEST(LevelChallenge, Fulfilment)
{
    LevelChallenge challenge;
    for (const FulfilCase& c : kFulfilCases) {
        SCOPED_TRACE(c.name);
        readChallenge(challenge, c.attributes);
        // Cuts and used kinds are added to the challenge, so those of earlier rows must be cleared
        // by the read above.
        challenge.addCuts(c.ropes);
        challenge.addUsedElements(c.used);
        challenge.setElapsedTime(c.elapsed);
        // Without results the verdict must be false, even though earlier rows have already given
        // results to the same object.
        if (c.results)
            challenge.setResults(c.stars, 500, false, 0);
        EXPECT_EQ(challenge.isFulfilled(), c.fulfilled);
    }
}

TEST(LevelChallenge, DefaultsAndClover)
{
    LevelChallenge challenge;
    EXPECT_FALSE(challenge.hasConditions());
    EXPECT_EQ(challenge.elementNames->count(), LevelChallenge::ELEMENT_KINDS);
    challenge.resetDefault();
    EXPECT_TRUE(challenge.hasConditions());
    EXPECT_EQ(challenge.desiredStars, 3);
    challenge.requireClover();
    challenge.setResults(3, 10, false, 0);
    EXPECT_FALSE(challenge.isFulfilled());
    // The same three stars again, with only the third argument changed to true: this is what the
    // clover condition waits for. The later results replace the earlier ones.
    challenge.setResults(3, 10, true, 0);
    EXPECT_TRUE(challenge.isFulfilled());
}
