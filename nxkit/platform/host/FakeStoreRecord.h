#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// What the fake store keeps across runs, as a real store keeps it on its side: the transactions bought and not
/// yet finished, the payments held for approval, every purchase made, and the next transaction id, so that ids
/// are never given twice. On disk: {"next": N, "unfinished": [{"transaction": N, "product": "<id>"}],
/// "deferred": [the same], "bought": ["<id>", ...]}; a file without "deferred" holds none.
struct FakeStoreRecord {
    struct Unfinished {
        int64_t transaction = 0;
        std::string productId;
    };
    std::vector<Unfinished> unfinished;
    /// Held for someone's approval: neither bought nor declined yet.
    std::vector<Unfinished> deferred;
    /// One entry per purchase, consumables included.
    std::vector<std::string> bought;
    int64_t nextTransaction = 1;
};

/// The file a catalogue's "queue" name stands for: that name in the data folder. Empty (logged) when the name is
/// not a plain file name.
std::string fakeStoreRecordPath(const std::string& name);

/// The record in the file; an empty one, with a log line, when the file is missing or damaged.
FakeStoreRecord readFakeStoreRecord(const std::string& path);

/// Replaces the file as a whole, so a run killed at any point leaves the old record or the new one; false
/// (logged) when it cannot be written.
bool writeFakeStoreRecord(const std::string& path, const FakeStoreRecord& record);
