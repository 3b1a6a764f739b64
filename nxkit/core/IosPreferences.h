#pragma once

#include "nxkit/core/IKeyValueStorage.h"
#include "nxkit/core/PropertyValue.h"

#include <memory>
#include <string>

namespace NX3 {

class PropertyStore;

/// The key-value storage over the user defaults: every value lives in one
/// dictionary, loaded when the storage is made and written whole, under the
/// bundle identifier, on `save`. A string is stored as itself, any other value
/// as [value, type tag] with the tags bool 1, int32 2, int64 3, float 4 and
/// double 5. Main thread only.
class IosPreferences : public IKeyValueStorage {
public:
    /// Loads the dictionary from the standard `PropertyStore`.
    IosPreferences();

    void clear() override;
    void save() override;
    bool contains(const std::string& key) override;
    std::vector<std::string> getKeys() override;
    void remove(const std::string& key) override;
    void setInt(const std::string& key, int32_t value) override;
    int32_t getInt(const std::string& key, int32_t defaultValue) override;
    void setInt64(const std::string& key, int64_t value) override;
    int64_t getInt64(const std::string& key, int64_t defaultValue) override;
    void setFloat(const std::string& key, float value) override;
    float getFloat(const std::string& key, float defaultValue) override;
    void setDouble(const std::string& key, double value) override;
    double getDouble(const std::string& key, double defaultValue) override;
    void setBool(const std::string& key, bool value) override;
    bool getBool(const std::string& key, bool defaultValue) override;
    void setString(const std::string& key, const std::string& value) override;
    std::string getString(const std::string& key, const std::string& defaultValue) override;
    /// Entries it cannot read are logged and skipped.
    void visit(Visitor& visitor) override;

private:
    void setTagged(const std::string& key, PropertyValue value, int64_t tag);
    /// The stored value when the key holds [value, tag]; null otherwise.
    const PropertyValue* findTagged(const std::string& key, int64_t tag) const;
    void visitEntry(Visitor& visitor, const std::string& key, const PropertyValue& entry);

    std::shared_ptr<PropertyStore> m_store;
    PropertyValue::Dictionary m_values;
};

/// The identifier the storage's dictionary is kept under, fixed for the process.
const std::string& getBundleIdentifier();

} // namespace NX3
