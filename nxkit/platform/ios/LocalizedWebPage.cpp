/*
 * Keeps a legal page on disk, dated by an element inside the page itself, and opens it for the
 * user. The constructor takes the date from the downloaded copy in application data, or else from
 * the one in the assets. tryToCache fetches the page, and onFetched replaces the downloaded copy
 * unless the new one is undated or older. lastUpdate ties these together, with 0 standing for no
 * usable date.
 */
#include "nxkit/platform/ios/LocalizedWebPage.h"

#include "nxkit/core/IFileSystem.h"
#include "nxkit/core/LoadXmlDocument.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/MemoryInputStream.h"
#include "nxkit/core/ThreadType.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/ios/INetworkManager.h"
#include "nxkit/platform/ios/XmlTreeWalker.h"

#include <ctime>
#include <pugixml.hpp>

namespace NX3::Legal {

namespace {

const char kTag[] = "LegalWebPage";

std::string readAll(IInputStream& stream)
{
    std::string bytes;
    char chunk[4096];
    while (uint64_t count = stream.read(chunk, sizeof(chunk)))
        bytes.append(chunk, count);
    return bytes;
}

std::string findUpdateDate(pugi::xml_document& document)
{
    std::string date;
    xmlTreeWalker walker(
        [&date](pugi::xml_node node) {
            const pugi::xml_attribute datetime = node.attribute("datetime");
            // A matching element without a datetime does not end the search; a later one may still
            // carry the date.
            if (std::string(node.attribute("id").value()) != "update-date" || !datetime)
                return true;
            date = datetime.value();
            return false;
        },
        "time");
    document.traverse(walker);
    return date;
}

} // namespace

// Every failure gives 0, which callers read as no date.
int64_t parseLastUpdateTimeStamp(const std::shared_ptr<IInputStream>& stream, const std::string& pageName)
{
    pugi::xml_document document;
    if (!stream || !loadXmlDocument(stream, document)) {
        log(LogLevel::Error, kTag, "'%1': Couldn't parse legal web page - invalid XML document.", pageName);
        return 0;
    }
    const std::string date = findUpdateDate(document);
    if (date.empty()) {
        log(LogLevel::Error, kTag, "'%1': Legal page doesn't have last update date.", pageName);
        return 0;
    }
    std::tm parts {};
    // strptime ignores what follows the pattern, so a datetime with a time of day still parses and
    // counts as the start of that day.
    if (!strptime(date.c_str(), "%Y-%m-%d", &parts)) {
        log(LogLevel::Error, kTag, "'%1': Parsing of last update date of legal page failed.", pageName);
        return 0;
    }
    parts.tm_isdst = 0;
    // mktime takes the parts as local time: 1970-01-02 gives 86400 in UTC and another value in
    // other zones. Compare the result only with stamps made the same way.
    return static_cast<int64_t>(mktime(&parts));
}

// m_self lets callbacks find out whether the page still exists: it goes away with the page, and
// weak pointers to it then lock to null. It stores this address, so the page must not be moved in
// memory.
LocalizedWebPage::LocalizedWebPage(std::shared_ptr<Services> services, Url displayUrl, Url fetchUrl, std::string fileName)
    : services(std::move(services))
    , displayUrl(std::move(displayUrl))
    , fetchUrl(std::move(fetchUrl))
    , fileName(std::move(fileName))
    , m_self(std::make_shared<LocalizedWebPage*>(this))
{
    readLastUpdate();
}

void LocalizedWebPage::readLastUpdate()
{
    log(LogLevel::Trace, kTag, "'%1': Parsing the last update date of this legal page...", fileName);
    auto files = services->get<IFileSystem>();
    if (!files)
        return;
    if (files->fileExists(FileSystemLocation::ApplicationData, fileName)) {
        lastUpdate = parseLastUpdateTimeStamp(files->openFile(FileSystemLocation::ApplicationData, fileName), fileName);
        if (lastUpdate == 0) {
            log(LogLevel::Trace, kTag, "'%1': Last update date of this legal page is invalid. Will remove it.", fileName);
            // show() prefers a downloaded copy whenever the file exists, so an undated one left
            // here would keep hiding the page in the assets.
            files->removeFile(FileSystemLocation::ApplicationData, fileName);
        }
    }
    if (lastUpdate == 0 && files->fileExists(FileSystemLocation::Assets, fileName))
        lastUpdate = parseLastUpdateTimeStamp(files->openFile(FileSystemLocation::Assets, fileName), fileName);
    log(LogLevel::Trace, kTag, "'%1': Last update date of this legal page is '%2'.", fileName, lastUpdate);
}

bool LocalizedWebPage::show()
{
    auto network = services->get<INetworkManager>();
    auto files = services->get<IFileSystem>();
    if (!network || !files)
        return false;
    const NetworkStatus status = network->getNetworkStatus();
    const bool online = status == NetworkStatus::Wifi || status == NetworkStatus::Cellular;
    // without a web host the address is a bare path: the page on disk is the one there is, online or not
    const bool hosted = displayUrl.getScheme() == "https" || displayUrl.getScheme() == "http";
    // The second call is made only when the first one returns false.
    if (online && hosted)
        return network->openUrlInApp(displayUrl) || network->openUrl(displayUrl);
    // Past this point are NotReachable, Unknown, and online without a web host; any other status
    // opens nothing.
    if (!online && status != NetworkStatus::NotReachable && status != NetworkStatus::Unknown)
        return false;
    const FileSystemLocation location = files->fileExists(FileSystemLocation::ApplicationData, fileName)
        ? FileSystemLocation::ApplicationData
        : FileSystemLocation::Assets;
    return network->openUrlInApp(files->getFileUrl(location, fileName));
}

void LocalizedWebPage::tryToCache()
{
    auto network = services->get<INetworkManager>();
    if (!network)
        return;
    HttpRequest request;
    request.url = fetchUrl;
    request.maxBodyBytes = Host::kDocumentReplyLimit;
    // Weak, so a pending request neither keeps the page alive nor reaches it after its
    // destruction.
    std::weak_ptr<LocalizedWebPage*> page = m_self;
    network->sendRequest(request, static_cast<int>(ThreadType::Main3), HttpCallbackPolicy::OnComplete,
        [page](std::shared_ptr<HttpResponse> response) {
            auto self = page.lock();
            if (!self)
                return;
            LocalizedWebPage& target = **self;
            // Both are checked, since an Ok status comes ahead of the body and does not prove that
            // the body arrived whole.
            if (response->status != HttpStatus::Ok || response->failed.load(std::memory_order_acquire)) {
                log(LogLevel::Warning, kTag, "'%1': Failed to cache legal page.", target.fetchUrl.toString());
                return;
            }
            target.onFetched(readAll(*response->body));
        });
}

void LocalizedWebPage::onFetched(const std::string& bytes)
{
    const std::string name = fetchUrl.toString();
    log(LogLevel::Trace, kTag, "Successfully fetched legal page: '%1'. Parsing...", name);
    const int64_t date = parseLastUpdateTimeStamp(std::make_shared<MemoryInputStream>(bytes.data(), bytes.size()), fileName);
    if (date <= 0) {
        log(LogLevel::Warning, kTag, "'%1': Couldn't parse last update date of legal page. Won't save the new version.", name);
        return;
    }
    // An equal date is still saved, so a page corrected without a new date gets through: with
    // lastUpdate at 200, 199 is refused while 200 and 201 are written.
    if (date < lastUpdate) {
        log(LogLevel::Trace, kTag, "'%1': Cached legal page is newer than the fetched one. Won't save the new version.", name);
        return;
    }
    auto files = services->get<IFileSystem>();
    const std::string path = files ? files->getFullPath(FileSystemLocation::ApplicationData, fileName) : "";
    // replaced as a whole, so an interrupted write never leaves half a page behind
    if (path.empty() || !Host::writeFileAtomically(path, bytes)) {
        log(LogLevel::Warning, kTag, "'%1': Couldn't save fetched legal page. Will use the old one.", name);
        return;
    }
    // Set only after the write has succeeded, so the date in memory never runs ahead of the page
    // on disk.
    lastUpdate = date;
    log(LogLevel::Trace, kTag, "'%1': Successfully updated legal page. New time stamp: '%2'.", name, date);
}

} // namespace NX3::Legal
