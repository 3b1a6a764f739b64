#pragma once

#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZObject.h"

#include <cstdint>

/// One key-value pair of a ZDictionary; both retained.
struct ZDictionaryEntry {
    ZObject* key = nullptr;
    ZObject* value = nullptr;
    /// Towards the tail (older entries).
    ZDictionaryEntry* next = nullptr;
    /// Towards the head (newer entries).
    ZDictionaryEntry* previous = nullptr;
};

/// {key, value}, the order createWithPairs takes.
struct ZKeyValuePair {
    ZObject* key = nullptr;
    ZObject* value = nullptr;
};

/// Small key-value list, newest entry first, searched linearly with the
/// key's isEqual. Setting a key (also an existing one) moves it to the head.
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
    ZDictionaryEntry* m_head = nullptr;
    ZDictionaryEntry* m_tail = nullptr;
    int32_t m_count = 0;
};
