#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

class ZDictionary;
class ZObject;

/// Typed reads and writes of the flat cloud dictionaries. Cloud data come from
/// other devices and older versions, so a value of the wrong kind reads as 0,
/// false or empty instead of failing. Main thread.
namespace CloudValues {

/// The value under key, or null (also for a null dictionary).
ZObject* find(ZDictionary* values, const std::string& key);
bool has(ZDictionary* values, const std::string& key);
/// A number's integer value; 0 for a missing key or another kind.
int64_t readInt(ZDictionary* values, const std::string& key);
/// A string's text; empty for a missing key or another kind.
std::string readText(ZDictionary* values, const std::string& key);
/// The integer of a number value; 0 for null or another kind.
int64_t intOf(ZObject* value);

void setInt(ZDictionary* values, const std::string& key, int64_t value);
void setReal(ZDictionary* values, const std::string& key, double value);
void setText(ZDictionary* values, const std::string& key, const std::string& text);
/// Appends without looking for the key first: only for a key the dictionary
/// cannot hold yet. A progress dictionary has hundreds of keys and the
/// dictionary searches linearly, so building one key by key is quadratic.
void append(ZDictionary* values, const std::string& key, ZObject* value);
/// Appends every entry of source; no key of source may be in target.
void appendAll(ZDictionary* target, ZDictionary* source);

/// The entries of a dictionary by key text, for reading many keys at once.
class Index {
public:
    explicit Index(ZDictionary* values);
    /// The value under key, or null.
    ZObject* find(const std::string& key) const;
    bool has(const std::string& key) const { return find(key) != nullptr; }
    int64_t readInt(const std::string& key) const { return intOf(find(key)); }

private:
    std::unordered_map<std::string, ZObject*> entries;
};

/// A new autoreleased dictionary holding the same entries (null: an empty one).
ZDictionary* copyOf(ZDictionary* values);
/// Whether both hold the same keys with equal values.
bool sameEntries(ZDictionary* a, ZDictionary* b);

} // namespace CloudValues
