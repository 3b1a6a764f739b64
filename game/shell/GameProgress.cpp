/*
 * Packs the state of each level into one preference integer and works on single fields by mask and
 * shift. No copy is kept here: getters read the preferences on each call, and field setters read
 * the word, change their bits and write it back, for the status word through setLevelStatus, which
 * also posts the unlock event. Counts and sums are recomputed by scanning levels. A win enters
 * through onLevelWon, which opens what follows in plain order or through the installed
 * ProgressMap; moveToNextLevel moves the stored position. Flushing is left to the caller, except
 * in setHintUsed and resetProgress.
 */
#include "game/shell/GameProgress.h"

#include "game/shell/BuildSwitches.h"
#include "game/shell/EnergyHelper.h"
#include "game/shell/ExtraLevelPacks.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/ProgressEvents.h"
#include "game/shell/ProgressMap.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/CloudAccessor.h"
#include "nxkit/platform/ios/LocalNotifications.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char kGameProgressTag[] = "Progress";

// These bits are the stored format, so moving one would misread progress already saved. An
// unlocked, completed level with 3 stars and a score of 1000 is 1 + 2 + (3 << 5) + (1000 << 7) =
// 128099.
constexpr int32_t kUnlockedBit = 1 << 0;
constexpr int32_t kCompletedBit = 1 << 1;
constexpr int32_t kHintMode0Bit = 1 << 2;
constexpr int32_t kCloverBit = 1 << 3;
constexpr int32_t kMedalMode2Bit = 1 << 4;
constexpr int32_t kStarsShift = 5;
constexpr int32_t kStarsMask = 3 << kStarsShift;
constexpr int32_t kScoreShift = 7;
// Thirteen bits, 7 to 19; the mode 1 medal sits directly above at bit 20, so a larger score would
// spill into it.
constexpr int32_t kScoreMask = kMaxLevelScore << kScoreShift;
constexpr int32_t kMedalMode1Bit = 1 << 20;
constexpr int32_t kHintMode2Bit = 1 << 21;
constexpr int32_t kHintMode1Bit = 1 << 22;
// All 23 bits set, 8388607. It is the upper bound getLevelStatus reads with, so a new field above
// bit 22 has to raise it.
constexpr int32_t kMaxLevelWord = (kHintMode1Bit << 1) - 1;
// the extension word: mode 1 score in bits 0-12, mode 2 score in bits 13-25
constexpr int32_t kExtModeShift[3] = {0, 0, 13};
constexpr int32_t kMaxLevelExtWord = (kMaxLevelScore << kExtModeShift[2]) | kMaxLevelScore;
// pack and secret-level statuses run from 0 (locked) to 2
constexpr int32_t kMaxStatus = 2;
// room for the next win without overflow
constexpr int32_t kMaxTimesWon = INT32_MAX - 1;

constexpr int32_t kCloverRequirement[kPackCount] = {3, 8, 13, 18, 23, 27, 32};
// Stars summed over all packs. Entry 0 is never compared, because pack 0 always reads as open.
constexpr int32_t kStarRequirement[kPackCount] = {0, 30, 70, 130, 200, 280, 345};
// The score field can hold up to 8191, so values from 6001 to 8191 can be stored but make
// getPackScore answer 0.
constexpr int32_t kMaxCountedScore = 6000;

LevelRef readLevelRef(ZString* packKey, ZString* levelKey)
{
    return {readPrefsInt(packKey), readPrefsInt(levelKey)};
}

void writeLevelRef(ZString* packKey, ZString* levelKey, LevelRef ref)
{
    writePrefsInt(packKey, ref.pack);
    writePrefsInt(levelKey, ref.level);
}

// With several bits in the mask, one set bit is enough; hasAnyMedal relies on this.
bool hasBits(int32_t pack, int32_t level, int32_t bits)
{
    return (getLevelStatus(pack, level) & bits) != 0;
}

// Goes through setLevelStatus with notify on, so changing any bit of a level that is unlocked
// posts LevelUnlocked again, not only the change that opens it.
void setBits(int32_t pack, int32_t level, int32_t bits, bool flag)
{
    const int32_t word = getLevelStatus(pack, level);
    setLevelStatus(pack, level, flag ? word | bits : word & ~bits, true);
}

