/*
 * Turns a `FakeStoreRecord` into JSON text and back, and works out which file holds it. Reading is
 * all or nothing: the text is parsed, each part is checked, and one bad part rejects the whole
 * record, so the caller gets a default one. Writing builds the same layout from the record and
 * replaces the file in one call. The functions share no state, so the path and the record pass
 * through the caller.
 */
#include "nxkit/platform/host/FakeStoreRecord.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/JsonValue.h"
#include "nxkit/core/Log.h"
#include "nxkit/platform/host/AtomicFileWrite.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

const char kFakeStoreRecordTag[] = "FakeStore";
constexpr size_t kMaxRecordName = 128;
/// Far below the file's 32-bit numbers, so the next id after any stored one is written as it is.
constexpr int32_t kMaxTransaction = 1'000'000'000;

// Accepts whole numbers from 1 to 1000000000; 0, a negative number or a string gives nothing,
// which makes the whole record invalid.
std::optional<int64_t> recordedId(const JsonValue& value)
{
    if (value.kind != JsonValue::KindInt || value.intValue < 1 || value.intValue > kMaxTransaction)
        return std::nullopt;
    return value.intValue;
}

bool isPlainName(const std::string& name)
{
    // The range leaves out spaces, control characters and bytes beyond ASCII, whether char is
    // signed or not. An empty name passes this test, so it is checked separately below.
    const bool printable = std::all_of(name.begin(), name.end(), [](char c) { return c > 0x20 && c < 0x7F; });
    return !name.empty() && name.size() <= kMaxRecordName && printable && name.find('/') == std::string::npos
        && name != "." && name != "..";
}

/// The transactions of a list into entries; false when one is not what the store writes.
bool readTransactions(JsonValue& list, std::vector<FakeStoreRecord::Unfinished>& entries, int64_t& nextTransaction)
{
    for (JsonValue& entry : list.arrayValue) {
        const std::optional<int64_t> id = recordedId(entry["transaction"]);
        const JsonValue& product = entry["product"];
        if (!id || product.kind != JsonValue::KindString || product.stringValue.empty())
            return false;
        // Entries before a bad one stay in the list when this returns false, so the caller has to
        // drop its record.
        entries.push_back({*id, product.stringValue});
        // Keeps the next id above each stored one even if "next" lags behind: with next 5, a
        // stored 7 raises it to 8, while a stored 3 leaves it at 5.
        nextTransaction = std::max(nextTransaction, *id + 1);
    }
    return true;
}

JsonValue::Array transactionsOf(const std::vector<FakeStoreRecord::Unfinished>& entries)
{
    JsonValue::Array list;
    for (const FakeStoreRecord::Unfinished& entry : entries) {
        JsonValue transaction;
        // The number is written as 32 bits, so an id must fit in int32_t.
        transaction["transaction"] = JsonValue(static_cast<int32_t>(entry.transaction));
        transaction["product"] = JsonValue::fromString(entry.productId);
        list.push_back(transaction);
    }
    return list;
}

/// The record the parsed file holds; nothing when any part of it is not what the store writes.
std::optional<FakeStoreRecord> recordOf(JsonValue& root)
{
    // An absent "deferred" is accepted, but one that is present and not a list rejects the record.
    const bool hasDeferred = root.kind == JsonValue::KindObject && root.objectValue.count("deferred") != 0;
    if (root.kind != JsonValue::KindObject || root["unfinished"].kind != JsonValue::KindArray
        || root["bought"].kind != JsonValue::KindArray || (hasDeferred && root["deferred"].kind != JsonValue::KindArray))
        return std::nullopt;
    FakeStoreRecord record;
    const std::optional<int64_t> next = recordedId(root["next"]);
    if (!next)
        return std::nullopt;
    record.nextTransaction = *next;
    // Both lists raise the same counter: next 3 with unfinished 7 and deferred 9 ends at 10.
    if (!readTransactions(root["unfinished"], record.unfinished, record.nextTransaction)
        || (hasDeferred && !readTransactions(root["deferred"], record.deferred, record.nextTransaction)))
        return std::nullopt;
    for (const JsonValue& product : root["bought"].arrayValue) {
        if (product.kind != JsonValue::KindString || product.stringValue.empty())
            return std::nullopt;
        // Repeated products are kept, one entry per purchase.
        record.bought.push_back(product.stringValue);
    }
    return record;
}

} // namespace

std::string fakeStoreRecordPath(const std::string& name)
{
    if (!isPlainName(name)) {
        NX3::log(NX3::LogLevel::Warning, kFakeStoreRecordTag,
                 "The queue \"%1\" is not a plain file name; the fake store keeps nothing across runs", name);
        return {};
    }
    return NX3::applicationDataFolder() + "/" + name;
}

FakeStoreRecord readFakeStoreRecord(const std::string& path)
{
    std::string text;
    if (!NX3::Host::readWholeFile(path, text)) {
        NX3::log(NX3::LogLevel::Info, kFakeStoreRecordTag, "No queue at %1 yet: no unfinished transactions", path);
        return {};
    }
    JsonValue root = JsonValue::parse(text);
    // Text that does not parse to an object is rejected here too, so it needs no check of its own.
    std::optional<FakeStoreRecord> record = recordOf(root);
    if (!record) {
        NX3::log(NX3::LogLevel::Warning, kFakeStoreRecordTag,
                 "The queue at %1 is damaged; it starts empty: no unfinished transactions", path);
        return {};
    }
    return *record;
}

bool writeFakeStoreRecord(const std::string& path, const FakeStoreRecord& record)
{
    JsonValue::Array bought;
    for (const std::string& product : record.bought)
        bought.push_back(JsonValue::fromString(product));
    JsonValue root;
    root["next"] = JsonValue(static_cast<int32_t>(record.nextTransaction));
    root["unfinished"] = JsonValue(transactionsOf(record.unfinished));
    // Written even when empty, unlike in files that lack the key, which still read back.
    root["deferred"] = JsonValue(transactionsOf(record.deferred));
    root["bought"] = JsonValue(bought);
    if (NX3::Host::writeFileAtomically(path, root.toString()))
        return true;
    NX3::log(NX3::LogLevel::Error, kFakeStoreRecordTag, "Cannot write the queue at %1", path);
    return false;
}
