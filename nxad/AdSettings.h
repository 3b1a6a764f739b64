#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace NX3 {
class Services;
}

namespace nxad {

using Targeting = std::map<std::string, std::string>;

/// Posted on the application's bus when the child-directed flag changes.
struct ChildDirectedTreatmentChanged {
    bool childDirected = false;
};

/// Posted on the application's bus when the data consent changes; the mediation
/// adapter passes it on to its network.
struct GdprConsentStatusChanged {
    bool consent = false;
};

/// The per-user ad flags and the custom targeting of ad requests. A service.
class AdSettings {
public:
    explicit AdSettings(const std::shared_ptr<NX3::Services>& services);
    virtual ~AdSettings() = default;

    bool isChildDirected() const { return childDirected; }
    /// Posts `ChildDirectedTreatmentChanged` when the value changes.
    void setChildDirected(bool value);
    bool hasGdprConsent() const { return gdprConsent; }
    /// Posts `GdprConsentStatusChanged` when the value changes.
    void setGdprConsent(bool value);
    void setTargetingProvider(std::function<Targeting()> provider);
    /// The provider's pairs; empty without a provider.
    Targeting targeting() const;
    /// The mediation network's application key, from the build's settings; empty leaves
    /// the network off.
    const std::string& mediationAppKey() const { return appKey; }
    void setMediationAppKey(std::string key) { appKey = std::move(key); }

private:
    template <typename Event>
    void postChange(bool changed, const Event& event);

    // weak: the locator holds these settings, and a strong hold back would keep both alive
    std::weak_ptr<NX3::Services> services;
    bool childDirected = false;
    bool gdprConsent = false;
    std::function<Targeting()> targetingProvider;
    std::string appKey;
};

/// Registers fresh settings over `services` (replacing earlier ones) and hands the
/// locator to `NxAdContext`. Once, during start-up registration.
void registerAdSettings(const std::shared_ptr<NX3::Services>& services);

} // namespace nxad
