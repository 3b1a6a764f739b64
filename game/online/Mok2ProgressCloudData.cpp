/*
 * Merges the two status words of each level and restores them on the device. The words are packed
 * bit fields, so they are merged field by field and not as whole numbers. apply() first writes the
 * words, noting the levels newly won and the last completed one, and then openMapFor() brings the
 * map in line with them. Cloud words with bits outside the known fields are left out of the merge
 * and counted for one warning.
 */
#include "game/online/Mok2ProgressCloudData.h"

#include "game/map/CartoonNode.h"
#include "game/map/LevelNode.h"
#include "game/map/MapStructure.h"
#include "game/online/CloudValues.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"

#include <algorithm>

namespace {

// Flags are bits 0 to 4 and 20 to 22, the stars field bits 5 and 6, the score field bits 7 to 19.
// Together they fill bits 0 to 22 without overlap, which mergeStatus() relies on when it adds the
// parts.
constexpr int64_t kFlagBits = 0x70001F;
constexpr int64_t kStarsField = 0x60;
constexpr int64_t kScoreField = 0xFFF80;
// The extended word has two fields of 13 bits: bits 0 to 12 and bits 13 to 25.
constexpr int64_t kExtendedLow = 0x1FFF;
constexpr int64_t kExtendedHigh = 0x3FFE000;
constexpr int64_t kStatusFields = kFlagBits | kStarsField | kScoreField;
constexpr int64_t kCompletedBit = 2;
/// Unlocked and completed: the level was won where its status comes from.
constexpr int32_t kWonBits = 0x3;

ZNumber* number(int64_t value)
{
    return ZNumber::numberWithLongLong(value);
}

// The fields are compared in place, without shifting: both sides have the same weight, and the
// result can be added straight back into a word.
int64_t largerField(int64_t a, int64_t b, int64_t mask)
{
    return std::max(a & mask, b & mask);
}

/// The cloud's value under key when it is a number within the fields; a value outside them is no
/// progress (another program's, or damage) and is counted as dropped.
bool usableValue(const CloudValues::Index& values, const std::string& key, int64_t fields, int64_t& value, int32_t& dropped)
{
    ZObject* found = values.find(key);
    if (!found)
        return false;
    const auto* number = dynamic_cast<ZNumber*>(found);
    // Something that is not a number becomes -1 and so fails the range check below, the same way
    // as a negative number.
    value = number ? number->longValue() : -1;
    if (value >= 0 && (value & ~fields) == 0)
        return true;
    // Callers go on to merge with value after a false return, so a rejected word must not stay in
    // it. An absent key leaves value as the caller set it and is not counted.
    value = 0;
    ++dropped;
    return false;
}

} // namespace

std::string Mok2ProgressCloudData::statusKey(int32_t pack, int32_t level)
{
    return "PREFS_LEVEL_STATUS__" + std::to_string(pack) + "_" + std::to_string(level);
}

std::string Mok2ProgressCloudData::extendedKey(int32_t pack, int32_t level)
{
    return "PREFS_LEVEL_STATUS_EXT1_" + std::to_string(pack) + "_" + std::to_string(level);
}

// 0x23 and 0x41 give 0x43: the flags 0x3 and 0x1 are or-ed to 0x3, and the stars fields 0x20 and
// 0x40 leave 0x40. The masks do not overlap, so the additions cannot carry. The result may combine
// the best fields of both sides.
int64_t Mok2ProgressCloudData::mergeStatus(int64_t a, int64_t b)
{
    return ((a | b) & kFlagBits) + largerField(a, b, kStarsField) + largerField(a, b, kScoreField);
}

int64_t Mok2ProgressCloudData::mergeExtendedStatus(int64_t local, int64_t cloud)
{
    return largerField(local, cloud, kExtendedLow) + largerField(local, cloud, kExtendedHigh);
}

ZDictionary* Mok2ProgressCloudData::merge(ZDictionary* local, ZDictionary* cloud)
{
    const CloudValues::Index mine(local);
    const CloudValues::Index theirs(cloud);
    ZDictionary* merged = ZDictionary::create();
    int32_t dropped = 0;
    for (int32_t pack = 0; pack < kPackCount; ++pack) {
        for (int32_t level = 0; level < kLevelsPerPack; ++level) {
            const std::string status = statusKey(pack, level);
            int64_t cloudStatus = 0;
            // usableValue() has to stand first: it fills cloudStatus and counts bad values, and
            // behind mine.has() it would be skipped for levels known here. An unusable cloud word
            // leaves cloudStatus at 0, so the local status stands.
            if (usableValue(theirs, status, kStatusFields, cloudStatus, dropped) || mine.has(status))
                CloudValues::append(merged, status, number(mergeStatus(mine.readInt(status), cloudStatus)));
            const std::string extended = extendedKey(pack, level);
            int64_t cloudExtended = 0;
            if (usableValue(theirs, extended, kExtendedLow | kExtendedHigh, cloudExtended, dropped)) {
                CloudValues::append(merged, extended, number(mergeExtendedStatus(mine.readInt(extended), cloudExtended)));
            } else if (mine.has(extended)) {
                // With no usable cloud word the local one is copied as it is, without passing
                // through the field masks.
                CloudValues::append(merged, extended, number(mine.readInt(extended)));
            }
        }
    }
    if (dropped > 0)
        NX3::log(NX3::LogLevel::Warning, "Cloud", "%1 level statuses of the cloud copy are outside their fields; ignored", dropped);
    return merged;
}

