#include "game/online/FileFetcher.h"

#include "nxkit/core/Log.h"

namespace {

bool noDataHost(const std::vector<std::string>& names, const std::string&)
{
    for (const std::string& name : names)
        NX3::log(NX3::LogLevel::Info, "Online", "No data host set: %1 is not fetched", name);
    return false;
}

} // namespace

FileFetcher::Transfer FileFetcher::transfer = noDataHost;

FileFetcher::FileFetcher(std::vector<std::string> names)
    : names(std::move(names))
{
}

FileFetcher::FileFetcher(std::vector<std::string> names, std::string urlTemplate)
    : names(std::move(names))
    , urlTemplate(std::move(urlTemplate))
{
}

void FileFetcher::fetch(const std::function<void(bool fetched)>& completion) const
{
    const bool fetched = transfer && transfer(names, urlTemplate);
    if (completion)
        completion(fetched);
}
