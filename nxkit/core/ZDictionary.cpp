/*
 * Keeps key-value entries in a doubly linked list and, for string keys, also in a hash index that
 * points at the same entries. Setting a pair removes the entry found for the key and puts a new
 * one at the head, so list, index and count change together in appendEntry and removeEntry.
 * Lookups go through findEntry, which picks the index or the list walk by the type of the key. The
 * dictionary owns its entries and the references they hold, while lookups return bare pointers.
 */
#include "nxkit/core/ZDictionary.h"

#include "nxkit/core/ZString.h"

#include <typeinfo>
#include <vector>

namespace {

ZDictionary* newDictionary()
{
    return new ZDictionary();
}

ZArray<ZObject>* newAutoreleasedArray()
{
    return ZArray<ZObject>::create();
}

// Only a string equals a string, so string keys can live in the index alone. Nearly every key is a plain
// string: its exact type is checked first, without the walk of a dynamic_cast.
const ZString* asString(const ZObject* key)
{
    // typeid on a dereferenced null pointer would throw, so null is tested first; the cast below
    // turns it into null.
    if (key && typeid(*key) == typeid(ZString))
        return static_cast<const ZString*>(key);
    return dynamic_cast<const ZString*>(key);
}

} // namespace

ZDictionary* ZDictionary::create()
{
    ZDictionary* dictionary = newDictionary();
    dictionary->autorelease();
    return dictionary;
}

ZDictionary* ZDictionary::createDictionary()
{
    return create();
}

ZDictionary* ZDictionary::createWithDictionary(const ZDictionary* other)
{
    ZDictionary* dictionary = newDictionary()->initWithDictionary(other);
    dictionary->autorelease();
    return dictionary;
}

ZDictionary* ZDictionary::createWithPairs(const ZKeyValuePair* pairs, int32_t n)
{
    ZDictionary* dictionary = create();
    // A key listed twice keeps only its later value, and the last pair ends up at the head.
    for (int32_t i = 0; i < n; ++i)
        dictionary->setObjectForKey(pairs[i].value, pairs[i].key);
    return dictionary;
}

void ZDictionary::dealloc()
{
    removeAllObjects();
    ZObject::dealloc();
}

ZDictionary* ZDictionary::initWithObjectsForKeys(ZObject* const* values, ZObject* const* keys, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        setObjectForKey(values[i], keys[i]);
    return this;
}

// Pairs the arrays by index up to the last value. An index without a key is skipped, a hole among
// the values stores null under its key, and surplus keys are ignored.
ZDictionary* ZDictionary::initWithArrays(const ZArray<ZObject>* values, const ZArray<ZObject>* keys)
{
    init();
    for (int32_t i = 0; i <= values->lastIndex; ++i)
        setObjectForKey(values->objectAtIndex(i), keys->objectAtIndex(i));
    return this;
}

ZDictionary* ZDictionary::initWithDictionary(const ZDictionary* other)
{
    init();
    addEntriesFromDictionary(other);
    return this;
}

ZDictionary* ZDictionary::initWithValuesAndKeys(int32_t n, ZObject* const* list)
{
    init();
    // A trailing value without a key is dropped: n = 5 sets two pairs.
    for (int32_t i = 0; i + 2 <= n; i += 2)
        setObjectForKey(list[i], list[i + 1]);
    return this;
}

ZDictionary* ZDictionary::reinit()
{
    return init();
}

// Links the entry in at the head and takes it over, together with the references to key and value
// the caller has already retained. It doesn't look for an existing entry of the same key;
// setObjectForKey removes that one beforehand. The key must not be null, since searches call
// isEqual on it.
void ZDictionary::appendEntry(ZDictionaryEntry* entry)
{
    entry->previous = nullptr;
    entry->next = m_head;
    if (m_head)
        m_head->previous = entry;
    else
        m_tail = entry;
    m_head = entry;
    ++m_count;
    entry->order = ++m_appended;
    if (const ZString* text = asString(entry->key))
        m_index.emplace(text->hash(), entry);
}

// Entries with the same hash share a range, so the right one is picked by pointer. The key must
// still give the hash it was appended under, or the index would keep a pointer to a deleted entry.
void ZDictionary::unindex(ZDictionaryEntry* entry)
{
    const ZString* text = asString(entry->key);
    if (!text)
        return;
    auto [at, end] = m_index.equal_range(text->hash());
    for (; at != end; ++at) {
        if (at->second == entry) {
            m_index.erase(at);
            return;
        }
    }
}

void ZDictionary::removeEntry(ZDictionaryEntry* entry)
{
    if (entry->previous)
        entry->previous->next = entry->next;
    else
        m_head = entry->next;
    if (entry->next)
        entry->next->previous = entry->previous;
    else
        m_tail = entry->previous;
    --m_count;
    // Must come before the key is let go, because it reads the key's hash. By then the entry is
    // also out of the list, so a dealloc set off by the releases no longer finds it here.
    unindex(entry);
    zReleaseHeld(entry->key);
    zReleaseHeld(entry->value);
    delete entry;
}

