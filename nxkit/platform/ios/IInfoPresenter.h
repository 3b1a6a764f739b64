#pragma once

#include <cstdint>
#include <string>

namespace NX3::Legal {

/// Bit values; masks select several.
enum InfoType : int32_t {
    PrivacyPolicy = 1,
    TermsOfService = 2,
};

/// Shows the legal documents and tells whether they changed since the user saw them.
class IInfoPresenter {
public:
    virtual ~IInfoPresenter() = default;
    /// Any value but TermsOfService shows the privacy policy.
    virtual bool show(InfoType type, const std::string& language) = 0;
    virtual void update(int32_t types) = 0;
    virtual bool hasUpdates(int32_t types, const std::string& language) = 0;
    virtual void markShown(int32_t types, const std::string& language) = 0;
    virtual void markShownInAllLanguages(int32_t types) = 0;
};

} // namespace NX3::Legal
