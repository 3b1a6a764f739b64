#pragma once

#include "nxkit/platform/ios/IInfoPresenter.h"
#include "nxkit/platform/ios/LegalDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace NX3::Legal {

/// The privacy policy and the terms of service on the maker's web host, in a
/// default language and in "de", "es" and "ru". Main thread only.
class HalvoInfoPresenter : public IInfoPresenter {
public:
    /// webBase is the web host's address without a trailing "/" (a setting of the build).
    HalvoInfoPresenter(std::shared_ptr<Services> services, const std::string& webBase);

    bool show(InfoType type, const std::string& language) override;
    void update(int32_t types) override;
    bool hasUpdates(int32_t types, const std::string& language) override;
    void markShown(int32_t types, const std::string& language) override;
    void markShownInAllLanguages(int32_t types) override;

private:
    /// The selected documents, privacy policy first.
    std::vector<LegalDocument*> selected(int32_t types);

    LegalDocument privacyPolicy;
    LegalDocument termsOfService;
};

} // namespace NX3::Legal
