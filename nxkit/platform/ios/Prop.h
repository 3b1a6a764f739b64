#pragma once

#include <cstdint>
#include <string>

/// A preference property: one key of the preferences, read and written as a
/// value. It holds only the key; reads give the type's zero value when the key
/// is absent or there are no preferences.
class PropBase {
public:
    explicit PropBase(std::string key) : m_key(std::move(key)) {}
    virtual ~PropBase() = default;

    /// Writes the type's zero value (false, 0, empty) under the key, not saved at once.
    virtual void reset() const = 0;
    const std::string& key() const { return m_key; }

protected:
    std::string m_key;
};

template <class T>
class Prop;

/// A string preference: UTF-8 text.
template <>
class Prop<std::string> : public PropBase {
public:
    using PropBase::PropBase;

    std::string get() const;
    /// Stores the value; with `saveNow` the preferences go to the user defaults at once.
    void set(const std::string& value, bool saveNow) const;
    void reset() const override { set({}, false); }
};

template <>
class Prop<bool> : public PropBase {
public:
    using PropBase::PropBase;

    bool get() const;
    void set(bool value, bool saveNow) const;
    void reset() const override { set(false, false); }
};

template <>
class Prop<int> : public PropBase {
public:
    using PropBase::PropBase;

    int32_t get() const;
    void set(int32_t value, bool saveNow) const;
    void reset() const override { set(0, false); }
};
