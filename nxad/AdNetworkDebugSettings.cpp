/*
 * Keeps per-format switches for ad networks at three levels. The in-memory class holds two sets,
 * in which membership means "on". The platform-independent class forwards to such an object, made
 * lazily from its own name and formats. The container holds no switches and passes calls to its
 * children, skipping those that do not serve the format.
 */
#include "nxad/AdNetworkDebugSettings.h"

namespace nxad {

namespace {

// Repeating a call is harmless: inserting a present format or erasing an absent one changes
// nothing.
void setMember(AdFormats& formats, AdFormat format, bool member)
{
    if (member) {
        formats.insert(format);
    } else {
        formats.erase(format);
    }
}

// The switches of a platform-independent network, with its name and formats as they
// were when the first switch was touched.
class SettingsImplementation : public AdNetworkDebugSettingsCpp {
public:
    SettingsImplementation(std::string name, AdFormats formats)
        : networkName(std::move(name))
        , formats(std::move(formats))
    {
    }
    AdFormats supportedFormats() override { return formats; }
    std::string name() override { return networkName; }

private:
    std::string networkName;
    AdFormats formats;
};

} // namespace

void AdNetworkDebugSettingsCpp::setEnabled(AdFormat format, bool enabled) { setMember(enabledFormats, format, enabled); }

bool AdNetworkDebugSettingsCpp::isEnabled(AdFormat format) { return enabledFormats.contains(format); }

void AdNetworkDebugSettingsCpp::setLoading(AdFormat format, bool loading) { setMember(loadingFormats, format, loading); }

bool AdNetworkDebugSettingsCpp::isLoading(AdFormat format) { return loadingFormats.contains(format); }

AdNetworkDebugSettings& AdNetworkDebugSettingsPlatformIndependent::implementation()
{
    // Made here and not in a constructor, because `name` and `supportedFormats` are virtual and a
    // base constructor cannot reach the derived class's versions.
    if (!impl) {
        impl = std::make_unique<SettingsImplementation>(name(), supportedFormats());
    }
    return *impl;
}

void AdNetworkDebugSettingsPlatformIndependent::setEnabled(AdFormat format, bool enabled)
{
    implementation().setEnabled(format, enabled);
}

bool AdNetworkDebugSettingsPlatformIndependent::isEnabled(AdFormat format) { return implementation().isEnabled(format); }

void AdNetworkDebugSettingsPlatformIndependent::setLoading(AdFormat format, bool loading)
{
    implementation().setLoading(format, loading);
}

bool AdNetworkDebugSettingsPlatformIndependent::isLoading(AdFormat format) { return implementation().isLoading(format); }

AdNetworkDebugSettingsContainer::AdNetworkDebugSettingsContainer(
    std::vector<std::shared_ptr<AdNetworkDebugSettings>> children)
    : children(std::move(children))
{
}

void AdNetworkDebugSettingsContainer::setEnabled(AdFormat format, bool enabled)
{
    for (const auto& child : children) {
        // Without this test a child would also record switches for formats it does not serve.
        if (child->supportedFormats().contains(format)) {
            child->setEnabled(format, enabled);
        }
    }
}

// Shared by both queries; the call through the member pointer is still virtual, so each child's
// own override answers. The format test matters because in-memory switches start with every format
// enabled: a child serving only `Banner` would otherwise report `Interstitial` as enabled. No
// children gives false.
bool AdNetworkDebugSettingsContainer::anyChild(AdFormat format, bool (AdNetworkDebugSettings::*query)(AdFormat))
{
    for (const auto& child : children) {
        if (child->supportedFormats().contains(format) && ((*child).*query)(format)) {
            return true;
        }
    }
    return false;
}

bool AdNetworkDebugSettingsContainer::isEnabled(AdFormat format)
{
    return anyChild(format, &AdNetworkDebugSettings::isEnabled);
}

void AdNetworkDebugSettingsContainer::setLoading(AdFormat, bool) { }

bool AdNetworkDebugSettingsContainer::isLoading(AdFormat format)
{
    return anyChild(format, &AdNetworkDebugSettings::isLoading);
}

AdFormats AdNetworkDebugSettingsContainer::supportedFormats()
{
    // A separate flag, since an empty union is a valid result and could not mark the cache as
    // unfilled. Formats a child gains after the first call do not appear.
    if (!formatsCached) {
        for (const auto& child : children) {
            // `supportedFormats` returns a copy, so merging takes nodes from that temporary and
            // leaves the child's own set alone; duplicates are dropped.
            cachedFormats.merge(child->supportedFormats());
        }
        formatsCached = true;
    }
    return cachedFormats;
}

std::shared_ptr<AdNetworkDebugSettingsStorage> AdNetworkDebugSettingsStorage::instance()
{
    // Returned by shared pointer, so a caller that keeps it can still use the storage while other
    // statics are being destroyed.
    static const auto storage = std::make_shared<AdNetworkDebugSettingsStorage>();
    return storage;
}

void AdNetworkDebugSettingsStorage::addSettings(std::shared_ptr<AdNetworkDebugSettings> settings)
{
    if (settings) {
        list.push_back(std::move(settings));
    }
}

} // namespace nxad