ZDictionary* Mok2ProgressCloudData::collect()
{
    ZDictionary* local = ZDictionary::create();
    for (int32_t pack = 0; pack < kPackCount; ++pack) {
        for (int32_t level = 0; level < kLevelsPerPack; ++level) {
            CloudValues::append(local, statusKey(pack, level), number(getLevelStatus(pack, level)));
            CloudValues::append(local, extendedKey(pack, level), number(getLevelStatusExt(pack, level)));
        }
    }
    return local;
}

void Mok2ProgressCloudData::apply(ZDictionary* merged)
{
    const CloudValues::Index values(merged);
    int32_t lastPack = -1;
    int32_t lastLevel = -1;
    std::vector<LevelRef> wonElsewhere;
    for (int32_t pack = 0; pack < kPackCount; ++pack) {
        for (int32_t level = 0; level < kLevelsPerPack; ++level) {
            // Has to be read before setLevelStatus() below, otherwise a win brought by the merge
            // would look like one this device already had.
            const bool wonBefore = (getLevelStatus(pack, level) & kWonBits) == kWonBits;
            const std::string status = statusKey(pack, level);
            if (values.has(status))
                setLevelStatus(pack, level, static_cast<int32_t>(values.readInt(status)), true);
            const std::string extended = extendedKey(pack, level);
            if (values.has(extended))
                setLevelStatusExt(pack, level, static_cast<int32_t>(values.readInt(extended)));
            // Read back from the device instead of the dictionary, so a completed level without an
            // entry counts as well.
            const int32_t now = getLevelStatus(pack, level);
            if (!(now & kCompletedBit))
                continue;
            ZString* nodeKey = ZString::createWithStdString(LevelNode::stateKey(pack, level));
            // an opening node becomes open at once: the restored level was won elsewhere
            if (readPrefsInt(nodeKey) == LevelNode::Opening)
                writePrefsInt(nodeKey, LevelNode::Open);
            // A status of 0x1 before and 0x43 now has gained the completed bit, so the level is
            // recorded. A level already won here is not, as its followers need no second opening.
            if (!wonBefore && (now & kWonBits) == kWonBits)
                wonElsewhere.push_back({pack, level});
            // Packs and levels are visited in ascending order, so the last assignment leaves the
            // furthest completed level.
            lastPack = pack;
            lastLevel = level;
        }
    }
    if (getLevelStatus(0, 4) & kCompletedBit)
        writePrefsBool(PREFS_FTP_2ND_3RD_MEDALS_INTRODUCED, true);
    // False when nothing is completed (-1, -1) and when the very first level is the only one (0,
    // 0). Pack 1 level 0 passes through the first half of the test.
    if (lastPack > 0 || lastLevel > 0)
        openMapFor(lastPack, lastLevel, wonElsewhere);
}

void Mok2ProgressCloudData::openMapFor(int32_t lastPack, int32_t lastLevel, const std::vector<LevelRef>& wonElsewhere)
{
    MapStructure* map = MapStructure::instance();
    LevelNode* first = map->getLevelNode(0, 0);
    LevelNode* last = map->getLevelNode(lastPack, lastLevel);
    // If the map lacks either end there is no path to walk, but the won nodes and the gates below
    // are still handled.
    if (first && last) {
        for (GraphNode* node : map->getPathFromNodeToNode(first, last)) {
            if (node->getType() == GraphNode::Cartoon)
                static_cast<CartoonNode*>(node)->setOffered(true);
        }
    }
    // a level won only on the other device never opened on this map: its node opens, and what follows it opens as
    // this device's own win would have opened it
    for (const LevelRef& won : wonElsewhere) {
        if (LevelNode* node = map->getLevelNode(won.pack, won.level)) {
            // The stored state is set before the unlock, so the node already reads as open while
            // what follows it is being opened.
            writePrefsInt(ZString::createWithStdString(LevelNode::stateKey(won.pack, won.level)), LevelNode::Open);
            // The qualified call runs GraphNode's own unlock() and bypasses any override in
            // LevelNode.
            node->GraphNode::unlock(GraphNode::Progress);
        }
    }
    // Comes last, so the gates are evaluated with the restored levels and opened nodes in place.
    map->updateGates(false);
}
