/*
 * Holds the user defaults in memory and keeps them in one file with a previous generation beside
 * it. Construction first settles a temporary file left by an interrupted save, then loads the
 * newest file or, failing that, the previous one. Changes mark the store dirty, and synchronize
 * writes only then: a flushed temporary file first, then the newest renamed to previous, then the
 * temporary file renamed to newest. Damaged files are moved aside, while a file that could not be
 * read is left alone and blocks writing. One mutex guards the values and the write state.
 */
#include "nxkit/core/PropertyStore.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/PropertyCodec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace NX3 {

namespace {

// far above any real store; a larger file is not read into memory
const off_t kMaxFileSize = 64 * 1024 * 1024;

// Guards only the pointer below; the store it points to has a mutex of its own.
std::mutex g_standardMutex;
std::shared_ptr<PropertyStore> g_standard;

std::string errorText(int error)
{
    return std::strerror(error);
}

// Failed means that nothing is known about the content, so the file must be kept. NotAFile means
// that something is there which cannot serve as the store, and it may be moved aside.
enum class ReadResult { Ok, Missing, NotAFile, Failed };

// Ok only when the whole file was read; the reason says why not.
ReadResult readWholeFile(const std::string& path, const PropertyStore::ReadCalls& calls, std::string& bytes,
                         std::string& reason)
{
    const int fd = calls.open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Copied at once, since building the error text may change errno before it is compared.
        const int error = errno;
        reason = errorText(error);
        return error == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    struct stat info {};
    ReadResult result = ReadResult::Ok;
    // Asked of the open descriptor rather than the path, so the answer is about the same file that
    // is read below.
    if (::fstat(fd, &info) != 0) {
        reason = errorText(errno);
        result = ReadResult::Failed;
    } else if (!S_ISREG(info.st_mode)) {
        reason = "not a regular file";
        result = ReadResult::NotAFile;
    } else if (info.st_size > kMaxFileSize) {
        reason = errorText(EFBIG);
        // Too large counts as a failed read, not as damage, so the file stays where it is.
        result = ReadResult::Failed;
    }
    char buffer[16384];
    // A read may return less than asked, so the loop goes on until 0 marks the end. An interrupted
    // call matches no branch and is simply tried again.
    while (result == ReadResult::Ok) {
        const ssize_t n = calls.read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            reason = errorText(errno);
            result = ReadResult::Failed;
        }
    }
    // the end came before the size the file has: what was read is not the file
    if (result == ReadResult::Ok && static_cast<off_t>(bytes.size()) < info.st_size) {
        // Reported as a failed read: if 4096 of 5000 bytes arrived, decoding would call a file
        // damaged that may be whole on disk, and it would be moved aside.
        reason = "short read";
        result = ReadResult::Failed;
    }
    ::close(fd);
    return result;
}

