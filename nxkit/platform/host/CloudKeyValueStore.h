#pragma once

#include "nxkit/core/PropertyValue.h"

#include <set>
#include <string>
#include <sys/types.h>
#include <time.h>

namespace NX3::Host {

/// The cloud key-value store of this platform: top-level keys holding
/// dictionaries, kept in one file that every "device" sharing it sees. Each
/// instance stands for one device, named by its device key. Writes go to
/// memory and reach the file at `synchronize`, which merges them key by key
/// over what the file holds, so keys written by other devices stay. Main
/// thread only.
class CloudKeyValueStore {
public:
    /// Reads the file now; a missing file is an empty store. With a seen path,
    /// the identity of the file this device last saw is kept there, so a
    /// change another device made while this one was not running is reported
    /// once after launch, as the platform's store does.
    CloudKeyValueStore(std::string path, std::string deviceKey, std::string seenPath = "");

    /// "cloud-kvs.nxps" in the application-data folder.
    static std::string defaultPath();
    /// "cloud-kvs-seen.txt" in the application-data folder.
    static std::string defaultSeenPath();

    const std::string& deviceKey() const { return m_deviceKey; }
    const std::string& path() const { return m_path; }

    /// The dictionary under key as the file last showed it with this device's
    /// unsaved changes on top; null when absent.
    PropertyValue dictionaryForKey(const std::string& key);
    /// A null value removes the key; anything but a dictionary or null is refused.
    void setDictionary(const std::string& key, PropertyValue dictionary);
    /// Writes this device's changes into the file (atomically, owner-only);
    /// false, logged, when the file cannot be written.
    bool synchronize();

    /// True once for each change another device made to the file since this
    /// device last looked; cheap when the file is untouched (one stat).
    bool checkForExternalChanges();

private:
    struct FileIdentity {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        bool operator==(const FileIdentity& other) const;
    };

    static FileIdentity identityOf(const std::string& path);
    static std::string describe(const FileIdentity& identity);
    void rememberSeenFile();
    /// Takes the file's values when the file changed; notes an external change
    /// when the values seen through this device differ afterwards.
    void refresh();
    /// The file's dictionary; a damaged file, or one larger than 8 MiB or of more
    /// than 65,536 values, is moved aside and reads as empty.
    PropertyValue::Dictionary readFile();
    void moveAside(const std::string& reason);
    PropertyValue::Dictionary withPendingChanges(PropertyValue::Dictionary values) const;

    std::string m_path;
    std::string m_deviceKey;
    std::string m_seenPath;
    /// What this device sees: the file at the last look plus pending changes.
    PropertyValue::Dictionary m_values;
    std::set<std::string> m_pendingKeys;
    FileIdentity m_seenFile;
    bool m_externalChange = false;
};

} // namespace NX3::Host
