#pragma once

#include "nxkit/core/ZObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

class ZString;

namespace NX3 {
class PropertyStore;
}

/// The first-generation typed preference store: values under string keys in the
/// user defaults (the standard `NX3::PropertyStore`), with a cache in front. Made
/// with `(new Preferences())->init()`; every operation is virtual and the
/// operations call one another virtually, so a subclass's replacement is used
/// inside them too. Any thread may use it: a recursive lock covers every
/// operation but `hasKey`.
class Preferences : public ZObject {
public:
    /// The current preferences object (not a counted reference): set by `init`, cleared by `dealloc`.
    static Preferences* instance;

    /// "PREFS_LOCALE": the chosen interface language. Created once, kept for the process.
    static ZString* localeKey();
    /// "PREFS_LAUNCHES_COUNT": the number of launches, counted by `init`.
    static ZString* launchesCountKey();

    /// Works on the standard `NX3::PropertyStore` of the moment it is made.
    Preferences();

    /// Sets `instance` and counts this launch (saving everything).
    Preferences* init() override;
    void dealloc() override;
    const char* className() const override { return "Preferences"; }

    /// Setters cache the value; with `save` they also call `savePreferences`.
    virtual void setIntForKey(int32_t value, ZString* key, bool save);
    virtual void setLongLongForKey(int64_t value, ZString* key, bool save);
    virtual void setFloatForKey(float value, ZString* key, bool save);
    virtual void setDoubleForKey(double value, ZString* key, bool save);
    virtual void setBooleanForKey(bool value, ZString* key, bool save);
    /// The value must not be null.
    virtual void setStringForKey(ZString* value, ZString* key, bool save);
    /// Drops the key from the cache and the user defaults at once; `save` synchronises.
    virtual void removeKey(ZString* key, bool save);
    /// Drops every key of the user defaults, other stores' included; `save` synchronises.
    virtual void clear(bool save);

    /// Getters answer from the cache; a miss reads the user defaults (or takes the
    /// default) and caches the result, so the next save writes it. An int read
    /// past the 32-bit range answers the nearest end of it.
    virtual int32_t getIntForKey(ZString* key, int32_t defaultValue);
    virtual int64_t getLongLongForKey(ZString* key, int64_t defaultValue);
    virtual float getFloatForKey(ZString* key, float defaultValue);
    virtual double getDoubleForKey(ZString* key, double defaultValue);
    virtual bool getBooleanForKey(ZString* key, bool defaultValue);
    /// Not owned by the caller: the cached string, or an autoreleased one the cache
    /// also holds. Null when the key is absent and the default is null.
    virtual ZString* getStringForKey(ZString* key, ZString* defaultValue);

    /// Writes every cached entry to the user defaults and synchronises them; true once
    /// they are on disk (what a grant that must survive waits for).
    virtual bool savePreferences();
    /// Synchronises the user defaults only; true once they are on disk.
    virtual bool synchronize();
    virtual int32_t getLaunchesCount();
    /// Whether the user defaults hold the key; a cached, unsaved key is absent.
    virtual bool hasKey(ZString* key);

protected:
    /// The user defaults this object works on.
    NX3::PropertyStore& store() const { return *m_store; }

private:
    enum Tag : int32_t { TagInt = 0, TagLongLong = 1, TagFloat = 2, TagDouble = 3, TagBoolean = 4, TagString = 5 };

    struct Entry {
        ZString* key = nullptr;
        int32_t tag = TagInt;
        // value{} sets only the first member: a new string entry releases s, so s comes first
        union {
            ZString* s;
            int32_t i;
            int64_t ll;
            float f;
            double d;
            bool b;
        } value{};
    };
    using Entries = std::multimap<int64_t, Entry>;

    Entries::iterator findEntry(ZString* key);
    /// The entry for key with that tag, made (with zero value) when missing; the
    /// entry of another type a key may hold is replaced.
    Entry& entryForSet(ZString* key, Tag tag);
    /// The cached entry when it has that tag; null on a miss or another type.
    const Entry* entryForGet(ZString* key, Tag tag, bool& otherType);
    void releaseEntry(Entry& entry);
    void releaseAllEntries();

    std::recursive_mutex m_lock;
    Entries m_entries;
    std::shared_ptr<NX3::PropertyStore> m_store;
};