// One write may take only part of the bytes. If 4096 of 10000 are taken, the next call starts at
// offset 4096. A result of 0 counts as failure, as retrying it could loop forever.
bool writeAll(const PropertyStore::WriteCalls& calls, int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = calls.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// the rename is already done; a folder that cannot be flushed only weakens durability
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool writeTemporary(const PropertyStore::WriteCalls& calls, const std::string& temporary, const std::string& bytes)
{
    const int fd = calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // a leftover temporary file keeps its old mode through O_CREAT
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(calls, fd, bytes) && ::fsync(fd) == 0;
    // Taken before close, which may change errno; failReplacement reads it later to name the
    // reason.
    const int error = errno;
    // close stands first in the condition so that the descriptor is closed even when an earlier
    // step failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok)
        errno = error;
    return ok;
}

// the system's reason, after the temporary file is gone
std::string failReplacement(const std::string& temporary)
{
    // Saved before unlink, which may set errno itself.
    const int error = errno;
    ::unlink(temporary.c_str());
    return errorText(error);
}

// the new values in the temporary file beside path, flushed; empty, else the reason
std::string writeReplacement(const PropertyStore::WriteCalls& calls, const std::string& path, const std::string& bytes)
{
    std::error_code ignored;
    // An error here needs no handling of its own: without the folder, opening the temporary file
    // fails and supplies the reason.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // Beside the target, so the later rename stays within one folder and replaces the file in a
    // single step.
    const std::string temporary = path + ".tmp";
    return writeTemporary(calls, temporary, bytes) ? std::string() : failReplacement(temporary);
}

// the temporary file becomes the newest; empty, else the reason
std::string installReplacement(const std::string& path)
{
    const std::string temporary = path + ".tmp";
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return failReplacement(temporary);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path, so the current folder is flushed instead.
    syncFolder(folder.empty() ? std::string(".") : folder);
    return {};
}

// Ok when the file was read whole and decodes; NotAFile when it is there but damaged
ReadResult decodesWhole(const std::string& path, const PropertyStore::ReadCalls& calls)
{
    // Decodes only to learn whether the file is good; the values are thrown away and load reads
    // them again.
    std::string bytes;
    std::string reason;
    const ReadResult read = readWholeFile(path, calls, bytes, reason);
    PropertyValue::Dictionary values;
    if (read != ReadResult::Ok)
        return read;
    return PropertyCodec::decode(bytes, values) ? ReadResult::Ok : ReadResult::NotAFile;
}

bool pathExists(const std::string& path)
{
    struct stat info {};
    // lstat does not follow links, so a link to nowhere still counts as a taken name. Errors other
    // than ENOENT count as taken too, because the name might be in use.
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

void moveAside(const std::string& path, const char* reason)
{
    // numbered, so an earlier damaged file is never replaced
    errno = EEXIST;
    // With .damaged-1 present the file becomes .damaged-2. The errno set above gives the final
    // message a reason if all 1000 names are taken and no rename is tried.
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = path + ".damaged-" + std::to_string(n);
        if (pathExists(aside))
            continue;
        if (::rename(path.c_str(), aside.c_str()) != 0)
            break;
        log(LogLevel::Error, LogTags::IO, "Cannot read %1 (%2); moved it to %3", path, reason, aside);
        return;
    }
    log(LogLevel::Error, LogTags::IO, "Cannot read %1 (%2) nor move it aside (%3)", path, reason, errorText(errno));
}

} // namespace

PropertyStore::ReadCalls PropertyStore::ReadCalls::system()
{
    ReadCalls calls;
    // The system's open takes a variable argument list, so the lambda gives it a fixed one.
    calls.open = [](const char* path, int flags) { return ::open(path, flags); };
    calls.read = ::read;
    return calls;
}

PropertyStore::WriteCalls PropertyStore::WriteCalls::system()
{
    WriteCalls calls;
    calls.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    calls.write = ::write;
    return calls;
}

PropertyStore::PropertyStore(std::string path) : PropertyStore(std::move(path), ReadCalls::system()) {}

PropertyStore::PropertyStore(std::string path, const ReadCalls& calls) : m_path(std::move(path))
{
    // Must come before load, because the temporary file may become the newest file that load
    // reads. No lock is needed, as no other thread can know the object yet.
    adoptCompleteTemporary(calls);
    load(calls);
}

void PropertyStore::adoptCompleteTemporary(const ReadCalls& calls)
{
    // a save killed before or between its renames leaves its temporary file behind, whole once it was flushed
    const std::string temporary = m_path + ".tmp";
    // A temporary file that decodes whole holds later values than the newest file, since it was
    // written to replace it.
    if (decodesWhole(temporary, calls) == ReadResult::Ok) {
        const ReadResult newest = decodesWhole(m_path, calls);
        // an unreadable newest stays as it is, and so does the temporary file: load says why
        if (newest == ReadResult::Failed)
            return;
        // Decides what keepNewestAsPrevious does next. A good newest becomes the previous
        // generation; a missing or damaged one must leave the existing previous file in place.
        m_newestIsGood = newest == ReadResult::Ok;
        keepNewestAsPrevious();
        if (newest == ReadResult::NotAFile)
            moveAside(m_path, "damaged or truncated");
        const std::string failure = installReplacement(m_path);
        if (failure.empty())
            log(LogLevel::Warning, LogTags::IO, "Kept the complete temporary file %1 of an interrupted save as %2",
                temporary, m_path);
        else
            log(LogLevel::Error, LogTags::IO, "Cannot keep the temporary file %1 as %2: %3", temporary, m_path, failure);
        return;
    }
    // Reached when the temporary file is not whole. Usually there is none, and unlink then fails
    // without a message.
    if (::unlink(temporary.c_str()) == 0)
        log(LogLevel::Info, LogTags::IO, "Removed the stale temporary file %1", temporary);
}

