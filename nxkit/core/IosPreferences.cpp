/*
 * Keeps typed settings in an in-memory dictionary that is copied from the property store at
 * construction and goes back to it only on save. Setters for numbers and booleans go through
 * setTagged, and their getters through findTagged, which checks the type tag before the value is
 * converted back. Strings skip both and are told apart by being bare values. Visiting applies the
 * same format to every entry and passes each readable one to the visitor method for its type.
 */
#include "nxkit/core/IosPreferences.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/PropertyStore.h"

namespace NX3 {

namespace {

// These numbers are saved with the values, so changing one makes entries already stored under it
// unreadable as their type.
enum Tag : int64_t { TagBool = 1, TagInt = 2, TagInt64 = 3, TagFloat = 4, TagDouble = 5 };

} // namespace

const std::string& getBundleIdentifier()
{
    // no bundle on this platform: the application's one fixed identifier
    static const std::string identifier = "org.nxkit.app";
    return identifier;
}

IosPreferences::IosPreferences() : m_store(PropertyStore::standard())
{
    const PropertyValue stored = m_store->get(getBundleIdentifier());
    if (const PropertyValue::Dictionary* values = stored.dictionaryValue()) {
        // A null stored value matches neither branch, so a first launch starts empty without an
        // error in the log.
        m_values = *values;
    } else if (!stored.isNull()) {
        // never written by this storage; the next save replaces it
        log(LogLevel::Error, LogTags::Preferences, "Stored preferences are a %1, not a dictionary; starting empty.",
            stored.typeName());
    }
}

void IosPreferences::clear()
{
    m_values.clear();
}

// Replaces the stored dictionary as a whole, which is how removed and cleared keys leave the store
// too. Changes made since the last save are lost if this is not called.
void IosPreferences::save()
{
    m_store->set(getBundleIdentifier(), PropertyValue(m_values));
    m_store->synchronize();
}

bool IosPreferences::contains(const std::string& key)
{
    return m_values.count(key) != 0;
}

std::vector<std::string> IosPreferences::getKeys()
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : m_values)
        keys.push_back(key);
    return keys;
}

void IosPreferences::remove(const std::string& key)
{
    m_values.erase(key);
}

// Overwrites whatever the key held, even under another type: setInt("a", 7) stores [7, 2], and a
// later setBool("a", true) turns it into [true, 1].
void IosPreferences::setTagged(const std::string& key, PropertyValue value, int64_t tag)
{
    m_values[key] = PropertyValue(PropertyValue::Array{std::move(value), PropertyValue(tag)});
}

// Types are matched exactly, without conversion: for [7, 2], getInt finds 7, while getInt64 looks
// for tag 3, gets null and returns its default. The pointer leads into m_values, so use it before
// the entry is changed or removed.
const PropertyValue* IosPreferences::findTagged(const std::string& key, int64_t tag) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return nullptr;
    const PropertyValue::Array* entry = it->second.arrayValue();
    // The size test must come before the tag is read, as a loaded array may be shorter than two.
    if (!entry || entry->size() < 2 || (*entry)[1].int64Value() != tag)
        return nullptr;
    return &(*entry)[0];
}

void IosPreferences::setInt(const std::string& key, int32_t value)
{
    setTagged(key, PropertyValue(static_cast<int64_t>(value)), TagInt);
}

int32_t IosPreferences::getInt(const std::string& key, int32_t defaultValue)
{
    const PropertyValue* value = findTagged(key, TagInt);
    return value ? static_cast<int32_t>(value->int64Value()) : defaultValue;
}

void IosPreferences::setInt64(const std::string& key, int64_t value)
{
    setTagged(key, PropertyValue(value), TagInt64);
}

int64_t IosPreferences::getInt64(const std::string& key, int64_t defaultValue)
{
    const PropertyValue* value = findTagged(key, TagInt64);
    return value ? value->int64Value() : defaultValue;
}

// Widening to double is exact, so getFloat narrows back to the same number.
void IosPreferences::setFloat(const std::string& key, float value)
{
    setTagged(key, PropertyValue(static_cast<double>(value)), TagFloat);
}

float IosPreferences::getFloat(const std::string& key, float defaultValue)
{
    const PropertyValue* value = findTagged(key, TagFloat);
    return value ? static_cast<float>(value->doubleValue()) : defaultValue;
}

void IosPreferences::setDouble(const std::string& key, double value)
{
    setTagged(key, PropertyValue(value), TagDouble);
}

double IosPreferences::getDouble(const std::string& key, double defaultValue)
{
    const PropertyValue* value = findTagged(key, TagDouble);
    return value ? value->doubleValue() : defaultValue;
}

void IosPreferences::setBool(const std::string& key, bool value)
{
    setTagged(key, PropertyValue(value), TagBool);
}

bool IosPreferences::getBool(const std::string& key, bool defaultValue)
{
    const PropertyValue* value = findTagged(key, TagBool);
    return value ? value->boolValue() : defaultValue;
}

void IosPreferences::setString(const std::string& key, const std::string& value)
{
    m_values[key] = PropertyValue(value);
}

std::string IosPreferences::getString(const std::string& key, const std::string& defaultValue)
{
    const auto it = m_values.find(key);
    // A key that holds a tagged value has no string, so it gives the default just like a missing
    // key.
    const std::string* value = it != m_values.end() ? it->second.stringValue() : nullptr;
    return value ? *value : defaultValue;
}

// Walks m_values itself, not a copy, so a visitor must not remove entries or clear the storage
// during the walk.
void IosPreferences::visit(Visitor& visitor)
{
    for (const auto& [key, entry] : m_values)
        visitEntry(visitor, key, entry);
}

void IosPreferences::visitEntry(Visitor& visitor, const std::string& key, const PropertyValue& entry)
{
    // Strings carry no tag, so they have to be recognised before the entry is treated as a pair.
    if (const std::string* text = entry.stringValue()) {
        visitor.visitString(key, *text);
        return;
    }
    const PropertyValue::Array* pair = entry.arrayValue();
    if (!pair || pair->size() < 2) {
        log(LogLevel::Error, LogTags::Preferences, "Unknown value type [%1] for key [%2]", entry.typeName(), key);
        return;
    }
    const PropertyValue& value = (*pair)[0];
    const int64_t tag = (*pair)[1].int64Value();
    switch (tag) {
    case TagBool:
        visitor.visitBool(key, value.boolValue());
        break;
    case TagInt:
        visitor.visitInt(key, static_cast<int32_t>(value.int64Value()));
        break;
    case TagInt64:
        visitor.visitInt64(key, value.int64Value());
        break;
    case TagFloat:
        visitor.visitFloat(key, static_cast<float>(value.doubleValue()));
        break;
    case TagDouble:
        visitor.visitDouble(key, value.doubleValue());
        break;
    default:
        log(LogLevel::Error, LogTags::Preferences, "Unknown number type [%1] for key [%2]", tag, key);
        break;
    }
}

} // namespace NX3
