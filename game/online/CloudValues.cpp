/*
 * Reads, writes, copies and compares ZDictionary contents by text key. The readers go through find
 * and then a dynamic_cast, so a null dictionary, a missing key and a wrong kind all end in the
 * same fallback. The setters go through the dictionary's own key handling, while append and
 * appendAll build entries by hand and take the references themselves. Index hashes the keys once
 * for passes that look up many of them.
 */
#include "game/online/CloudValues.h"

#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"

namespace CloudValues {

ZObject* find(ZDictionary* values, const std::string& key)
{
    return values ? values->objectForKey(ZString::createWithStdString(key)) : nullptr;
}

bool has(ZDictionary* values, const std::string& key)
{
    return find(values, key) != nullptr;
}

int64_t intOf(ZObject* value)
{
    const auto* number = dynamic_cast<ZNumber*>(value);
    return number ? number->longValue() : 0;
}

int64_t readInt(ZDictionary* values, const std::string& key)
{
    return intOf(find(values, key));
}

std::string readText(ZDictionary* values, const std::string& key)
{
    const auto* text = dynamic_cast<ZString*>(find(values, key));
    return text ? text->getUtf8String() : std::string();
}

void setInt(ZDictionary* values, const std::string& key, int64_t value)
{
    // Unlike the readers, the setters need a dictionary that is not null.
    values->setObjectForKey(ZNumber::numberWithLongLong(value), ZString::createWithStdString(key));
}

void setReal(ZDictionary* values, const std::string& key, double value)
{
    values->setObjectForKey(ZNumber::numberWithDouble(value), ZString::createWithStdString(key));
}

void setText(ZDictionary* values, const std::string& key, const std::string& text)
{
    values->setObjectForKey(ZString::createWithStdString(text), ZString::createWithStdString(key));
}

ZDictionary* copyOf(ZDictionary* values)
{
    return values ? ZDictionary::createWithDictionary(values) : ZDictionary::create();
}

bool sameEntries(ZDictionary* a, ZDictionary* b)
{
    // Null counts as empty, so null and an empty dictionary compare as equal.
    const int32_t countA = a ? a->count() : 0;
    const int32_t countB = b ? b->count() : 0;
    if (countA != countB)
        return false;
    // With equal counts and unique keys, finding each key of a in b is enough; no second pass from
    // b is needed.
    const Index others(b);
    for (ZDictionaryEntry* entry = a ? a->head() : nullptr; entry; entry = entry->next) {
        const auto* key = dynamic_cast<ZString*>(entry->key);
        // b cannot be null here: a has an entry and the counts match.
        ZObject* other = key ? others.find(key->getUtf8String()) : b->objectForKey(entry->key);
        if (!other || !entry->value || !entry->value->isEqual(other))
            return false;
    }
    return true;
}

void append(ZDictionary* values, const std::string& key, ZObject* value)
{
    ZString* text = ZString::createWithStdString(key);
    // The entry is a plain struct, so its references to key and value are taken here; value must
    // not be null.
    text->retain();
    value->retain();
    values->appendEntry(new ZDictionaryEntry{text, value});
}

void appendAll(ZDictionary* target, ZDictionary* source)
{
    // oldest first, so the newest-first order of the source survives
    for (ZDictionaryEntry* entry = source ? source->tail() : nullptr; entry; entry = entry->previous) {
        entry->key->retain();
        if (entry->value)
            entry->value->retain();
        target->appendEntry(new ZDictionaryEntry{entry->key, entry->value});
    }
}

Index::Index(ZDictionary* values)
{
    for (ZDictionaryEntry* entry = values ? values->head() : nullptr; entry; entry = entry->next) {
        // The first entry wins for a repeated key, and keys that are not strings are left out.
        // Values are borrowed, so the dictionary must keep them alive while the index is used.
        if (const auto* key = dynamic_cast<ZString*>(entry->key))
            entries.emplace(key->getUtf8String(), entry->value);
    }
}

ZObject* Index::find(const std::string& key) const
{
    const auto found = entries.find(key);
    return found == entries.end() ? nullptr : found->second;
}

} // namespace CloudValues