std::shared_ptr<PropertyStore> PropertyStore::standard()
{
    // Held while the store is made and its file loaded, so two threads cannot each build a store
    // on the same path.
    std::lock_guard<std::mutex> lock(g_standardMutex);
    if (!g_standard)
        g_standard = std::make_shared<PropertyStore>(defaultPath());
    return g_standard;
}

void PropertyStore::setStandard(std::shared_ptr<PropertyStore> store)
{
    std::lock_guard<std::mutex> lock(g_standardMutex);
    // Affects later calls to standard only. Objects that already hold the old store, such as an
    // existing Preferences, keep it alive and go on using it.
    g_standard = std::move(store);
}

std::string PropertyStore::defaultPath()
{
    return applicationDataFolder() + "/userdefaults.nxps";
}

std::string PropertyStore::previousPath(const std::string& path)
{
    return path + ".prev";
}

bool PropertyStore::lostSavedValues() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lostSavedValues;
}

bool PropertyStore::has(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_values.count(key) != 0;
}

PropertyValue PropertyStore::get(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_values.find(key);
    // The copy is made under the lock, so the caller's value does not change with later calls. A
    // null answer always means the key is absent, since set does not store nulls.
    return it == m_values.end() ? PropertyValue() : it->second;
}

void PropertyStore::set(const std::string& key, PropertyValue value)
{
    // Handled before locking because remove takes the same mutex, which is not recursive.
    if (value.isNull()) {
        remove(key);
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // A new key gets a null slot here. The value is not null at this point, so it differs from the
    // slot and is stored and marked dirty.
    PropertyValue& slot = m_values[key];
    // Setting an equal value leaves the dirty flag alone, which spares a disk write when
    // Preferences hands over its whole cache again.
    if (slot == value)
        return;
    slot = std::move(value);
    m_dirty = true;
}

void PropertyStore::remove(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_values.erase(key) != 0)
        m_dirty = true;
}

void PropertyStore::removeAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Emptying a store that is already empty changes nothing and so needs no write.
    if (!m_values.empty())
        m_dirty = true;
    m_values.clear();
}

bool PropertyStore::synchronize()
{
    std::string failure;
    WriteFailedHandler tell;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (writeLocked(failure))
            return true;
        // The handler is copied under the lock so that it can be called after the lock ends, even
        // if another thread replaces it meanwhile.
        tell = m_writeFailed;
    }
    // outside the lock: the owner may save again from its handler
    if (tell && !failure.empty())
        tell(failure);
    return false;
}

void PropertyStore::setWriteFailedHandler(WriteFailedHandler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writeFailed = std::move(handler);
}

void PropertyStore::setWriteCalls(WriteCalls calls)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writeCalls = std::move(calls);
}

bool PropertyStore::writeLocked(std::string& failure)
{
    // With no changes the answer is true without touching the disk, even when writing is blocked.
    // The caller must hold the mutex.
    if (!m_dirty)
        return true;
    if (m_notWritingBecause) {
        // insert reports true only for a reason not yet in the set, so repeated saves log the same
        // failure once until a write succeeds and clears the set.
        if (m_loggedFailures.insert(m_notWritingBecause).second)
            log(LogLevel::Error, LogTags::IO, "Not writing %1: %2", m_path, m_notWritingBecause);
        failure = m_notWritingBecause;
        return false;
    }
    std::string bytes;
    failure = PropertyCodec::encode(m_values, bytes) ? writeReplacement(m_writeCalls, m_path, bytes)
                                                     : "the values are too large";
    if (failure.empty()) {
        // Runs only once the new values are flushed to the temporary file. If the process dies
        // between the two renames, the newest is missing but the temporary file is whole, and the
        // next start adopts it.
        keepNewestAsPrevious();
        failure = installReplacement(m_path);
    }
    if (!failure.empty()) {
        if (m_loggedFailures.insert(failure).second)
            log(LogLevel::Error, LogTags::IO, "Cannot write %1: %2", m_path, failure);
        // The dirty flag stays set, so the next synchronize tries again with the values of that
        // moment.
        return false;
    }
    m_newestIsGood = true;
    m_dirty = false;
    m_loggedFailures.clear();
    return true;
}

