#pragma once

#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZObject.h"

#include <cstdint>
#include <unordered_map>

/// One key-value pair of a ZDictionary; both retained.
struct ZDictionaryEntry {
    ZObject* key = nullptr;
    ZObject* value = nullptr;
    /// Towards the tail (older entries).
    ZDictionaryEntry* next = nullptr;
    /// Towards the head (newer entries).
    ZDictionaryEntry* previous = nullptr;
    /// Set by appendEntry: larger is newer, which picks among entries of one key.
    uint64_t order = 0;
};

/// {key, value}, the order createWithPairs takes.
struct ZKeyValuePair {
    ZObject* key = nullptr;
    ZObject* value = nullptr;
};

/// Key-value list, newest entry first. String keys are found through a hash
/// index, so building a dictionary of n string keys costs O(n); other keys are
/// searched linearly with the stored key's isEqual. Setting a key (also an
/// existing one) moves it to the head.
class ZDictionary : public ZObject {
public:
    static ZDictionary* create();
    static ZDictionary* createDictionary();
    /// The copy lists the entries in reverse order of other.
    static ZDictionary* createWithDictionary(const ZDictionary* other);
    /// Sets the pairs in list order.
    static ZDictionary* createWithPairs(const ZKeyValuePair* pairs, int32_t n);

    ZDictionary* init() override { return this; }
    void dealloc() override;
    const char* className() const override { return "ZDictionary"; }

    ZDictionary* initWithObjectsForKeys(ZObject* const* values, ZObject* const* keys, int32_t n);
    ZDictionary* initWithArrays(const ZArray<ZObject>* values, const ZArray<ZObject>* keys);
    ZDictionary* initWithDictionary(const ZDictionary* other);
    /// list holds value, key, value, key...; n counts values and keys together.
    ZDictionary* initWithValuesAndKeys(int32_t n, ZObject* const* list);
    ZDictionary* reinit();

    void appendEntry(ZDictionaryEntry* entry);
    void removeEntry(ZDictionaryEntry* entry);
    ZDictionaryEntry* findEntry(const ZObject* key) const;

    ZObject* objectForKey(const ZObject* key) const;
    int32_t count() const { return m_count; }
    /// Fills two arrays of count() pointers, head to tail.
    void getObjectsAndKeys(ZObject** values, ZObject** keys) const;
    bool isEqualToDictionary(const ZDictionary* other) const;
    /// Autoreleased, head to tail.
    ZArray<ZObject>* allKeys() const;
    ZArray<ZObject>* allKeysForObject(const ZObject* value) const;
    ZArray<ZObject>* allValues() const;

    void setObjectForKey(ZObject* value, ZObject* key);
    void addEntriesFromDictionary(const ZDictionary* other);
    void setDictionary(const ZDictionary* other);
    void removeObjectForKey(const ZObject* key);
    void removeAllObjects();
    void removeObjectsForKeys(const ZArray<ZObject>* keys);

    ZDictionaryEntry* head() const { return m_head; }
    ZDictionaryEntry* tail() const { return m_tail; }

private:
    ZDictionaryEntry* findIndexed(const ZObject* key, uint64_t hash) const;
    void unindex(ZDictionaryEntry* entry);

    /// The entries whose key is a string, by the key's hash.
    std::unordered_multimap<uint64_t, ZDictionaryEntry*> m_index;
    uint64_t m_appended = 0;
    ZDictionaryEntry* m_head = nullptr;
    ZDictionaryEntry* m_tail = nullptr;
    int32_t m_count = 0;
};