// Keeps a value inside its bit field. Unclamped, 4 stars would be 4 << 5 = 128, which is the
// lowest score bit.
int32_t clampField(int32_t value, int32_t maximum, const char* field, int32_t pack, int32_t level)
{
    const int32_t clamped = std::clamp(value, 0, maximum);
    if (clamped != value)
        NX3::log(NX3::LogLevel::Warning, kGameProgressTag, "Level %1/%2 %3 %4 is outside 0 to %5; stored as %6", pack, level, field,
            value, maximum, clamped);
    return clamped;
}

std::vector<int32_t> extraLevelEventPacks()
{
    const ExtraLevelPacks* events = installedExtraLevelPacks();
    return events ? events->getEventPacks() : std::vector<int32_t>();
}

bool isKeyOwned()
{
    return PurchaseHelper::getAmount(PurchaseHelper::makeItemId("key")) != 0;
}

// Pack 0 has no unlock box: its item id is null, and it reads as not bought.
bool isUnlockBoxBought(int32_t pack)
{
    ZString* item = getUnlockBoxItemId(pack);
    return item && PurchaseHelper::getAmount(item) == 2;
}

// Needs a pack from 0 to 6, the range in which getSpecialLevelsItemId builds an id; the result is
// not checked for null here.
bool isSpecialLevelsOwned(int32_t pack)
{
    return PurchaseHelper::getAmount(getSpecialLevelsItemId(pack)) != 0;
}

// Takes the status word rather than the level, so one read serves all three medals. The result is
// 0 to 3, or 0 to 1 in the ads-free build; 3 stars plus the mode 1 bit gives 2.
int32_t medalsOf(int32_t word)
{
    if (isAdsFreeBuild())
        return (word & kMedalMode2Bit) ? 1 : 0;
    return (((word & kStarsMask) >> kStarsShift) == 3 ? 1 : 0) + ((word & kMedalMode1Bit) ? 1 : 0)
        + ((word & kMedalMode2Bit) ? 1 : 0);
}

ZString* itemIdWithNumber(const char* base, int32_t number)
{
    return PurchaseHelper::makeItemId((base + std::to_string(number)).c_str());
}

// Finds the pack by building each candidate id and comparing, since the number in an id is the
// pack plus one: the id made from "unlockbox" and 3 gives pack 2. An id that matches nothing gives
// -1.
int32_t packOfItem(ZString* itemId, const char* base, int32_t firstPack, int32_t lastPack)
{
    for (int32_t pack = firstPack; pack <= lastPack; ++pack) {
        if (itemIdWithNumber(base, pack + 1)->isEqualToString(itemId))
            return pack;
    }
    return -1;
}

// ads-free: levels follow in plain order instead of the map
void unlockAfterWinInOrder(int32_t pack, int32_t level)
{
    LevelRef next{pack, level + 1};
    if (level >= kLevelsPerPack - 1) {
        // The last level of the last pack has nothing after it.
        if (pack >= kPackCount - 1)
            return;
        next = {pack + 1, 0};
    }
    // Winning level 19 opens levels 19 to 23 in one go. That is why wins on 20 to 22 fall through
    // both branches and unlock nothing, while a win on 23 has already turned into level 0 of the
    // next pack.
    if (next.level == kFirstSecretLevel) {
        for (int32_t l = kFirstSecretLevel - 1; l < kLevelsPerPack; ++l)
            setLevelUnlocked(pack, l, true);
    } else if (next.level < kFirstSecretLevel + 1) {
        setLevelUnlocked(next.pack, next.level, true);
    }
}

bool hasNextLevelInOrder(LevelRef current)
{
    // While the secret levels are locked the pack ends after level 19, so the level after 19 is
    // level 0 of the next pack, even if level 20 has its unlocked bit set.
    const int32_t limit = getSecretLevelStatus(current.pack) == 0 ? kFirstSecretLevel : kLevelsPerPack;
    LevelRef candidate{current.pack, current.level + 1};
    if (candidate.level >= limit) {
        if (current.pack >= kPackCount - 1)
            return false;
        candidate = {current.pack + 1, 0};
    }
    return isLevelUnlocked(candidate.pack, candidate.level);
}

