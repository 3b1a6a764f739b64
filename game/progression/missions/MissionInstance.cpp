/*
 * Keeps one mission's progress, completion, claim and activity window, and moves them to and from
 * a JSON text in the preferences. `loadState` gives the saved object and the constructor reads it
 * member by member, a missing or mistyped member taking its default. An event passes
 * `acceptEvent`, which drops timed-out progress first, then changes the value and is saved;
 * `claimReward` pays a completed mission once. The window is separate from the timeout and runs
 * from `timestampStart` for `entry.duration` seconds. `setStart`, `setValueCount` and
 * `resetForNewPeriod` only change memory, so saving is left to their caller.
 */
#include "game/progression/missions/MissionInstance.h"

#include "game/progression/missions/MissionClock.h"
#include "game/progression/missions/MissionConfig.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

const char kMissionInstanceTag[] = "Missions";
constexpr int32_t kMissionReason = 9;
constexpr int64_t kDay = 86400;
constexpr int64_t kNoon = 43200;

// A set iterates in ascending order, so 3 and 1 become "1,3"; no ids give an empty text, which
// `readIdList` reads back as none.
std::string joinIds(const std::set<int64_t>& ids)
{
    std::string text;
    for (int64_t id : ids) {
        if (!text.empty())
            text += ',';
        text += std::to_string(id);
    }
    return text;
}

// Reads the leading number and ignores what follows: "12x" gives 12, while "x" or a number beyond
// 64 bits gives 0.
int64_t parseDecimal(const std::string& piece)
{
    // strtoll sets errno only on failure, so an old ERANGE would spoil a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(piece.c_str(), &end, 10);
    if (end == piece.c_str() || errno == ERANGE)
        return 0;
    return value;
}

} // namespace

namespace MissionState {

void logWrongType(int32_t id, const char* key)
{
    NX3::log(NX3::LogLevel::Warning, kMissionInstanceTag, "Mission %1: \"%2\" has the wrong type; its default is used", id, key);
}

int64_t readInt64(const Json::Value& state, const char* key, int32_t id)
{
    const Json::Value& member = state[key];
    if (member.isNull())
        return 0;
    if (member.isInt64())
        return member.asInt64();
    logWrongType(id, key);
    return 0;
}

bool readFlag(const Json::Value& state, const char* key, int32_t id)
{
    const Json::Value& member = state[key];
    if (member.isNull())
        return false;
    if (member.isBool())
        return member.asBool();
    if (member.isInt64())
        return member.asInt64() != 0;
    logWrongType(id, key);
    return false;
}

std::vector<int64_t> readIdList(const Json::Value& state, const char* key, int32_t id)
{
    std::vector<int64_t> ids;
    const Json::Value& member = state[key];
    if (member.isNull())
        return ids;
    if (!member.isString()) {
        logWrongType(id, key);
        return ids;
    }
    const std::string text = member.asString();
    if (text.empty())
        return ids;
    std::istringstream pieces(text);
    std::string piece;
    while (std::getline(pieces, piece, ','))
        ids.push_back(parseDecimal(piece));
    // "1," still names two pieces
    if (text.back() == ',')
        ids.push_back(0);
    return ids;
}

MissionValue readValue(const Json::Value& state, int32_t id)
{
    MissionValue value;
    const Json::Value& member = state["value"];
    if (member.isNull())
        return value;
    if (!member.isObject()) {
        logWrongType(id, "value");
        return value;
    }
    const Json::Value& useInt = member["useInt"];
    const Json::Value& number = member["value"];
    // Without the flag the number is read as a float, whereas a missing value object above gives
    // integer 0.
    const bool intFlag = useInt.isNull() ? false : useInt.isInt64() ? useInt.asInt64() != 0 : useInt.isBool() && useInt.asBool();
    if (!useInt.isNull() && !useInt.isInt64() && !useInt.isBool())
        logWrongType(id, "useInt");
    if (intFlag) {
        value.useInt = true;
        if (number.isInt())
            value.bits.i = number.asInt();
        else if (!number.isNull())
            logWrongType(id, "value");
        return value;
    }
    value.useInt = false;
    value.bits.f = 0.0f;
    if (number.isNumeric())
        value.bits.f = number.asFloat();
    else if (!number.isNull())
        logWrongType(id, "value");
    return value;
}

} // namespace MissionState

