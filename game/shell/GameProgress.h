#pragma once

#include <cstdint>

class ZString;

/// The player's progress through the levels, kept in the preferences as one packed
/// status word per level (and an extension word), a few words per pack and the
/// position keys. Nothing else touches these keys. Main thread; every function
/// works on `Preferences::instance` and none flushes unless it says so.

constexpr int32_t kPackCount = 7;
constexpr int32_t kLevelsPerPack = 24;
/// Levels 20 to 23 of every pack are its secret levels.
constexpr int32_t kFirstSecretLevel = 20;
constexpr int32_t kMaxLevelScore = 8191;
constexpr int32_t kMaxLevelStars = 3;

/// One level, passed by value; {-1, -1} is no level.
struct LevelRef {
    int32_t pack = -1;
    int32_t level = -1;

    /// The pack in the low half, the level in the high half.
    uint64_t toWord() const { return static_cast<uint32_t>(pack) | (static_cast<uint64_t>(static_cast<uint32_t>(level)) << 32); }
    static LevelRef fromWord(uint64_t word) { return {static_cast<int32_t>(word & 0xFFFFFFFFu), static_cast<int32_t>(word >> 32)}; }
    bool operator==(const LevelRef& other) const { return pack == other.pack && level == other.level; }
};

// Level status word.
int32_t getLevelStatus(int32_t pack, int32_t level);
/// Stores the word; with notify and bit 0 set, tells the local achievements afterwards.
void setLevelStatus(int32_t pack, int32_t level, int32_t word, bool notify);
int32_t getLevelRefStatus(LevelRef ref);
void setLevelRefStatus(LevelRef ref, int32_t word, bool notify);
int32_t getLevelStatusExt(int32_t pack, int32_t level);
/// Stored without notifying.
void setLevelStatusExt(int32_t pack, int32_t level, int32_t word);

bool isLevelUnlocked(int32_t pack, int32_t level);
void setLevelUnlocked(int32_t pack, int32_t level, bool flag);
bool isLevelCompleted(int32_t pack, int32_t level);
void setLevelCompleted(int32_t pack, int32_t level, bool flag);
bool isLevelRefCompleted(LevelRef ref);
void setLevelRefCompleted(LevelRef ref, bool flag);
int32_t getLevelStars(int32_t pack, int32_t level);
/// Stars outside 0 to 3 are clamped (and logged) so they never reach the score bits.
void setLevelStars(int32_t pack, int32_t level, int32_t stars);
/// Mode 0, 1 or 2; 0 for any other mode.
int32_t getLevelScore(int32_t pack, int32_t level, int32_t mode);
/// Scores outside 0 to 8191 are clamped (and logged) so they never reach other fields.
void setLevelScore(int32_t pack, int32_t level, int32_t mode, int32_t score);
bool isLevelModeDone(int32_t pack, int32_t level, int32_t mode);
void setLevelModeDone(int32_t pack, int32_t level, int32_t mode, bool flag);
bool hasAnyMedal(int32_t pack, int32_t level);
bool isHintUsed(int32_t pack, int32_t level, int32_t mode);
/// Sets the mode's hint bit, then flushes.
void setHintUsed(int32_t pack, int32_t level, int32_t mode);
bool isCloverCollected(int32_t pack, int32_t level);
/// Then opens the secret levels of every pack whose clover requirement is now met.
void setCloverCollected(int32_t pack, int32_t level, bool flag);
bool areExtraMedalsAvailable(int32_t pack, int32_t level);
bool areExtraMedalsAvailableForCurrentLevel();

// Packs and secret levels.
/// 0 locked, 1 unlocked but not yet shown open, 2 open; pack 0 always reads 2.
int32_t getPackStatus(int32_t pack);
void setPackStatus(int32_t pack, int32_t status);
/// 0 locked, 1 unlocked, 2 bought.
int32_t getSecretLevelStatus(int32_t pack);
/// Never lowers 2 to 1.
void setSecretLevelStatus(int32_t pack, int32_t status);
/// Clovers (over all packs) that open the pack's secret levels.
int32_t getUnlockBoxRequirement(int32_t pack);
/// "unlockbox" + (index + 1), bundle-prefixed, for index 1..6; null otherwise.
ZString* getUnlockBoxItemId(int32_t index);
/// "speciallevels" + (index + 1), bundle-prefixed, for index 0..6; null otherwise.
ZString* getSpecialLevelsItemId(int32_t index);
/// The pack 1..6 whose unlock box the id names, else -1.
int32_t isUnlockBoxItemId(ZString* itemId);
/// The pack 0..6 whose special-levels item the id names, else -1.
int32_t getSpecialLevelsPackOfItem(ZString* itemId);
bool hasLockedPacks();
bool isPackCompleted(int32_t pack);

// Positions.
int32_t getCurrentPack();
void setCurrentPack(int32_t pack);
int32_t getCurrentLevel();
void setCurrentLevel(int32_t level);
LevelRef getCurrentPackAndLevel();
void setCurrentPackAndLevel(LevelRef ref);
LevelRef getLastPlayedPackAndLevel();
void setLastPlayedPackAndLevel(LevelRef ref);
LevelRef getGubboPlace();
void setGubboPlace(LevelRef ref);
int32_t getLastWatchedPack();
void setLastWatchedPack(int32_t pack);
int32_t getPackSelectScrollTo();
void setPackSelectScrollTo(int32_t pack);
/// Whether an extra-levels event has the current pack as its id.
bool isCurrentPackExtraLevels();
bool hasNextLevelOnMap();
/// The last unlocked, not completed level scanning packs and levels downwards; {-1, -1} when none.
LevelRef getFirstOpenLevel();
/// After a win: makes the following level current; false when there is none.
bool moveToNextLevel();
/// The number shown and reported for a level.
int32_t getLevelNumber(LevelRef ref);

// Counts and sums over packs 0 to 6.
int32_t getPackStars(int32_t pack);
int32_t getTotalStars();
/// The levels with a collected clover, as the clovers counter shows them.
int32_t getTotalClovers();
/// 0 as soon as one level's score is above 6000.
int32_t getPackScore(int32_t pack);
int32_t countMode2MedalsInPack(int32_t pack);
int32_t countClovers();
int32_t getCompletedLevelsCount();
int32_t getTotalMedals();
int32_t getMaxMedals();

// Whole areas.
void onLevelWon(int32_t pack, int32_t level);
void resetProgress();
void resetLevels();
void resetPackStatuses();
void resetSecretLevels();
/// Ads-free build only: opens the packs whose star requirement is met.
void openPacksByStars();
/// Developer tools only.
void unlockAllProgress();
void completeAllLevels();