// True means a move within the pack. Crossing into the next pack also stores the new position, and
// the pack to scroll to, but answers false; so false does not mean that the position stayed.
bool moveToNextLevelInOrder(LevelRef current)
{
    const int32_t limit = getSecretLevelStatus(current.pack) == 2 ? kLevelsPerPack : kFirstSecretLevel;
    if (current.level + 1 < limit) {
        setCurrentPackAndLevel({current.pack, current.level + 1});
        return true;
    }
    if (current.pack < kPackCount - 1) {
        setPackSelectScrollTo(current.pack + 1);
        setCurrentPackAndLevel({current.pack + 1, 0});
        return false;
    }
    // Past the last pack: the outro is requested and the position wraps to the very first level.
    writePrefsBool(PREFS_SHOULD_PLAY_OUTRO, true);
    setCurrentPackAndLevel({0, 0});
    return false;
}

template <typename Visit>
void forEachEventLevel(Visit visit)
{
    const ExtraLevelPacks* events = installedExtraLevelPacks();
    if (!events)
        return;
    for (const int32_t pack : events->getEventPacks()) {
        for (int32_t level = 0; level < events->getLevelsPerEvent(); ++level)
            visit(pack, level);
    }
}

} // namespace

int32_t getLevelStatus(int32_t pack, int32_t level)
{
    return readPrefsIntWithin(makePrefsKey(PREFS_LEVEL_STATUS_, pack, level), 0, kMaxLevelWord);
}

// Stores the word as given, without a mask or range check, so callers must keep each field within
// its bits. The write comes before the post, so a listener that reads the level sees the new word.
void setLevelStatus(int32_t pack, int32_t level, int32_t word, bool notify)
{
    writePrefsInt(makePrefsKey(PREFS_LEVEL_STATUS_, pack, level), word);
    if (notify && (word & kUnlockedBit))
        NX3::getEventBus()->post(Events::LevelUnlocked{pack, level});
}

int32_t getLevelRefStatus(LevelRef ref)
{
    return getLevelStatus(ref.pack, ref.level);
}

void setLevelRefStatus(LevelRef ref, int32_t word, bool notify)
{
    setLevelStatus(ref.pack, ref.level, word, notify);
}

int32_t getLevelStatusExt(int32_t pack, int32_t level)
{
    return readPrefsIntWithin(makePrefsKey(PREFS_LEVEL_STATUS_EXT1, pack, level), 0, kMaxLevelExtWord);
}

void setLevelStatusExt(int32_t pack, int32_t level, int32_t word)
{
    writePrefsInt(makePrefsKey(PREFS_LEVEL_STATUS_EXT1, pack, level), word);
}

bool isLevelUnlocked(int32_t pack, int32_t level)
{
    return hasBits(pack, level, kUnlockedBit);
}

void setLevelUnlocked(int32_t pack, int32_t level, bool flag)
{
    setBits(pack, level, kUnlockedBit, flag);
}

bool isLevelCompleted(int32_t pack, int32_t level)
{
    return hasBits(pack, level, kCompletedBit);
}

void setLevelCompleted(int32_t pack, int32_t level, bool flag)
{
    setBits(pack, level, kCompletedBit, flag);
}

bool isLevelRefCompleted(LevelRef ref)
{
    return isLevelCompleted(ref.pack, ref.level);
}

void setLevelRefCompleted(LevelRef ref, bool flag)
{
    setLevelCompleted(ref.pack, ref.level, flag);
}

int32_t getLevelStars(int32_t pack, int32_t level)
{
    return (getLevelStatus(pack, level) & kStarsMask) >> kStarsShift;
}

void setLevelStars(int32_t pack, int32_t level, int32_t stars)
{
    stars = clampField(stars, kMaxLevelStars, "stars", pack, level);
    // The old stars are cleared before the new ones are or-ed in; otherwise 1 over an old 2 would
    // read as 3. The value is replaced even when it is lower, so keeping a best result is up to
    // the caller.
    const int32_t word = getLevelStatus(pack, level) & ~kStarsMask;
    setLevelStatus(pack, level, word | (stars << kStarsShift), true);
}

