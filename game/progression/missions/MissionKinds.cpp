/*
 * Implements the mission kinds that need more than the base class's plain counting. An override
 * either filters the event before the base counts it, wipes progress after the base has counted,
 * or replaces the base's counting and works out the value itself. The last two classes call
 * acceptEvent first, then update their own collection, set the value from it, mark the id and
 * save. Those collections are added to the state in serialize and read back in the constructor, so
 * the two must agree on format.
 */
#include "game/progression/missions/MissionKinds.h"

#include "game/progression/missions/MissionClock.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

constexpr int32_t kLevelWon = 4;
constexpr int32_t kLevelStarted = 5;

// JsonCpp allows a member lookup on an object or on null, where it yields null, but not on a
// string, number or array. Anything that is not an object is therefore swapped for a null value,
// static because a reference is returned.
const Json::Value& objectOrEmpty(const Json::Value& state)
{
    static const Json::Value kEmpty;
    return state.isObject() ? state : kEmpty;
}

} // namespace

SpecificIdsMission::SpecificIdsMission(const MissionEntry& entry, const Json::Value& state, std::vector<int64_t> ids)
    : MissionInstance(entry, state)
    , ids(std::move(ids))
{
}

void SpecificIdsMission::onEvent(int32_t code, const Missions::EventArg& arg)
{
    if (completed)
        return;
    // the base would count first: check the id before handing it on, saving a reset alone
    if (std::find(ids.begin(), ids.end(), arg.id) == ids.end()) {
        // An event with a foreign id still ages the attempt: with ids {1}, an event of id 4 counts
        // nothing but can drop timed-out progress.
        if (resetIfTimedOut())
            save();
        return;
    }
    MissionInstance::onEvent(code, arg);
}

InterruptableMission::InterruptableMission(const MissionEntry& entry, const Json::Value& state,
                                           std::vector<int32_t> interruptCodes)
    : MissionInstance(entry, state)
    , interruptCodes(std::move(interruptCodes))
{
}

void InterruptableMission::onEvent(int32_t code, const Missions::EventArg& arg)
{
    // The base counts first, so if an interrupt code is also one the mission counts, the wipe
    // below still has the last word.
    MissionInstance::onEvent(code, arg);
    if (std::find(interruptCodes.begin(), interruptCodes.end(), code) == interruptCodes.end())
        return;
    // Value, counted ids and stamp go together: ids left behind would block recounting in a unique
    // mission, and an old stamp would time out the next attempt early. The completed and rewarded
    // flags are not touched.
    value = MissionValue();
    countedIds.clear();
    firstAcceptStamp = 0;
    save();
}

StarMission::StarMission(const MissionEntry& entry, const Json::Value& state, int32_t ownCode)
    : MissionInstance(entry, state)
    , ownCode(ownCode)
{
}

// Replaces the base's counting entirely. Own events only fill the pending part; a win moves it
// into the saved value, and a level start throws it away.
void StarMission::onEvent(int32_t code, const Missions::EventArg& arg)
{
    if (completed)
        return;
    if (code == ownCode) {
        const bool changed = resetIfTimedOut();
        if (changed)
            pendingIds.clear();
        // A unique id is refused if it was banked by an earlier win or is already waiting in this
        // attempt.
        if (!(entry.unique && (countedIds.count(arg.id) > 0 || pendingIds.count(arg.id) > 0))) {
            // Remembers the first pickup, which becomes firstAcceptStamp on the win, so the
            // time-out runs from the pickup and not from the win.
            if (pendingStamp == 0)
                pendingStamp = Missions::now();
            if (entry.unique)
                pendingIds.insert(arg.id);
            arg.apply(pendingValue);
        }
        // Pending stars are not part of the saved state, so only a time-out reset is worth
        // writing.
        if (changed)
            save();
        return;
    }
    if (code == kLevelStarted) {
        pendingValue = MissionValue();
        pendingIds.clear();
        pendingStamp = 0;
        return;
    }
    if (code != kLevelWon)
        return;
    // Integer and float amounts are never mixed: if the kinds differ, the pending amount is
    // dropped and the value stays. Otherwise a value of 5 with 3 pending becomes 8. The sum goes
    // through unsigned because signed overflow is undefined.
    if (value.useInt == pendingValue.useInt) {
        if (value.useInt)
            value.bits.i = static_cast<int32_t>(static_cast<uint32_t>(value.bits.i) + static_cast<uint32_t>(pendingValue.bits.i));
        else
            value.bits.f += pendingValue.bits.f;
    }
    pendingValue = MissionValue();
    completed = value.reaches(entry.count);
    if (entry.unique) {
        countedIds.insert(pendingIds.begin(), pendingIds.end());
        pendingIds.clear();
    }
    if (firstAcceptStamp == 0) {
        firstAcceptStamp = pendingStamp;
        pendingStamp = 0;
    }
    save();
}