MissionInstance::MissionInstance(const MissionEntry& entry, const Json::Value& saved)
    : entry(entry)
{
    static const Json::Value kEmpty;
    if (!saved.isNull() && !saved.isObject())
        NX3::log(NX3::LogLevel::Warning, kMissionInstanceTag, "Mission %1: the saved state is not an object; it starts afresh", entry.id);
    // Looking up a member in a constant null value gives null again, so an empty state sends each
    // reader to its default.
    const Json::Value& state = saved.isObject() ? saved : kEmpty;
    for (int64_t id : MissionState::readIdList(state, "ids", entry.id))
        countedIds.insert(id);
    firstAcceptStamp = MissionState::readInt64(state, "firstAcceptStamp", entry.id);
    // Taken as saved, not worked out from the value, so a new count in the configuration does not
    // undo a completion.
    completed = MissionState::readFlag(state, "completed", entry.id);
    value = MissionState::readValue(state, entry.id);
    timestampStart = MissionState::readInt64(state, "timestampStart", entry.id);
    rewarded = MissionState::readFlag(state, "rewarded", entry.id);
}

std::string MissionInstance::stateKey(int32_t id)
{
    return "MISSION_" + std::to_string(id);
}

Json::Value MissionInstance::loadState(int32_t id)
{
    Json::Value state;
    if (!Preferences::instance)
        return state;
    ZString* text = Preferences::instance->getStringForKey(ZString::createWithStdString(stateKey(id)), nullptr);
    const std::string json = text ? text->getUtf8String() : std::string();
    if (json.empty())
        return state;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // a broken text keeps what was read before the error; the library throws on deep nesting
    try {
        if (!reader->parse(json.data(), json.data() + json.size(), &state, &errors))
            NX3::log(NX3::LogLevel::Warning, kMissionInstanceTag, "Mission %1: saved state is not valid JSON: %2", id, errors);
    } catch (const Json::Exception& error) {
        NX3::log(NX3::LogLevel::Warning, kMissionInstanceTag, "Mission %1: saved state is refused: %2", id, error.what());
        return Json::Value();
    }
    return state;
}

// Progress lives through the last second of the timeout: with 60 seconds and a first event at 1000
// it stays at 1060 and goes at 1061. A stamp of 0 makes the elapsed time the whole Unix time, so a
// mission without a counted event normally resets and returns true as well. Saving is left to the
// caller.
bool MissionInstance::resetIfTimedOut()
{
    if (completed || entry.timeout == 0)
        return false;
    // a damaged stamp far in the past or future must not overflow: it counts as timed out
    int64_t elapsed = 0;
    if (!__builtin_sub_overflow(Missions::now(), firstAcceptStamp, &elapsed) && elapsed <= entry.timeout)
        return false;
    value = MissionValue();
    countedIds.clear();
    firstAcceptStamp = 0;
    return true;
}

float MissionInstance::getProgress()
{
    resetIfTimedOut();
    // Comes before the division, so a count of 0 with a value of 0 gives 1 instead of 0 / 0; 3 of
    // 4 falls through and gives 0.75.
    if (value.reaches(entry.count))
        return 1.0f;
    const float current = value.useInt ? static_cast<float>(value.bits.i) : value.bits.f;
    return current / static_cast<float>(entry.count);
}

Json::Value MissionInstance::serialize() const
{
    Json::Value state(Json::objectValue);
    state["ids"] = joinIds(countedIds);
    state["firstAcceptStamp"] = Json::Int64(firstAcceptStamp);
    state["completed"] = completed ? 1 : 0;
    Json::Value number(Json::objectValue);
    number["useInt"] = value.useInt ? 1 : 0;
    if (value.useInt)
        number["value"] = value.bits.i;
    else
        number["value"] = static_cast<double>(value.bits.f);
    state["value"] = number;
    state["timestampStart"] = Json::Int64(timestampStart);
    state["rewarded"] = rewarded ? 1 : 0;
    return state;
}

void MissionInstance::save() const
{
    if (!Preferences::instance)
        return;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    const std::string text = Json::writeString(builder, serialize());
    Preferences::instance->setStringForKey(ZString::createWithStdString(text), ZString::createWithStdString(stateKey(entry.id)),
                                           false);
}

bool MissionInstance::isCounted(const Missions::EventArg& arg) const
{
    return entry.unique && countedIds.count(arg.id) > 0;
}

bool MissionInstance::acceptEvent(int32_t code, const Missions::EventArg& arg)
{
    if (completed)
        return false;
    // Has to come before the id check: a timeout clears the counted ids, so an id counted earlier
    // may count again.
    const bool changed = resetIfTimedOut();
    if (entry.eventCodes.count(code) == 0 || isCounted(arg)) {
        // A refused event ends here, so the dropped progress must be saved now; for an accepted
        // one `onEvent` saves.
        if (changed)
            save();
        return false;
    }
    return true;
}

void MissionInstance::markCountedId(const Missions::EventArg& arg)
{
    if (entry.unique)
        countedIds.insert(arg.id);
}