// Mode 0 lives in the status word, modes 1 and 2 in the extension word. An extension word of (500
// << 13) | 200 gives 200 for mode 1 and 500 for mode 2.
int32_t getLevelScore(int32_t pack, int32_t level, int32_t mode)
{
    if (mode == 0)
        return (getLevelStatus(pack, level) & kScoreMask) >> kScoreShift;
    if (mode == 1 || mode == 2)
        return (getLevelStatusExt(pack, level) >> kExtModeShift[mode]) & kMaxLevelScore;
    return 0;
}

void setLevelScore(int32_t pack, int32_t level, int32_t mode, int32_t score)
{
    if (mode < 0 || mode > 2)
        return;
    score = clampField(score, kMaxLevelScore, "score", pack, level);
    if (mode == 0) {
        const int32_t word = getLevelStatus(pack, level) & ~kScoreMask;
        setLevelStatus(pack, level, word | (score << kScoreShift), true);
        return;
    }
    const int32_t shift = kExtModeShift[mode];
    const int32_t word = getLevelStatusExt(pack, level) & ~(kMaxLevelScore << shift);
    // Unlike a mode 0 score, this write posts no event.
    setLevelStatusExt(pack, level, word | (score << shift));
}

bool isLevelModeDone(int32_t pack, int32_t level, int32_t mode)
{
    // The ads-free build has a single medal per level, kept in the mode 2 bit, so the mode asked
    // for is ignored.
    if (isAdsFreeBuild())
        return hasBits(pack, level, kMedalMode2Bit);
    switch (mode) {
    case 0:
        return getLevelStars(pack, level) == 3;
    case 1:
        return hasBits(pack, level, kMedalMode1Bit);
    case 2:
        return hasBits(pack, level, kMedalMode2Bit);
    default:
        return false;
    }
}

// Mode 0 has no bit to set: it counts as done when the level has 3 stars, so it is passed over
// here like an unknown mode.
void setLevelModeDone(int32_t pack, int32_t level, int32_t mode, bool flag)
{
    if (mode == 1) {
        setBits(pack, level, kMedalMode1Bit, flag);
    } else if (mode == 2) {
        setBits(pack, level, kMedalMode2Bit, flag);
        // Counted after the bit is written, so this medal is included. All 24 levels count, and
        // the 20th medal raises the secret-level status; a pack already at 2 keeps it.
        if (isAdsFreeBuild() && flag && countMode2MedalsInPack(pack) >= kFirstSecretLevel)
            setSecretLevelStatus(pack, 1);
    }
}

bool hasAnyMedal(int32_t pack, int32_t level)
{
    return getLevelStars(pack, level) == 3 || hasBits(pack, level, kMedalMode1Bit | kMedalMode2Bit);
}

bool isHintUsed(int32_t pack, int32_t level, int32_t mode)
{
    switch (mode) {
    case 0:
        return hasBits(pack, level, kHintMode0Bit);
    case 1:
        return hasBits(pack, level, kHintMode1Bit);
    case 2:
        return hasBits(pack, level, kHintMode2Bit);
    default:
        return false;
    }
}

void setHintUsed(int32_t pack, int32_t level, int32_t mode)
{
    static constexpr int32_t kHintBits[3] = {kHintMode0Bit, kHintMode1Bit, kHintMode2Bit};
    if (mode < 0 || mode > 2)
        return;
    setBits(pack, level, kHintBits[mode], true);
    flushPrefs();
}

bool isCloverCollected(int32_t pack, int32_t level)
{
    return hasBits(pack, level, kCloverBit);
}

void setCloverCollected(int32_t pack, int32_t level, bool flag)
{
    setBits(pack, level, kCloverBit, flag);
    // The count has to follow the write, or the clover just collected would be missed. Clovers are
    // summed over all packs, so one clover can open secret levels in another pack: the eighth
    // opens pack 1, whose requirement is 8. Clearing a clover lowers the count but locks nothing
    // again.
    const int32_t clovers = countClovers();
    for (int32_t p = 0; p < kPackCount; ++p) {
        // Packs whose secret levels are already unlocked or bought are passed over, so their
        // levels are not written and announced again with every clover.
        if (getSecretLevelStatus(p) != 0 || clovers < kCloverRequirement[p])
            continue;
        for (int32_t l = kFirstSecretLevel; l < kLevelsPerPack; ++l)
            setLevelUnlocked(p, l, true);
        setSecretLevelStatus(p, 1);
    }
}

