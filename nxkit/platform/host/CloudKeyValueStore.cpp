/*
 * Keeps a dictionary of dictionaries in memory, in step with one file that others may replace.
 * Reads, synchronize and the change check all begin with refresh, which compares the file's stat
 * identity with the last one seen and reloads only on a difference. Local edits go to m_values and
 * are listed in m_pendingKeys; they are laid over each reload until a write succeeds. The last
 * seen identity can also be stored in a second file, so a change made between runs is noticed at
 * construction.
 */
#include "nxkit/platform/host/CloudKeyValueStore.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/FileSystemHelpers.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/PropertyCodec.h"
#include "nxkit/platform/host/AtomicFileWrite.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace NX3::Host {

namespace {

constexpr char kLogTag[] = "Cloud";
// far above what the game stores (a few thousand keys), far below what would hold a frame
constexpr off_t kMaxFileSize = 8 * 1024 * 1024;
constexpr size_t kMaxValues = 65536;

// Empty when the file is read and decoded; else why not.
std::string readCloudFile(const std::string& path, PropertyValue::Dictionary& values)
{
    struct stat info {};
    // The size is checked first, so an oversized file is refused without loading it. If stat
    // fails, the read below gives the reason.
    if (::stat(path.c_str(), &info) == 0 && info.st_size > kMaxFileSize)
        return "larger than " + std::to_string(kMaxFileSize) + " bytes";
    std::string bytes;
    if (!readWholeFile(path, bytes))
        return FileSystemHelpers::errorText(errno);
    PropertyCodec::Limits limits;
    limits.maxValues = kMaxValues;
    std::string reason;
    return PropertyCodec::decode(bytes, values, reason, limits) ? std::string() : reason;
}

} // namespace