// Replaces progress instead of adding to it, and can take a completion back: 5 of 5 set to 4 is no
// longer completed.
void MissionInstance::setValueCount(int32_t count)
{
    value = MissionValue::integer(count);
    completed = value.reaches(entry.count);
}

void MissionInstance::onEvent(int32_t code, const Missions::EventArg& arg)
{
    if (!acceptEvent(code, arg))
        return;
    // Starts the timeout at the first counted event; a stamp of 0 means none yet, which is also
    // what a reset leaves.
    if (firstAcceptStamp == 0)
        firstAcceptStamp = Missions::now();
    arg.apply(value);
    completed = value.reaches(entry.count);
    markCountedId(arg);
    save();
}

Rewards::Result MissionInstance::claimReward(const std::optional<Rewards::Result>& given)
{
    // a second claim, or one before the goal, would pay twice or for nothing
    if (!completed || rewarded) {
        NX3::log(NX3::LogLevel::Warning, kMissionInstanceTag, "Mission %1: no reward to claim (completed %2, rewarded %3)", entry.id,
                 completed ? 1 : 0, rewarded ? 1 : 0);
        return Rewards::Result();
    }
    const Rewards::Result result =
        given ? *given : pickRandomChestItem(MissionConfig::instance().getRewardList(entry.rewardSize));
    grantChestItem(result, kMissionReason);
    NX3::log(NX3::LogLevel::Info, kMissionInstanceTag, "Mission %1 rewarded: %2 %3", entry.id, result.count, rewardTypeName(result.type));
    // Set before `save`, so the saved state already refuses a second claim.
    rewarded = true;
    save();
    // the grant and the claim are written through together: a crash cannot pay twice or take the reward back
    if (Preferences::instance)
        Preferences::instance->savePreferences();
    return result;
}

int64_t MissionInstance::windowEnd() const
{
    // a damaged start near the end of the range saturates instead of wrapping
    int64_t end = 0;
    // The sum can overflow only when both numbers have the same sign, so the duration's sign tells
    // which end of the range to use.
    if (__builtin_add_overflow(timestampStart, static_cast<int64_t>(entry.duration), &end))
        return entry.duration < 0 ? INT64_MIN : INT64_MAX;
    return end;
}

// Start included, end excluded: a start of 1000 with 86400 seconds holds from 1000 to 87399. A
// start of 0 means no window.
bool MissionInstance::insideWindow(int64_t now) const
{
    return timestampStart != 0 && timestampStart <= now && now < windowEnd();
}

bool MissionInstance::isActive() const
{
    return insideWindow(Missions::now()) && !completed;
}

bool MissionInstance::isCompletedInWindow() const
{
    return insideWindow(Missions::now()) && completed;
}

bool MissionInstance::isExpired() const
{
    return timestampStart != 0 && windowEnd() < Missions::now() && !completed;
}

int64_t MissionInstance::getRemainingTime() const
{
    int64_t remaining = 0;
    if (__builtin_sub_overflow(windowEnd(), Missions::now(), &remaining))
        return windowEnd() < 0 ? INT64_MIN : INT64_MAX;
    return remaining;
}

// Recomputes the duration as the distance to the period's end: a start of 1000000 with queue index
// 0 ends at 1080000 and gets 80000 seconds; index −1 ends at 993600, before the start, so the
// window is empty. The duration is not in the saved state, so a mission built again has its
// entry's until this runs.
void MissionInstance::setStart(int64_t start)
{
    timestampStart = start;
    int64_t duration = 0;
    if (__builtin_sub_overflow(periodEnd(start, entry.queueIndex), start, &duration))
        duration = 0;
    entry.duration = static_cast<int32_t>(std::clamp<int64_t>(duration, INT32_MIN, INT32_MAX));
}

void MissionInstance::resetForNewPeriod()
{
    value = MissionValue();
    countedIds.clear();
    firstAcceptStamp = 0;
    completed = false;
    rewarded = false;
    timestampStart = 0;
}

// Periods change at 12:00 UTC. The start is shifted back half a day, cut to whole days, then moved
// on by `days` plus one: 1000000 falls in day 11, so with 0 extra days the result is 12 × 86400 +
// 43200 = 1080000. A start exactly at noon gets a full day, and a t of −1 gives the current time.
int64_t MissionInstance::periodEnd(int64_t t, int32_t days)
{
    if (t == -1)
        return Missions::now();
    // a damaged start far out of range keeps its own value rather than wrap
    if (t < INT64_MIN / 2 || t > INT64_MAX / 2)
        return t;
    return ((t - kNoon) / kDay + days) * kDay + kDay + kNoon;
}