// The first four levels of pack 0 have no extra medals. The event test looks at the current pack,
// not at the one passed in, so during an event the answer is false for every level.
bool areExtraMedalsAvailable(int32_t pack, int32_t level)
{
    if (pack == 0 && level >= 0 && level <= 3)
        return false;
    return !isCurrentPackExtraLevels();
}

bool areExtraMedalsAvailableForCurrentLevel()
{
    return areExtraMedalsAvailable(getCurrentPack(), getCurrentLevel());
}

int32_t getPackStatus(int32_t pack)
{
    // Pack 0 is answered without a read, so a status stored for it has no effect here.
    return pack == 0 ? 2 : readPrefsIntWithin(makePrefsKey(PREFS_PACK_STATUS_, pack), 0, kMaxStatus);
}

void setPackStatus(int32_t pack, int32_t status)
{
    writePrefsInt(makePrefsKey(PREFS_PACK_STATUS_, pack), status);
}

int32_t getSecretLevelStatus(int32_t pack)
{
    return readPrefsIntWithin(makePrefsKey(PREFS_SECRET_LEVELS_STATUS, pack), 0, kMaxStatus);
}

void setSecretLevelStatus(int32_t pack, int32_t status)
{
    // Only the step from 2 to 1 is refused. Writing 0 over 2 goes through, so a caller that must
    // keep a bought pack has to check first, as resetSecretLevels does.
    if (status == 1 && getSecretLevelStatus(pack) == 2)
        return;
    writePrefsInt(makePrefsKey(PREFS_SECRET_LEVELS_STATUS, pack), status);
}

int32_t getUnlockBoxRequirement(int32_t pack)
{
    return pack >= 0 && pack < kPackCount ? kCloverRequirement[pack] : 0;
}

ZString* getUnlockBoxItemId(int32_t index)
{
    return index >= 1 && index < kPackCount ? itemIdWithNumber("unlockbox", index + 1) : nullptr;
}

ZString* getSpecialLevelsItemId(int32_t index)
{
    return index >= 0 && index < kPackCount ? itemIdWithNumber("speciallevels", index + 1) : nullptr;
}

int32_t isUnlockBoxItemId(ZString* itemId)
{
    return itemId ? packOfItem(itemId, "unlockbox", 1, kPackCount - 1) : -1;
}

int32_t getSpecialLevelsPackOfItem(ZString* itemId)
{
    return itemId ? packOfItem(itemId, "speciallevels", 0, kPackCount - 1) : -1;
}

// Owning the key counts as having every pack open, whatever the stored statuses say. Otherwise
// packs at status 1 or 2 are counted, and fewer than 7 means that one is locked.
bool hasLockedPacks()
{
    if (isKeyOwned())
        return false;
    int32_t open = 0;
    for (int32_t pack = 0; pack < kPackCount; ++pack) {
        const int32_t status = getPackStatus(pack);
        if (status == 1 || status == 2)
            ++open;
    }
    return open < kPackCount;
}

// Secret levels count too, so all 24 have to be completed.
bool isPackCompleted(int32_t pack)
{
    for (int32_t level = 0; level < kLevelsPerPack; ++level) {
        if (!isLevelCompleted(pack, level))
            return false;
    }
    return true;
}

int32_t getCurrentPack()
{
    return readPrefsInt(PREFS_CURRENT_PACK);
}

void setCurrentPack(int32_t pack)
{
    writePrefsInt(PREFS_CURRENT_PACK, pack);
}

int32_t getCurrentLevel()
{
    return readPrefsInt(PREFS_CURRENT_LEVEL);
}

void setCurrentLevel(int32_t level)
{
    writePrefsInt(PREFS_CURRENT_LEVEL, level);
}

LevelRef getCurrentPackAndLevel()
{
    return readLevelRef(PREFS_CURRENT_PACK, PREFS_CURRENT_LEVEL);
}

