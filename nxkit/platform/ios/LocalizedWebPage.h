#pragma once

#include "nxkit/core/IInputStream.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/Url.h"

#include <cstdint>
#include <memory>
#include <string>

namespace NX3::Legal {

/// The date in the page's <time id="update-date" datetime="%Y-%m-%d"> as local
/// midnight in seconds since 1970; 0 when the page or the date is not valid.
int64_t parseLastUpdateTimeStamp(const std::shared_ptr<IInputStream>& stream, const std::string& pageName);

/// One language's copy of a legal document: shown online from displayUrl,
/// cached from fetchUrl into fileName in the application data folder.
class LocalizedWebPage {
public:
    /// Reads the date of the cached (else shipped) copy at once.
    LocalizedWebPage(std::shared_ptr<Services> services, Url displayUrl, Url fetchUrl, std::string fileName);

    LocalizedWebPage(const LocalizedWebPage&) = delete;
    LocalizedWebPage& operator=(const LocalizedWebPage&) = delete;

    /// Online in the in-application browser, else the cached or shipped copy; false when nothing opened.
    bool show();
    /// Downloads the page and keeps it when its date is not older than the known one.
    void tryToCache();
    int64_t getLastUpdate() const { return lastUpdate; }

private:
    void readLastUpdate();
    void onFetched(const std::string& bytes);

    std::shared_ptr<Services> services;
    Url displayUrl;
    Url fetchUrl;
    std::string fileName;
    int64_t lastUpdate = 0;
    /// Downloads refer to the page through this, so a reply after the page is gone finds nothing.
    std::shared_ptr<LocalizedWebPage*> m_self;
};

} // namespace NX3::Legal