void PropertyStore::keepNewestAsPrevious()
{
    // a damaged file that could not be moved aside must not replace the good previous one
    if (!m_newestIsGood)
        return;
    // Cleared before the rename, so that if the install then fails, a retry does not move whatever
    // lies at the path over the good previous file. A successful write sets it again.
    m_newestIsGood = false;
    const std::string previous = previousPath(m_path);
    // A missing newest file is normal on a first save and is not worth a message.
    if (::rename(m_path.c_str(), previous.c_str()) != 0 && errno != ENOENT)
        log(LogLevel::Warning, LogTags::IO, "Cannot keep %1 as the previous generation %2: %3", m_path, previous,
            errorText(errno));
}

// Empties the values and blocks writing for the rest of this object's life. Values set afterwards
// live in memory only, and synchronize fails with this reason as soon as there is a change to
// write.
void PropertyStore::keepFileUntouched()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values.clear();
    m_dirty = false;
    m_notWritingBecause = "a newer build wrote it, and this one would lose what it holds";
}

void PropertyStore::load(const ReadCalls& calls)
{
    const Loaded newest = loadFile(m_path, calls);
    m_newestIsGood = newest == Loaded::Values;
    // A newest file that could not be read ends the search too: it may be whole, and the previous
    // generation would bring back older values.
    if (newest == Loaded::Values || newest == Loaded::Kept)
        return;
    // missing too: after a save killed between its two renames, or a damaged newest set aside by a run that
    // ended before its first save, the previous generation is the only good file
    const std::string previous = previousPath(m_path);
    // Values read from here do not mark the store dirty. The first save after a change writes a
    // new newest file and leaves this one in place, because the newest is not marked good.
    const Loaded older = loadFile(previous, calls);
    if (older == Loaded::Values) {
        log(LogLevel::Warning, LogTags::IO, "Read the previous generation %1, as %2 was %3", previous, m_path,
            newest == Loaded::Missing ? "missing" : "damaged");
        return;
    }
    // Both files missing is a first run, so nothing was lost. A damaged newest with no previous
    // file is a loss, as is a missing newest with a damaged previous one. A kept previous file may
    // still be whole, so it does not count.
    m_lostSavedValues = older != Loaded::Kept && (newest == Loaded::Damaged || older == Loaded::Damaged);
    if (m_lostSavedValues)
        log(LogLevel::Error, LogTags::IO, "No generation of %1 could be read; starting empty", m_path);
}

// Reads and decodes one generation into m_values, and also deals with a bad file: damage moves it
// aside, while a failed read leaves it and blocks writing.
PropertyStore::Loaded PropertyStore::loadFile(const std::string& path, const ReadCalls& calls)
{
    std::string bytes;
    std::string reason;
    switch (readWholeFile(path, calls, bytes, reason)) {
    case ReadResult::Missing:
        return Loaded::Missing;
    case ReadResult::NotAFile:
        moveAside(path, reason.c_str());
        return Loaded::Damaged;
    case ReadResult::Failed:
        // not damage: the file may be whole, so it is neither moved nor written over
        m_notWritingBecause = "it could not be read, and writing would replace its values";
        log(LogLevel::Error, LogTags::IO, "Cannot read %1 (%2); keeping it, using defaults and saving nothing until a relaunch",
            path, reason);
        return Loaded::Kept;
    case ReadResult::Ok:
        break;
    }
    // On failure decode leaves m_values empty, so load can try the next generation without
    // clearing anything. A file over the decoder's limits also takes this path, with the limit as
    // the logged reason.
    if (PropertyCodec::decode(bytes, m_values, reason))
        return Loaded::Values;
    moveAside(path, reason.c_str());
    return Loaded::Damaged;
}

} // namespace NX3