void setCurrentPackAndLevel(LevelRef ref)
{
    writeLevelRef(PREFS_CURRENT_PACK, PREFS_CURRENT_LEVEL, ref);
}

LevelRef getLastPlayedPackAndLevel()
{
    return readLevelRef(PREFS_LAST_PLAYED_PACK, PREFS_LAST_PLAYED_LEVEL);
}

void setLastPlayedPackAndLevel(LevelRef ref)
{
    writeLevelRef(PREFS_LAST_PLAYED_PACK, PREFS_LAST_PLAYED_LEVEL, ref);
}

LevelRef getGubboPlace()
{
    return readLevelRef(PREFS_GUBBO_PLACE_PACK, PREFS_GUBBO_PLACE_LEVEL);
}

void setGubboPlace(LevelRef ref)
{
    writeLevelRef(PREFS_GUBBO_PLACE_PACK, PREFS_GUBBO_PLACE_LEVEL, ref);
}

int32_t getLastWatchedPack()
{
    return readPrefsInt(PREFS_LAST_WATCHED_PACK_ON_PAGE_SELECT);
}

void setLastWatchedPack(int32_t pack)
{
    writePrefsInt(PREFS_LAST_WATCHED_PACK_ON_PAGE_SELECT, pack);
}

int32_t getPackSelectScrollTo()
{
    return readPrefsInt(PREFS_PACK_SELECT_SCROLL_TO);
}

void setPackSelectScrollTo(int32_t pack)
{
    writePrefsInt(PREFS_PACK_SELECT_SCROLL_TO, pack);
}

bool isCurrentPackExtraLevels()
{
    const std::vector<int32_t> packs = extraLevelEventPacks();
    return std::find(packs.begin(), packs.end(), getCurrentPack()) != packs.end();
}

bool hasNextLevelOnMap()
{
    // Event packs are not part of the map's sequence, so no next level is offered while one is
    // current.
    if (isCurrentPackExtraLevels())
        return false;
    const LevelRef current = getCurrentPackAndLevel();
    if (isAdsFreeBuild())
        return hasNextLevelInOrder(current);
    ProgressMap* map = ProgressMap::installed();
    return map && map->isNextLevelUnlocked(current.pack, current.level);
}

// The scan runs from the top, so with 0/5 and 2/1 both open and not completed the result is 2/1.
// Event packs are not searched.
LevelRef getFirstOpenLevel()
{
    for (int32_t pack = kPackCount - 1; pack >= 0; --pack) {
        for (int32_t level = kLevelsPerPack - 1; level >= 0; --level) {
            const int32_t word = getLevelStatus(pack, level);
            if ((word & kUnlockedBit) && !(word & kCompletedBit))
                return {pack, level};
        }
    }
    return {};
}

bool moveToNextLevel()
{
    const LevelRef current = getCurrentPackAndLevel();
    if (isAdsFreeBuild())
        return moveToNextLevelInOrder(current);
    ProgressMap* map = ProgressMap::installed();
    if (!map)
        return false;
    LevelRef next;
    if (map->getNextLevel(current.pack, current.level, next.pack, next.level)) {
        // A -1 in either half means there is no level to store: the position stays, yet the answer
        // is still true. The LevelRef starts as {-1, -1}, so this also holds if the map leaves it
        // unfilled.
        if (next.pack != -1 && next.level != -1)
            setCurrentPackAndLevel(next);
        return true;
    }
    // The outro depends on the last played level, which is stored apart from the current one.
    const LevelRef last = getLastPlayedPackAndLevel();
    if (map->isLastLevel(last.pack, last.level))
        writePrefsBool(PREFS_SHOULD_PLAY_OUTRO, true);
    return false;
}

int32_t getLevelNumber(LevelRef ref)
{
    const std::vector<int32_t> packs = extraLevelEventPacks();
    // Equals (pack + 1) * 1000 + level + 1, which keeps event numbers apart by pack: pack 2, level
    // 4 gives 2000 + 4 + 1001 = 3005.
    if (std::find(packs.begin(), packs.end(), ref.pack) != packs.end())
        return ref.pack * 1000 + ref.level + 1001;
    ProgressMap* map = ProgressMap::installed();
    // An ordinal of 0, or no installed map, falls back to the level's place in its pack, counted
    // from 1.
    if (const int32_t ordinal = map ? map->getLevelOrdinal(ref.pack, ref.level) : 0)
        return ordinal;
    return ref.level + 1;
}

