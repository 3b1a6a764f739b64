/*
 * Holds one legal text as a default page plus pages by language, all with the same display URL,
 * and offers two dates to compare: the newest in the pages and the last one shown, which lives in
 * key-value storage.
 */
#include "nxkit/platform/ios/LegalDocument.h"

#include <algorithm>

namespace NX3::Legal {

// The first two are copied, not moved: the defaultPage line reads the parameters again, not the
// members.
LegalDocument::LegalDocument(std::shared_ptr<Services> services, Url displayUrl, Url defaultFetchUrl,
    std::string defaultFileName, std::string lastShownKey)
    : services(services)
    , displayUrl(displayUrl)
    , defaultPage(services, displayUrl, std::move(defaultFetchUrl), std::move(defaultFileName))
    , lastShownKey(std::move(lastShownKey))
{
}

void LegalDocument::addLocalization(const std::string& language, const Url& fetchUrl, const std::string& fileName)
{
    // emplace would also keep the first page, but only after building a second, whose constructor
    // reads files and may remove one.
    if (localizedPages.count(language))
        return;
    localizedPages.emplace(language, std::make_unique<LocalizedWebPage>(services, displayUrl, fetchUrl, fileName));
}

LocalizedWebPage& LegalDocument::getPage(const std::string& language)
{
    auto found = localizedPages.find(language);
    return found == localizedPages.end() ? defaultPage : *found->second;
}

void LegalDocument::update()
{
    defaultPage.tryToCache();
    for (auto& entry : localizedPages)
        entry.second->tryToCache();
}

int64_t LegalDocument::getLastShown() const
{
    auto storage = services->get<IKeyValueStorage>();
    return storage ? storage->getInt64(lastShownKey, 0) : 0;
}

void LegalDocument::raiseLastShown(int64_t date)
{
    auto storage = services->get<IKeyValueStorage>();
    // With 500 stored, 300 leaves 500.
    if (storage)
        storage->setInt64(lastShownKey, std::max(getLastShown(), date));
}

int64_t LegalDocument::getNewestUpdate() const
{
    int64_t newest = defaultPage.getLastUpdate();
    for (const auto& entry : localizedPages)
        newest = std::max(newest, entry.second->getLastUpdate());
    return newest;
}

} // namespace NX3::Legal