ZDictionaryEntry* ZDictionary::findIndexed(const ZObject* key, uint64_t hash) const
{
    // appendEntry may hold one key twice: the newest wins, as in the list walk
    ZDictionaryEntry* newest = nullptr;
    auto [at, end] = m_index.equal_range(hash);
    for (; at != end; ++at) {
        ZDictionaryEntry* entry = at->second;
        // Different texts can share a hash, so isEqual has the last word; comparing the order
        // first spares that call for entries older than the match already found.
        if ((!newest || entry->order > newest->order) && entry->key->isEqual(key))
            newest = entry;
    }
    return newest;
}

ZDictionaryEntry* ZDictionary::findEntry(const ZObject* key) const
{
    if (const ZString* text = asString(key))
        return findIndexed(key, text->hash());
    // Starting at the head makes the newest match win here too.
    for (ZDictionaryEntry* entry = m_head; entry; entry = entry->next) {
        if (entry->key->isEqual(key))
            return entry;
    }
    return nullptr;
}

// Null means either that the key is absent or that it was stored with a null value; findEntry
// tells the two apart.
ZObject* ZDictionary::objectForKey(const ZObject* key) const
{
    ZDictionaryEntry* entry = findEntry(key);
    return entry ? entry->value : nullptr;
}

void ZDictionary::getObjectsAndKeys(ZObject** values, ZObject** keys) const
{
    int32_t i = 0;
    for (ZDictionaryEntry* entry = m_head; entry; entry = entry->next, ++i) {
        values[i] = entry->value;
        keys[i] = entry->key;
    }
}

bool ZDictionary::isEqualToDictionary(const ZDictionary* other) const
{
    if (!other || other->m_count != m_count)
        return false;
    for (ZDictionaryEntry* entry = m_head; entry; entry = entry->next) {
        // The order of entries doesn't matter, but a null value on the other side counts as a
        // difference. The other dictionary's value does the comparing, which matters for types
        // such as ZNumber whose isEqual isn't symmetric.
        const ZObject* theirs = other->objectForKey(entry->key);
        if (!theirs || !theirs->isEqual(entry->value))
            return false;
    }
    return true;
}

ZArray<ZObject>* ZDictionary::allKeys() const
{
    ZArray<ZObject>* keys = newAutoreleasedArray();
    for (ZDictionaryEntry* entry = m_head; entry; entry = entry->next)
        keys->addObject(entry->key);
    return keys;
}

ZArray<ZObject>* ZDictionary::allKeysForObject(const ZObject* value) const
{
    ZArray<ZObject>* keys = newAutoreleasedArray();
    for (ZDictionaryEntry* entry = m_head; entry; entry = entry->next) {
        // A null value matches nothing, so the result is then an empty array.
        if (value && value->isEqual(entry->value))
            keys->addObject(entry->key);
    }
    return keys;
}

ZArray<ZObject>* ZDictionary::allValues() const
{
    ZArray<ZObject>* values = newAutoreleasedArray();
    for (ZDictionaryEntry* entry = m_head; entry; entry = entry->next)
        values->addObject(entry->value);
    return values;
}

void ZDictionary::setObjectForKey(ZObject* value, ZObject* key)
{
    if (!key)
        return;
    // Retain first: the key or value may be owned only by the entry being replaced.
    key->retain();
    if (value)
        value->retain();
    // Has to precede the append: afterwards the search would find the new entry, as the newest,
    // and remove that instead. The new entry takes over the two retains made above.
    removeObjectForKey(key);
    appendEntry(new ZDictionaryEntry{key, value});
}

void ZDictionary::addEntriesFromDictionary(const ZDictionary* other)
{
    // Snapshot first: other may be this dictionary, whose entries move as they are set.
    std::vector<ZObject*> values(other->m_count);
    std::vector<ZObject*> keys(other->m_count);
    other->getObjectsAndKeys(values.data(), keys.data());
    // Each pair set goes to the head, so entries listed A, B, C in other end up as C, B, A in
    // front of those already here.
    for (std::size_t i = 0; i < keys.size(); ++i)
        setObjectForKey(values[i], keys[i]);
}

void ZDictionary::setDictionary(const ZDictionary* other)
{
    // Emptying this dictionary first would leave nothing to copy from.
    if (other == this)
        return;
    removeAllObjects();
    addEntriesFromDictionary(other);
}

void ZDictionary::removeObjectForKey(const ZObject* key)
{
    if (ZDictionaryEntry* entry = findEntry(key))
        removeEntry(entry);
}

void ZDictionary::removeAllObjects()
{
    // Reading the head afresh each time also removes entries that a dealloc adds along the way.
    while (m_head)
        removeEntry(m_head);
}

void ZDictionary::removeObjectsForKeys(const ZArray<ZObject>* keys)
{
    // The array may contain holes, hence the walk to lastIndex with a null check.
    for (int32_t i = 0; i <= keys->lastIndex; ++i) {
        if (const ZObject* key = keys->objectAtIndex(i))
            removeObjectForKey(key);
    }
}