int32_t getPackStars(int32_t pack)
{
    int32_t stars = 0;
    for (int32_t level = 0; level < kLevelsPerPack; ++level)
        stars += getLevelStars(pack, level);
    return stars;
}

int32_t getTotalStars()
{
    int32_t stars = 0;
    for (int32_t pack = 0; pack < kPackCount; ++pack)
        stars += getPackStars(pack);
    return stars;
}

int32_t getTotalClovers()
{
    return countClovers();
}

// Only mode 0 scores are summed. The largest possible result is 24 * 6000 = 144000.
int32_t getPackScore(int32_t pack)
{
    int32_t sum = 0;
    for (int32_t level = 0; level < kLevelsPerPack; ++level) {
        const int32_t score = getLevelScore(pack, level, 0);
        if (score > kMaxCountedScore)
            return 0;
        sum += score;
    }
    return sum;
}

int32_t countMode2MedalsInPack(int32_t pack)
{
    int32_t count = 0;
    for (int32_t level = 0; level < kLevelsPerPack; ++level)
        count += hasBits(pack, level, kMedalMode2Bit) ? 1 : 0;
    return count;
}

int32_t countClovers()
{
    int32_t count = 0;
    for (int32_t pack = 0; pack < kPackCount; ++pack) {
        for (int32_t level = 0; level < kLevelsPerPack; ++level)
            count += isCloverCollected(pack, level) ? 1 : 0;
    }
    return count;
}

int32_t getCompletedLevelsCount()
{
    int32_t count = 0;
    for (int32_t pack = 0; pack < kPackCount; ++pack) {
        for (int32_t level = 0; level < kLevelsPerPack; ++level)
            count += isLevelCompleted(pack, level) ? 1 : 0;
    }
    // Event levels are stored under their own pack numbers, which the loop above does not visit,
    // so they are added separately; with no events installed this adds nothing.
    forEachEventLevel([&count](int32_t pack, int32_t level) { count += isLevelCompleted(pack, level) ? 1 : 0; });
    return count;
}

int32_t getTotalMedals()
{
    int32_t medals = 0;
    for (int32_t pack = 0; pack < kPackCount; ++pack) {
        for (int32_t level = 0; level < kLevelsPerPack; ++level)
            medals += medalsOf(getLevelStatus(pack, level));
    }
    forEachEventLevel([&medals](int32_t pack, int32_t level) { medals += medalsOf(getLevelStatus(pack, level)); });
    return medals;
}

int32_t getMaxMedals()
{
    if (isAdsFreeBuild())
        return kPackCount * kLevelsPerPack;
    // levels 0 to 3 of pack 0 have no extra medals; nor has anything during an event
    const int32_t perLevel = isCurrentPackExtraLevels() ? 1 : 3;
    // There are 7 * 24 = 168 levels, which gives 4 + 164 * 3 = 496, or 4 + 164 = 168 while an
    // event pack is current.
    return 4 + (kPackCount * kLevelsPerPack - 4) * perLevel;
}

// Records the win first, then opens what follows. Without an installed map in the normal build,
// only the completed bit and the win count change.
void onLevelWon(int32_t pack, int32_t level)
{
    setLevelCompleted(pack, level, true);
    ZString* timesWon = makePrefsKey(PREFS_TIMES_WON, pack, level);
    writePrefsInt(timesWon, readPrefsIntWithin(timesWon, 0, kMaxTimesWon) + 1);
    if (isAdsFreeBuild())
        unlockAfterWinInOrder(pack, level);
    else if (ProgressMap* map = ProgressMap::installed())
        map->onLevelCompleted(pack, level);
}