// Replacing a file by rename puts another inode under the path, so even a rewrite of the same size
// and time can be told apart. Two missing files are equal, since their other fields keep the
// defaults.
bool CloudKeyValueStore::FileIdentity::operator==(const FileIdentity& other) const
{
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size
        && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

CloudKeyValueStore::CloudKeyValueStore(std::string path, std::string deviceKey, std::string seenPath)
    : m_path(std::move(path))
    , m_deviceKey(std::move(deviceKey))
    , m_seenPath(std::move(seenPath))
{
    // Taken before the read: if the file is replaced in between, the next refresh sees a
    // difference and reads again. The other order could mark content as seen that was never read.
    m_seenFile = identityOf(m_path);
    m_values = readFile();
    if (m_seenPath.empty())
        return;
    std::string seen;
    const bool known = readWholeFile(m_seenPath, seen);
    // a file that differs from the one seen last time was written elsewhere meanwhile
    if (m_seenFile.exists && (!known || seen != describe(m_seenFile)) && !m_values.empty())
        m_externalChange = true;
    rememberSeenFile();
}

std::string CloudKeyValueStore::defaultSeenPath()
{
    return FileSystemHelpers::appendPath(applicationDataFolder(), "cloud-kvs-seen.txt");
}

std::string CloudKeyValueStore::describe(const FileIdentity& identity)
{
    if (!identity.exists)
        return "none";
    // Meant for equality alone: the nanoseconds are not padded, so 12 s and 5 ns read "12.5".
    return std::to_string(identity.device) + " " + std::to_string(identity.inode) + " " + std::to_string(identity.size)
        + " " + std::to_string(identity.modified.tv_sec) + "." + std::to_string(identity.modified.tv_nsec);
}

void CloudKeyValueStore::rememberSeenFile()
{
    if (!m_seenPath.empty() && !writeFileAtomically(m_seenPath, describe(m_seenFile)))
        log(LogLevel::Warning, kLogTag, "Cannot remember the cloud file seen last in %1", m_seenPath);
}

std::string CloudKeyValueStore::defaultPath()
{
    return FileSystemHelpers::appendPath(applicationDataFolder(), "cloud-kvs.nxps");
}

PropertyValue CloudKeyValueStore::dictionaryForKey(const std::string& key)
{
    // a read-modify-write of a shared key must start from the other devices' latest values
    refresh();
    const auto found = m_values.find(key);
    return found == m_values.end() ? PropertyValue() : found->second;
}

void CloudKeyValueStore::setDictionary(const std::string& key, PropertyValue dictionary)
{
    if (!dictionary.isNull() && !dictionary.dictionaryValue()) {
        log(LogLevel::Error, kLogTag, "Refused a %1 for cloud key %2: only dictionaries are stored",
            dictionary.typeName(), key);
        return;
    }
    if (dictionary.isNull())
        m_values.erase(key);
    else
        m_values[key] = std::move(dictionary);
    // Removals are recorded too; without this the next reload would bring the key back from the
    // file.
    m_pendingKeys.insert(key);
}

bool CloudKeyValueStore::synchronize()
{
    // Merges first, so the whole-file write below keeps what other devices stored under other
    // keys.
    refresh();
    if (m_pendingKeys.empty())
        return true;
    std::string bytes;
    if (!PropertyCodec::encode(m_values, bytes) || !writeFileAtomically(m_path, bytes)) {
        log(LogLevel::Error, kLogTag, "Cannot write the cloud store %1; keeping the changes for the next try",
            m_path);
        return false;
    }
    m_pendingKeys.clear();
    // Without the new identity the next refresh would reload the file this device has just
    // written.
    m_seenFile = identityOf(m_path);
    rememberSeenFile();
    return true;
}

bool CloudKeyValueStore::checkForExternalChanges()
{
    refresh();
    const bool changed = m_externalChange;
    m_externalChange = false;
    return changed;
}

CloudKeyValueStore::FileIdentity CloudKeyValueStore::identityOf(const std::string& path)
{
    FileIdentity identity;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return identity;
    identity.exists = true;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.size = status.st_size;
    identity.modified = status.st_mtim;
    return identity;
}

void CloudKeyValueStore::refresh()
{
    const FileIdentity current = identityOf(m_path);
    if (current == m_seenFile)
        return;
    // Set before readFile, because moveAside may set it again to what is left at the path.
    m_seenFile = current;
    rememberSeenFile();
    // The pending keys go on top before the comparison, so unsaved edits alone raise no flag, nor
    // does a rewrite with equal content. If the file held a and b, b is removed here and another
    // device adds c, then values has a and c against a in memory: a change.
    PropertyValue::Dictionary values = withPendingChanges(readFile());
    if (values != m_values)
        m_externalChange = true;
    m_values = std::move(values);
}

PropertyValue::Dictionary CloudKeyValueStore::readFile()
{
    PropertyValue::Dictionary values;
    if (!FileSystemHelpers::fileExists(m_path))
        return values;
    if (FileSystemHelpers::isDirectory(m_path)) {
        log(LogLevel::Error, kLogTag, "The cloud store %1 is a folder; reading it as empty", m_path);
        return values;
    }
    const std::string refused = readCloudFile(m_path, values);
    if (!refused.empty()) {
        moveAside(refused);
        values.clear();
    }
    return values;
}

void CloudKeyValueStore::moveAside(const std::string& reason)
{
    // kept for inspection; the store goes on empty and the next write makes a sound file
    const std::string aside = m_path + ".damaged";
    // The rename replaces an earlier ".damaged" file, so just the latest one is kept.
    if (std::rename(m_path.c_str(), aside.c_str()) == 0) {
        log(LogLevel::Error, kLogTag, "The cloud store %1 is damaged (%2); moved it to %3 and starting empty", m_path,
            reason, aside);
    } else {
        log(LogLevel::Error, kLogTag, "The cloud store %1 is damaged (%2) and cannot be moved aside (%3); reading it as empty",
            m_path, reason, FileSystemHelpers::errorText(errno));
    }
    // After a successful move this normally records a missing file. If the move failed it records
    // the damaged one, so refresh does not decode and log it again until it changes.
    m_seenFile = identityOf(m_path);
}

PropertyValue::Dictionary CloudKeyValueStore::withPendingChanges(PropertyValue::Dictionary values) const
{
    for (const std::string& key : m_pendingKeys) {
        const auto mine = m_values.find(key);
        // A pending key absent from m_values stands for a removal.
        if (mine == m_values.end())
            values.erase(key);
        else
            values[key] = mine->second;
    }
    return values;
}

} // namespace NX3::Host
