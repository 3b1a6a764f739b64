#pragma once

#include "nxad/AdFormat.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace nxad {

using AdFormats = std::set<AdFormat>;

/// A network's per-format switches. Adapters fail a request of a disabled format at once
/// and mark a running request as loading.
class AdNetworkDebugSettings {
public:
    virtual ~AdNetworkDebugSettings() = default;
    virtual void setEnabled(AdFormat format, bool enabled) = 0;
    virtual bool isEnabled(AdFormat format) = 0;
    virtual void setLoading(AdFormat format, bool loading) = 0;
    virtual bool isLoading(AdFormat format) = 0;
    virtual AdFormats supportedFormats() = 0;
    virtual std::string name() = 0;
};

/// Switches kept in memory: every format enabled, none loading.
class AdNetworkDebugSettingsCpp : public AdNetworkDebugSettings {
public:
    void setEnabled(AdFormat format, bool enabled) override;
    bool isEnabled(AdFormat format) override;
    void setLoading(AdFormat format, bool loading) override;
    bool isLoading(AdFormat format) override;

private:
    AdFormats enabledFormats{AdFormat::Interstitial, AdFormat(1), AdFormat::Banner};
    AdFormats loadingFormats;
};

/// A network class that names itself and its formats; the switches live in an
/// implementation made on first use, which keeps the name and formats of that moment.
class AdNetworkDebugSettingsPlatformIndependent : public AdNetworkDebugSettings {
public:
    void setEnabled(AdFormat format, bool enabled) override;
    bool isEnabled(AdFormat format) override;
    void setLoading(AdFormat format, bool loading) override;
    bool isLoading(AdFormat format) override;
    /// The class of a platform-side implementation; unused here.
    virtual std::string platformClassName() = 0;

private:
    AdNetworkDebugSettings& implementation();

    std::unique_ptr<AdNetworkDebugSettings> impl;
};

/// The developer tools' aggregate over several networks.
class AdNetworkDebugSettingsContainer : public AdNetworkDebugSettings {
public:
    explicit AdNetworkDebugSettingsContainer(std::vector<std::shared_ptr<AdNetworkDebugSettings>> children);

    /// Sets every child that serves the format.
    void setEnabled(AdFormat format, bool enabled) override;
    /// True when a child that serves the format is enabled.
    bool isEnabled(AdFormat format) override;
    /// Does nothing: loading belongs to the networks.
    void setLoading(AdFormat format, bool loading) override;
    /// True when a child that serves the format is loading.
    bool isLoading(AdFormat format) override;
    /// The children's union, computed on the first call and kept.
    AdFormats supportedFormats() override;

protected:
    std::vector<std::shared_ptr<AdNetworkDebugSettings>> children;

private:
    bool anyChild(AdFormat format, bool (AdNetworkDebugSettings::*query)(AdFormat));

    AdFormats cachedFormats;
    bool formatsCached = false;
};

/// Every network's settings, for the developer tools. Process-wide.
class AdNetworkDebugSettingsStorage {
public:
    static std::shared_ptr<AdNetworkDebugSettingsStorage> instance();
    /// Appends; a null pointer is ignored.
    void addSettings(std::shared_ptr<AdNetworkDebugSettings> settings);
    /// A copy of the list.
    std::vector<std::shared_ptr<AdNetworkDebugSettings>> settings() const { return list; }

private:
    std::vector<std::shared_ptr<AdNetworkDebugSettings>> list;
};

/// The one instance of a network's settings, added to the storage when first made.
template <typename Settings>
std::shared_ptr<Settings> storedSettingsInstance()
{
    static const std::shared_ptr<Settings> settings = [] {
        auto made = std::make_shared<Settings>();
        AdNetworkDebugSettingsStorage::instance()->addSettings(made);
        return made;
    }();
    return settings;
}

} // namespace nxad
