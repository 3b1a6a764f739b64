/*
 * Keeps typed preference values in a cache in front of the property store. A getter looks in the
 * cache first; on a miss it reads the store and puts the result in the cache through the matching
 * setter. Setters change the cache alone, and savePreferences copies the whole cache to the store
 * and has it written to disk. Cache entries sit in a multimap under the key's hash and hold
 * counted references to their key and, for strings, their value. Public operations take the lock
 * themselves and nest freely, while the private entry helpers rely on the caller holding it. Call
 * init after construction, since it publishes the instance and counts the launch.
 */
#include "nxkit/core/Preferences.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <cstdint>

Preferences* Preferences::instance = nullptr;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// kept for the life of the process: the pool's count is taken over by this holder
ZString* permanentString(const char* text)
{
    ZString* string = ZString::createWithUtf8(text);
    string->retain();
    return string;
}

bool validKey(const ZString* key)
{
    if (key)
        return true;
    NX3::log(NX3::LogLevel::Error, NX3::LogTags::Preferences, "A preference was used with a null key.");
    return false;
}

void reportOtherType(const ZString* key)
{
    NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Preferences, "Key [%1] is used with two value types.",
             key->getUtf8String());
}

} // namespace

ZString* Preferences::localeKey()
{
    // A function's static is initialised once even when several threads arrive together, so all
    // callers share one key object.
    static ZString* const key = permanentString("PREFS_LOCALE");
    return key;
}

ZString* Preferences::launchesCountKey()
{
    static ZString* const key = permanentString("PREFS_LAUNCHES_COUNT");
    return key;
}

Preferences::Preferences() : m_store(NX3::PropertyStore::standard()) {}

Preferences* Preferences::init()
{
    // The lock has to be recursive: the getter and setter called below take it again on this
    // thread.
    Lock lock(m_lock);
    ZObject::init();
    // A repeated init starts from an empty cache, so the count below is read from the store and
    // not from an old entry.
    releaseAllEntries();
    instance = this;
    // With 4 in the store this caches 4, and the next line caches 5 and saves it. With nothing
    // stored the default 0 leads to a count of 1.
    const int32_t launches = getIntForKey(launchesCountKey(), 0);
    setIntForKey(launches + 1, launchesCountKey(), true);
    return this;
}

void Preferences::dealloc()
{
    {
        // The inner block ends the lock before the base class's dealloc runs, because the mutex is
        // a member of this very object.
        Lock lock(m_lock);
        // another object may have taken over meanwhile
        if (instance == this)
            instance = nullptr;
        releaseAllEntries();
    }
    ZObject::dealloc();
}

// Different keys can share a hash, so the hash only narrows the search and the text decides. If
// two keys both hash to 42, the range holds two entries and isEqualToString picks the right one.
// Needs a non-null key and the lock held; gives end() when nothing matches.
Preferences::Entries::iterator Preferences::findEntry(ZString* key)
{
    const auto range = m_entries.equal_range(static_cast<int64_t>(key->hash()));
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second.key->isEqualToString(key))
            return it;
    }
    return m_entries.end();
}

// The returned reference stays valid while other entries come and go, as multimap nodes do not
// move, but only until this entry is erased. Callers fill it at once under the lock.
Preferences::Entry& Preferences::entryForSet(ZString* key, Tag tag)
{
    auto it = findEntry(key);
    if (it != m_entries.end() && it->second.tag != tag) {
        // one type per key; a setter of another type replaces the entry rather than reinterpret its value
        reportOtherType(key);
        // The entry holds plain pointers, so erasing it would not give its references back; they
        // must be released first.
        releaseEntry(it->second);
        m_entries.erase(it);
        // The erased iterator is no longer usable. Setting it to end() sends the code into the
        // insertion below, so a key held as int 3 and now set as float ends up with one fresh
        // float entry.
        it = m_entries.end();
    }
    if (it == m_entries.end()) {
        // This reference belongs to the cache and is given back by releaseEntry; without it the
        // key could vanish while the map still points at it.
        key->retain();
        Entry entry;
        entry.key = key;
        entry.tag = tag;
        it = m_entries.emplace(static_cast<int64_t>(key->hash()), entry);
    }
    return it->second;
}

const Preferences::Entry* Preferences::entryForGet(ZString* key, Tag tag, bool& otherType)
{
    const auto it = findEntry(key);
    // A miss and a type clash both return null, and this flag tells them apart. On a miss the
    // getter goes on to the store; on a clash it returns the caller's default and leaves the
    // cached entry as it was.
    otherType = it != m_entries.end() && it->second.tag != tag;
    if (otherType)
        reportOtherType(key);
    return it != m_entries.end() && !otherType ? &it->second : nullptr;
}

