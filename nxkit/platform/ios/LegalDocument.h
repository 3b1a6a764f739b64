#pragma once

#include "nxkit/core/IKeyValueStorage.h"
#include "nxkit/platform/ios/LocalizedWebPage.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace NX3::Legal {

/// One legal document: a default page, pages per language, and the newest
/// date the user has seen, kept under its own key.
class LegalDocument {
public:
    LegalDocument(std::shared_ptr<Services> services, Url displayUrl, Url defaultFetchUrl, std::string defaultFileName,
        std::string lastShownKey);

    /// Adds the language's page unless the language has one already.
    void addLocalization(const std::string& language, const Url& fetchUrl, const std::string& fileName);
    /// The language's page, else the default page.
    LocalizedWebPage& getPage(const std::string& language);
    /// Downloads the default page, then every localized one.
    void update();
    /// The stored last-shown date, 0 when none.
    int64_t getLastShown() const;
    /// Stores the larger of the stored date and the given one.
    void raiseLastShown(int64_t date);
    /// The newest date among all its pages.
    int64_t getNewestUpdate() const;

private:
    std::shared_ptr<Services> services;
    Url displayUrl;
    std::unordered_map<std::string, std::unique_ptr<LocalizedWebPage>> localizedPages;
    LocalizedWebPage defaultPage;
    std::string lastShownKey;
};

} // namespace NX3::Legal
