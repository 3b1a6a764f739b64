#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace NX3 {

/// Small persistent values of the third-generation framework (counters, timestamps,
/// flags, identifiers) under UTF-8 keys. One key holds one value; setting a key of
/// any type replaces what it held. Values reach the disk at `save`.
class IKeyValueStorage {
public:
    /// Receives each stored value with its own type.
    class Visitor {
    public:
        virtual ~Visitor() = default;
        virtual void visitInt(const std::string& key, int32_t value) = 0;
        virtual void visitInt64(const std::string& key, int64_t value) = 0;
        virtual void visitFloat(const std::string& key, float value) = 0;
        virtual void visitDouble(const std::string& key, double value) = 0;
        virtual void visitBool(const std::string& key, bool value) = 0;
        virtual void visitString(const std::string& key, const std::string& value) = 0;
    };

    virtual ~IKeyValueStorage() = default;

    virtual void clear() = 0;
    virtual void save() = 0;
    /// True when the key holds a value of any type.
    virtual bool contains(const std::string& key) = 0;
    virtual std::vector<std::string> getKeys() = 0;
    virtual void remove(const std::string& key) = 0;
    /// Getters give the default when the key is missing or holds another type.
    virtual void setInt(const std::string& key, int32_t value) = 0;
    virtual int32_t getInt(const std::string& key, int32_t defaultValue) = 0;
    virtual void setInt64(const std::string& key, int64_t value) = 0;
    virtual int64_t getInt64(const std::string& key, int64_t defaultValue) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual float getFloat(const std::string& key, float defaultValue) = 0;
    virtual void setDouble(const std::string& key, double value) = 0;
    virtual double getDouble(const std::string& key, double defaultValue) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual bool getBool(const std::string& key, bool defaultValue) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual std::string getString(const std::string& key, const std::string& defaultValue) = 0;
    /// Calls the visitor once per stored value.
    virtual void visit(Visitor& visitor) = 0;
};

} // namespace NX3