CompletePackNoStarMission::CompletePackNoStarMission(const MissionEntry& entry, const Json::Value& state)
    : MissionInstance(entry, state)
{
    for (int64_t level : MissionState::readIdList(objectOrEmpty(state), "levels", entry.id))
        levels.push_back(static_cast<uint64_t>(level));
}

void CompletePackNoStarMission::onEvent(int32_t code, const Missions::EventArg& arg)
{
    if (!acceptEvent(code, arg))
        return;
    if (firstAcceptStamp == 0)
        firstAcceptStamp = Missions::now();
    levels.push_back(static_cast<uint64_t>(arg.id));
    std::sort(levels.begin(), levels.end());
    int32_t best = 0;
    int32_t run = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        // The upper 32 bits of an id are its pack, and sorting puts a pack's levels side by side.
        // Levels 3 and 7 of pack 1 and level 1 of pack 2 give runs 1, 2, 1, so the best is 2.
        run = i > 0 && (levels[i] >> 32) == (levels[i - 1] >> 32) ? run + 1 : 1;
        best = std::max(best, run);
    }
    setValueCount(best);
    markCountedId(arg);
    save();
}

Json::Value CompletePackNoStarMission::serialize() const
{
    Json::Value state = MissionInstance::serialize();
    std::string text;
    for (uint64_t level : levels) {
        if (!text.empty())
            text += ',';
        text += std::to_string(level);
    }
    state["levels"] = text;
    return state;
}

CompleteLevelInHatsMission::CompleteLevelInHatsMission(const MissionEntry& entry, const Json::Value& saved)
    : MissionInstance(entry, saved)
{
    const Json::Value& list = objectOrEmpty(saved)["hatsAndLevels"];
    if (!list.isNull() && !list.isArray())
        MissionState::logWrongType(entry.id, "hatsAndLevels");
    if (list.isArray()) {
        for (const Json::Value& element : list) {
            // isObject must be tested first, as the member lookups after it need an object. A
            // malformed element is logged and skipped, and the rest of the list is still read.
            if (!element.isObject() || !element["level"].isUInt64() || !element["hats"].isArray()) {
                MissionState::logWrongType(entry.id, "hatsAndLevels");
                continue;
            }
            const int64_t level = static_cast<int64_t>(element["level"].asUInt64());
            for (const Json::Value& hat : element["hats"]) {
                if (hat.isInt())
                    hatsByLevel.emplace(level, hat.asInt());
                else
                    MissionState::logWrongType(entry.id, "hats");
            }
        }
    }
    bestCount = value.useInt ? value.bits.i : 0;
}

bool CompleteLevelInHatsMission::hasHat(int64_t level, int32_t hat) const
{
    const auto range = hatsByLevel.equal_range(level);
    return std::any_of(range.first, range.second, [hat](const auto& pair) { return pair.second == hat; });
}

void CompleteLevelInHatsMission::onEvent(int32_t code, const Missions::EventArg& arg)
{
    if (!acceptEvent(code, arg))
        return;
    const int32_t hat = arg.getAmount();
    const int64_t level = arg.id;
    if (hasHat(level, hat)) {
        // keeps a time-out reset that acceptEvent let through
        save();
        return;
    }
    if (firstAcceptStamp == 0)
        firstAcceptStamp = Missions::now();
    // Counted before the insertion, hence the 1 for the new hat: a level with hats 2 and 5 that is
    // now won in hat 7 gives 3. Repeats were turned away above, so each entry is a different hat.
    const int32_t n = 1 + static_cast<int32_t>(hatsByLevel.count(level));
    bestCount = std::max(bestCount, n);
    hatsByLevel.emplace(level, hat);
    setValueCount(bestCount);
    markCountedId(arg);
    save();
}

Json::Value CompleteLevelInHatsMission::serialize() const
{
    Json::Value state = MissionInstance::serialize();
    std::map<int64_t, std::vector<int32_t>> byLevel;
    for (const auto& [level, hat] : hatsByLevel)
        byLevel[level].push_back(hat);
    Json::Value list(Json::arrayValue);
    for (const auto& [level, hats] : byLevel) {
        Json::Value element(Json::objectValue);
        // Written as unsigned because the constructor accepts only isUInt64; a level with its top
        // bit set would fail that test if written as a negative number. The constructor casts it
        // back.
        element["level"] = Json::UInt64(static_cast<uint64_t>(level));
        Json::Value hatList(Json::arrayValue);
        for (int32_t hat : hats)
            hatList.append(hat);
        element["hats"] = hatList;
        list.append(element);
    }
    state["hatsAndLevels"] = list;
    return state;
}
