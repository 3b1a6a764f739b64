/*
 * Holds a level's challenge conditions beside the results of a play and decides whether the
 * conditions are met. A challenge is reset or read from XML, the results are filled in, and
 * isFulfilled then compares the two. A numeric condition of -1 or an empty element mask stands for
 * no condition, and a score or star count of -1 for results still missing. Three shared instances
 * keep separate state.
 */
#include "game/scene/LevelChallenge.h"

#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

namespace {

// The position in this list is the bit number in forbiddenElements, so the order counts:
// "pump,frog" sets bits 2 and 3, giving 12.
const char* const kElementNames[LevelChallenge::ELEMENT_KINDS] = {
    "baloon", "helicopter", "pump", "frog", "baloonGenerator", "gremlin",
    "magnet", "thrower",    "trigger", "booka", "fireball",
};

// Negative values compare as large unsigned ones, so they are out of range too.
int32_t readCondition(const XMLNode* node, const char* name, uint32_t maximum)
{
    // A missing attribute and a value out of range both end as -1, no condition: a minScore of
    // 7000 is dropped, not cut to 6000.
    const int32_t value = node->getIntAttribute(ZString::createWithCString(name), -1);
    return static_cast<uint32_t>(value) <= maximum ? value : -1;
}

} // namespace

LevelChallenge& LevelChallenge::defaultInstance()
{
    static LevelChallenge instance;
    return instance;
}

LevelChallenge& LevelChallenge::challengeInstance()
{
    static LevelChallenge instance;
    return instance;
}

LevelChallenge& LevelChallenge::fruitChallengeInstance()
{
    static LevelChallenge instance;
    return instance;
}

LevelChallenge::LevelChallenge()
{
    reset();
    elementNames = (new ZArray<ZString>())->initWithCapacity(10);
    for (const char* name : kElementNames)
        elementNames->addObject(ZString::createWithCString(name));
}

LevelChallenge::~LevelChallenge()
{
    zReleaseHeld(elementNames);
}

void LevelChallenge::reset()
{
    forbiddenElements = 0;
    maxRopes = minScore = minFruits = desiredStars = timer = -1;
    cloverRequired = false;
    usedElements = 0;
    ropesCut = 0;
    score = fruits = stars = elapsedTime = -1;
    cloverCollected = false;
    gift = 0;
    alreadyCompleted = false;
}

void LevelChallenge::resetDefault()
{
    reset();
    desiredStars = 3;
}

void LevelChallenge::readFromXml(const XMLNode* node)
{
    // A challenge read earlier leaves nothing behind, and a gift name not known below keeps the
    // reset value 0.
    reset();
    minScore = readCondition(node, "minScore", 6000);
    minFruits = readCondition(node, "minFruits", 125);
    desiredStars = readCondition(node, "desiredStars", 3);
    maxRopes = readCondition(node, "maxRopes", 30);
    timer = readCondition(node, "timer", 120);

    if (ZString* list = node->getAttribute(ZString::createWithCString("forbiddenElements"), nullptr)) {
        ZArray<ZString>* pieces = list->componentsSeparatedByString(ZString::createWithCString(","));
        for (int32_t p = 0; pieces && p < pieces->count(); ++p) {
            ZString* piece = pieces->objectAtIndex(p);
            for (int32_t bit = 0; piece && bit < elementNames->count(); ++bit) {
                if (piece->isEqualToString(elementNames->objectAtIndex(bit))) {
                    forbiddenElements |= 1u << bit;
                    break;
                }
            }
        }
    }

    if (ZString* reward = node->getAttribute(ZString::createWithCString("gift"), nullptr)) {
        if (reward->isEqualToString(ZString::createWithCString("balloon")))
            gift = 2;
        else if (reward->isEqualToString(ZString::createWithCString("teleport")))
            gift = 4;
        else if (reward->isEqualToString(ZString::createWithCString("bomb")))
            gift = 5;
    }
}

void LevelChallenge::setResults(int32_t starsCollected, int32_t finalScore, bool clover, int32_t fruitsCollected)
{
    // Cut ropes, used elements and the elapsed time are not set here; isFulfilled reads them from
    // their own fields.
    stars = starsCollected;
    score = finalScore;
    cloverCollected = clover;
    fruits = fruitsCollected;
}

bool LevelChallenge::hasConditions() const
{
    return forbiddenElements != 0 || cloverRequired || minScore != -1 || maxRopes != -1 || desiredStars != -1 ||
           timer != -1 || minFruits != -1;
}

bool LevelChallenge::isFulfilled() const
{
    // A challenge without conditions counts as not fulfilled, as does one whose stars or score
    // were not yet reported.
    if (!hasConditions() || stars == -1 || score == -1)
        return false;
    if ((forbiddenElements & usedElements) != 0)
        return false;
    if (maxRopes != -1 && ropesCut > maxRopes)
        return false;
    if (minScore != -1 && score < minScore)
        return false;
    if (minFruits != -1 && fruits < minFruits)
        return false;
    // Stars must match exactly: with 2 desired, 3 collected fail. The limits for ropes and time,
    // by contrast, still allow the limit itself.
    if (desiredStars != -1 && stars != desiredStars)
        return false;
    if (cloverRequired && !cloverCollected)
        return false;
    if (timer != -1 && elapsedTime > timer)
        return false;
    return true;
}