// The tag decides whether the union holds a pointer. Releasing value.s for a number would treat
// its bits as an address. The entry itself stays in the map, so callers erase it or clear the map
// afterwards.
void Preferences::releaseEntry(Entry& entry)
{
    if (entry.tag == TagString)
        zReleaseHeld(entry.value.s);
    zReleaseHeld(entry.key);
}

void Preferences::releaseAllEntries()
{
    for (auto& [hash, entry] : m_entries)
        releaseEntry(entry);
    m_entries.clear();
}

// The key is checked before the lock is taken, and a null key changes nothing. With save, the
// whole cache is written, including values that earlier calls set without saving.
void Preferences::setIntForKey(int32_t value, ZString* key, bool save)
{
    if (!validKey(key))
        return;
    Lock lock(m_lock);
    // The union member written must be the one that belongs to the tag, since getters and
    // savePreferences choose the member to read by the tag alone.
    entryForSet(key, TagInt).value.i = value;
    if (save)
        savePreferences();
}

void Preferences::setLongLongForKey(int64_t value, ZString* key, bool save)
{
    if (!validKey(key))
        return;
    Lock lock(m_lock);
    entryForSet(key, TagLongLong).value.ll = value;
    if (save)
        savePreferences();
}

void Preferences::setFloatForKey(float value, ZString* key, bool save)
{
    if (!validKey(key))
        return;
    Lock lock(m_lock);
    entryForSet(key, TagFloat).value.f = value;
    if (save)
        savePreferences();
}

void Preferences::setDoubleForKey(double value, ZString* key, bool save)
{
    if (!validKey(key))
        return;
    Lock lock(m_lock);
    entryForSet(key, TagDouble).value.d = value;
    if (save)
        savePreferences();
}

void Preferences::setBooleanForKey(bool value, ZString* key, bool save)
{
    if (!validKey(key))
        return;
    Lock lock(m_lock);
    entryForSet(key, TagBoolean).value.b = value;
    if (save)
        savePreferences();
}

void Preferences::setStringForKey(ZString* value, ZString* key, bool save)
{
    if (!validKey(key))
        return;
    // Rejected before entryForSet runs, so a null value neither creates an entry nor replaces one
    // of another type, and the key keeps what it had.
    if (!value) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Preferences, "Null string for key [%1] ignored.",
                 key->getUtf8String());
        return;
    }
    Lock lock(m_lock);
    Entry& entry = entryForSet(key, TagString);
    // retained first, so storing the string the entry already holds keeps it alive
    value->retain();
    zReleaseAndSet(entry.value.s, value);
    if (save)
        savePreferences();
}

// The key must leave both the cache and the store. If the entry stayed cached, the next
// savePreferences would write it back.
void Preferences::removeKey(ZString* key, bool save)
{
    if (!validKey(key))
        return;
    Lock lock(m_lock);
    const auto it = findEntry(key);
    if (it != m_entries.end()) {
        releaseEntry(it->second);
        m_entries.erase(it);
    }
    m_store->remove(key->getUtf8String());
    if (save)
        m_store->synchronize();
}

// Cache and store are emptied under one lock, so no getter can read an old value from the store
// and cache it again in between. The launch count goes as well.
void Preferences::clear(bool save)
{
    Lock lock(m_lock);
    releaseAllEntries();
    m_store->removeAll();
    if (save)
        m_store->synchronize();
}

int32_t Preferences::getIntForKey(ZString* key, int32_t defaultValue)
{
    if (!validKey(key))
        return defaultValue;
    Lock lock(m_lock);
    bool otherType = false;
    if (const Entry* entry = entryForGet(key, TagInt, otherType))
        return entry->value.i;
    if (otherType)
        return defaultValue;
    // An absent key comes back as a null value, which is not a number and so leads to the default.
    // A stored 5000000000 becomes 2147483647 through the clamp.
    const NX3::PropertyValue stored = m_store->get(key->getUtf8String());
    // saturated, so a stored value past the 32-bit range stays out of range for the caller's check
    const int64_t wide = std::clamp<int64_t>(stored.int64Value(), INT32_MIN, INT32_MAX);
    const int32_t result = stored.isNumber() ? static_cast<int32_t>(wide) : defaultValue;
    // The default is cached like a real value. For an absent key, a call with default 5 followed
    // by one with default 7 returns 5 both times.
    setIntForKey(result, key, false);
    return result;
}