// Writing 0 wipes unlocks, stars, scores, medals, hints and clovers together, and posts nothing
// because the unlocked bit is clear. Level 0 is then reopened in packs covered by the key or a
// bought unlock box, and in pack 0 for everyone.
void resetLevels()
{
    const bool keyOwned = isKeyOwned();
    for (int32_t pack = 0; pack < kPackCount; ++pack) {
        for (int32_t level = 0; level < kLevelsPerPack; ++level) {
            setLevelStatus(pack, level, 0, true);
            setLevelStatusExt(pack, level, 0);
        }
        if (keyOwned || isUnlockBoxBought(pack))
            setLevelUnlocked(pack, 0, true);
    }
    setLevelUnlocked(0, 0, true);
}

// Purchases outlast the reset: the key keeps every pack's status, and a bought unlock box keeps
// that of its pack.
void resetPackStatuses()
{
    setPackStatus(0, 2);
    if (isKeyOwned())
        return;
    for (int32_t pack = 1; pack < kPackCount; ++pack) {
        if (!isUnlockBoxBought(pack))
            setPackStatus(pack, 0);
    }
}

void resetSecretLevels()
{
    for (int32_t pack = 0; pack < kPackCount; ++pack) {
        if (!isSpecialLevelsOwned(pack))
            setSecretLevelStatus(pack, 0);
    }
}

void resetProgress()
{
    ZNative::cancelLocalNotification(2);
    ZNative::cancelLocalNotification(3);
    resetLevels();
    setLastWatchedPack(0);
    resetPackStatuses();
    resetSecretLevels();
    setLastPlayedPackAndLevel({0, 0});
    setGubboPlace({0, 0});
    // Removing keys needs the preferences object itself, so this step is skipped when there is
    // none.
    if (Preferences* preferences = Preferences::instance) {
        preferences->removeKey(GENERAL_GATES_OPENED, false);
        preferences->removeKey(ADDITIONAL_GATES_OPENED, false);
    }
    if (isDebugEnabled())
        writePrefsInt(DEV_PREFS_ADD_STARS_MEDALS, 0);
    writePrefsBool(CloudAccessor::notificationShowedKey(), false);
    writePrefsBool(PREFS_FTP_2ND_3RD_MEDALS_INTRODUCED, false);
    setCloudStorageOn(false);
    // no episode-watched flag is written anywhere in this program, so none is cleared here
    if (!isAdsFreeBuild()) {
        EnergyHelper::resetEnergy(false);
        if (ProgressMap* map = ProgressMap::installed())
            map->resetNodeStates();
    }
    // Comes last so that it covers all the writes above; the reset helpers of this file do not
    // flush.
    flushPrefs();
}

void openPacksByStars()
{
    if (!isAdsFreeBuild())
        return;
    const bool keyOwned = isKeyOwned();
    // Counted once, as opening packs does not change the stars. With 75 stars, packs 1 and 2 (30
    // and 70) open and pack 3 (130) stays locked.
    const int32_t stars = getTotalStars();
    for (int32_t pack = 0; pack < kPackCount; ++pack) {
        // Packs already at 1 or 2 are left alone, so calling this again neither lowers an open
        // pack to 1 nor repeats its unlock event.
        if (getPackStatus(pack) != 0)
            continue;
        if (keyOwned || stars >= kStarRequirement[pack]) {
            setPackStatus(pack, 1);
            setLevelUnlocked(pack, 0, true);
        }
        if (keyOwned && getSecretLevelStatus(pack) == 0)
            setSecretLevelStatus(pack, 1);
    }
}

void unlockAllProgress()
{
    writePrefsBool(PREFS_PLAY_INTRO, false);
    for (int32_t pack = 0; pack < kPackCount; ++pack) {
        setPackStatus(pack, 2);
        // A pack whose secret levels were bought stays at 2.
        setSecretLevelStatus(pack, 1);
        for (int32_t level = 0; level < kLevelsPerPack; ++level)
            setLevelUnlocked(pack, level, true);
    }
}

// Sets only the completed bit. Unlike onLevelWon it adds no win, opens no following level and does
// not tell the map; stars and medals stay as they were.
void completeAllLevels()
{
    for (int32_t pack = 0; pack < kPackCount; ++pack) {
        for (int32_t level = 0; level < kLevelsPerPack; ++level)
            setLevelCompleted(pack, level, true);
    }
}
