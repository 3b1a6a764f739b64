#pragma once

#include <string>

/// A preference property: one key of the preferences, read and written as a value.
template <class T>
class Prop;

/// A string preference: UTF-8 text, empty when the key is absent or there are no preferences.
template <>
class Prop<std::string> {
public:
    explicit Prop(std::string key) : m_key(std::move(key)) {}

    std::string get() const;
    /// Stores the value; with `saveNow` the preferences go to the user defaults at once.
    void set(const std::string& value, bool saveNow) const;
    const std::string& key() const { return m_key; }

private:
    std::string m_key;
};