int64_t Preferences::getLongLongForKey(ZString* key, int64_t defaultValue)
{
    if (!validKey(key))
        return defaultValue;
    Lock lock(m_lock);
    bool otherType = false;
    if (const Entry* entry = entryForGet(key, TagLongLong, otherType))
        return entry->value.ll;
    if (otherType)
        return defaultValue;
    const NX3::PropertyValue stored = m_store->get(key->getUtf8String());
    const int64_t result = stored.isNumber() ? stored.int64Value() : defaultValue;
    setLongLongForKey(result, key, false);
    return result;
}

float Preferences::getFloatForKey(ZString* key, float defaultValue)
{
    if (!validKey(key))
        return defaultValue;
    Lock lock(m_lock);
    bool otherType = false;
    if (const Entry* entry = entryForGet(key, TagFloat, otherType))
        return entry->value.f;
    if (otherType)
        return defaultValue;
    const NX3::PropertyValue stored = m_store->get(key->getUtf8String());
    // The store keeps floating-point numbers as doubles, so the value is narrowed here. Saving
    // widens it again without loss, so a float that was saved reads back unchanged.
    const float result = stored.isNumber() ? static_cast<float>(stored.doubleValue()) : defaultValue;
    setFloatForKey(result, key, false);
    return result;
}

double Preferences::getDoubleForKey(ZString* key, double defaultValue)
{
    if (!validKey(key))
        return defaultValue;
    Lock lock(m_lock);
    bool otherType = false;
    if (const Entry* entry = entryForGet(key, TagDouble, otherType))
        return entry->value.d;
    if (otherType)
        return defaultValue;
    const NX3::PropertyValue stored = m_store->get(key->getUtf8String());
    const double result = stored.isNumber() ? stored.doubleValue() : defaultValue;
    setDoubleForKey(result, key, false);
    return result;
}

bool Preferences::getBooleanForKey(ZString* key, bool defaultValue)
{
    if (!validKey(key))
        return defaultValue;
    Lock lock(m_lock);
    bool otherType = false;
    if (const Entry* entry = entryForGet(key, TagBoolean, otherType))
        return entry->value.b;
    if (otherType)
        return defaultValue;
    const NX3::PropertyValue stored = m_store->get(key->getUtf8String());
    const bool result = stored.isNumber() ? stored.boolValue() : defaultValue;
    setBooleanForKey(result, key, false);
    return result;
}

// On a null key or a type clash the caller's own default object comes back. On a miss the default
// is copied first, so the cache does not share an object the caller may still change.
ZString* Preferences::getStringForKey(ZString* key, ZString* defaultValue)
{
    if (!validKey(key))
        return defaultValue;
    Lock lock(m_lock);
    bool otherType = false;
    if (const Entry* entry = entryForGet(key, TagString, otherType))
        return entry->value.s;
    if (otherType)
        return defaultValue;
    const NX3::PropertyValue stored = m_store->get(key->getUtf8String());
    ZString* result = nullptr;
    if (const std::string* text = stored.stringValue())
        result = ZString::createWithStdString(*text);
    else if (defaultValue)
        result = ZString::createCopy(defaultValue);
    // A null result is not cached, so the next call looks in the store again and may use another
    // default.
    if (result)
        setStringForKey(result, key, false);
    return result;
}

// All entries are handed over, changed or not. The store ignores a value equal to the one it has,
// so saving an unchanged cache does not write the file again.
bool Preferences::savePreferences()
{
    Lock lock(m_lock);
    for (const auto& [hash, entry] : m_entries) {
        const std::string key = entry.key->getUtf8String();
        switch (entry.tag) {
        case TagInt:
            // Ints are widened to 64 bits and floats to double, the number forms the store's file
            // has.
            m_store->set(key, NX3::PropertyValue(static_cast<int64_t>(entry.value.i)));
            break;
        case TagLongLong:
            m_store->set(key, NX3::PropertyValue(entry.value.ll));
            break;
        case TagFloat:
            m_store->set(key, NX3::PropertyValue(static_cast<double>(entry.value.f)));
            break;
        case TagDouble:
            m_store->set(key, NX3::PropertyValue(entry.value.d));
            break;
        case TagBoolean:
            m_store->set(key, NX3::PropertyValue(entry.value.b));
            break;
        case TagString:
            // The pointer is not null here, because setStringForKey refuses null before it makes
            // an entry.
            m_store->set(key, NX3::PropertyValue(entry.value.s->getUtf8String()));
            break;
        }
    }
    return m_store->synchronize();
}

bool Preferences::synchronize()
{
    Lock lock(m_lock);
    return m_store->synchronize();
}

int32_t Preferences::getLaunchesCount()
{
    // After init this includes the running launch, so the first launch answers 1.
    return getIntForKey(launchesCountKey(), 0);
}

bool Preferences::hasKey(ZString* key)
{
    // the store guards itself, so the cache lock is not needed
    return validKey(key) && m_store->has(key->getUtf8String());
}
