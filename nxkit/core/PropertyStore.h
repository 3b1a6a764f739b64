#pragma once

#include "nxkit/core/PropertyValue.h"

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace NX3 {

/// The user defaults of this platform: one dictionary of typed values kept in
/// memory and written whole to a file by `synchronize`. `Preferences` keeps its
/// keys here directly and the key-value storage keeps its dictionary under the
/// bundle identifier, so clearing the store clears both. Any thread may use it.
class PropertyStore {
public:
    /// The calls the store reads its file with. Tests replace them to cause errors
    /// that are hard to cause for real (descriptor exhaustion, I/O errors).
    struct ReadCalls {
        std::function<int(const char* path, int flags)> open;
        std::function<ssize_t(int fd, void* buffer, std::size_t size)> read;

        /// The system's open and read.
        static ReadCalls system();
    };

    /// The calls a save writes its temporary file with; tests replace them to cause a full
    /// disk or a read-only file system, which root and CI cannot cause for real.
    struct WriteCalls {
        std::function<int(const char* path, int flags, mode_t mode)> open;
        std::function<ssize_t(int fd, const void* buffer, std::size_t size)> write;

        /// The system's open and write.
        static WriteCalls system();
    };

    /// Loads the file. A temporary file a save left whole (killed before or between its
    /// renames) is the newest generation and takes the newest file's place; one that does
    /// not decode is removed. A missing file is a first launch. A file read whole that
    /// does not decode, or a path that is not a regular file, is damage: it is
    /// moved aside (never deleted), logged, and the previous generation is read
    /// instead (also when the newest is missing: a fresh start removes both);
    /// with none readable the store starts empty and `lostSavedValues` tells. Any other error (permission, too
    /// many open files, an I/O error, a short read) keeps the file untouched: it
    /// is logged, the store answers from defaults, and `synchronize` refuses to
    /// write over the file for the life of this store.
    explicit PropertyStore(std::string path);
    PropertyStore(std::string path, const ReadCalls& calls);

    /// The process-wide store at `defaultPath`, created on first use.
    static std::shared_ptr<PropertyStore> standard();
    /// Replaces the process-wide store; objects made afterwards use the new one,
    /// so a fresh store on the same file stands for a relaunch.
    static void setStandard(std::shared_ptr<PropertyStore> store);
    /// "userdefaults.nxps" in the application-data folder.
    static std::string defaultPath();
    /// Where the generation before the newest is kept: the path with ".prev".
    static std::string previousPath(const std::string& path);

    bool has(const std::string& key) const;
    /// A copy of the value under key; null when there is none.
    PropertyValue get(const std::string& key) const;
    /// Storing null removes the key.
    void set(const std::string& key, PropertyValue value);
    void remove(const std::string& key);
    void removeAll();

    /// Writes the values to a temporary file (owner read/write only), flushes it
    /// to disk, renames the newest file (when it was read or written whole) to
    /// the previous generation and the temporary file to the newest, so a kill
    /// at any point leaves at least one good file. Nothing is written when
    /// nothing changed since the last write. False when the file could not be
    /// written, was not read at load or is kept untouched; the values stay, so the
    /// next call tries again. Each reason is logged once until a write succeeds.
    bool synchronize();

    /// Told the reason (the system's error text) of every write that failed, and of a
    /// write refused for a file kept untouched (why it is kept). Runs on the thread that
    /// saves, outside the store's lock.
    using WriteFailedHandler = std::function<void(const std::string& reason)>;
    void setWriteFailedHandler(WriteFailedHandler handler);
    /// The calls later saves write with.
    void setWriteCalls(WriteCalls calls);

    const std::string& path() const { return m_path; }

    /// A saved file was there but damaged, and no previous generation could
    /// stand in: the store started empty although the player had saved values.
    bool lostSavedValues() const;

    /// For a file a newer build wrote: drops the values read, so the run plays from
    /// defaults, and refuses every later write, so the file stays as it is.
    void keepFileUntouched();

private:
    enum class Loaded { Missing, Values, Damaged, Kept };

    void adoptCompleteTemporary(const ReadCalls& calls);
    void load(const ReadCalls& calls);
    Loaded loadFile(const std::string& path, const ReadCalls& calls);
    void keepNewestAsPrevious();
    /// With the lock held: true when the file holds the values; else failure is
    /// the reason a write failed, or empty when it was refused.
    bool writeLocked(std::string& failure);

    mutable std::mutex m_mutex;
    std::string m_path;
    PropertyValue::Dictionary m_values;
    bool m_dirty = false;
    // why writing over the file would lose values; null while it may be written
    const char* m_notWritingBecause = nullptr;
    WriteFailedHandler m_writeFailed;
    WriteCalls m_writeCalls = WriteCalls::system();
    // the reasons logged since the last good write: saves retry often, for the same reason
    std::set<std::string> m_loggedFailures;
    // the newest file is one this store read or wrote whole, so a save keeps it as the previous generation
    bool m_newestIsGood = false;
    bool m_lostSavedValues = false;
};

} // namespace NX3
