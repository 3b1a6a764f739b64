#pragma once

#include "nxkit/core/PropertyValue.h"

#include <memory>
#include <mutex>
#include <string>

namespace NX3 {

/// The user defaults of this platform: one dictionary of typed values kept in
/// memory and written whole to a file by `synchronize`. `Preferences` keeps its
/// keys here directly and the key-value storage keeps its dictionary under the
/// bundle identifier, so clearing the store clears both. Any thread may use it.
class PropertyStore {
public:
    /// Loads the file. A missing file is a first launch; an unreadable or damaged
    /// one is moved aside (never deleted), logged, and the store starts empty.
    explicit PropertyStore(std::string path);

    /// The process-wide store at `defaultPath`, created on first use.
    static std::shared_ptr<PropertyStore> standard();
    /// Replaces the process-wide store; objects made afterwards use the new one,
    /// so a fresh store on the same file stands for a relaunch.
    static void setStandard(std::shared_ptr<PropertyStore> store);
    /// "userdefaults.nxps" in the application-data folder.
    static std::string defaultPath();

    bool has(const std::string& key) const;
    /// A copy of the value under key; null when there is none.
    PropertyValue get(const std::string& key) const;
    /// Storing null removes the key.
    void set(const std::string& key, PropertyValue value);
    void remove(const std::string& key);
    void removeAll();

    /// Writes the values to a temporary file (owner read/write only), flushes it
    /// to disk and renames it over the old file, so a crash leaves either the old
    /// or the new file whole. Nothing is written when nothing changed since the
    /// last write. False, logged, when the file could not be written.
    bool synchronize();

    const std::string& path() const { return m_path; }

private:
    void load();
    void moveAside(const char* reason);

    mutable std::mutex m_mutex;
    std::string m_path;
    PropertyValue::Dictionary m_values;
    bool m_dirty = false;
};

} // namespace NX3
