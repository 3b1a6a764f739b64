#pragma once

#include <functional>
#include <string>
#include <vector>

/// Fetches data files into the caches folder and tells when it is done. The
/// online client is not built yet and this build sets no data host, so nothing
/// is fetched: `transfer` logs the names and answers false. Tests replace it.
/// Main thread only.
class FileFetcher {
public:
    /// The names, the address template ("%1" takes a name; empty: the data server);
    /// answers whether every file arrived whole.
    using Transfer = std::function<bool(const std::vector<std::string>& names, const std::string& urlTemplate)>;
    static Transfer transfer;

    /// From the data server.
    explicit FileFetcher(std::vector<std::string> names);
    /// From `urlTemplate`; the names must be safe to put into it as they are.
    FileFetcher(std::vector<std::string> names, std::string urlTemplate);

    /// Runs the transfer, then the completion (when given) with its answer.
    void fetch(const std::function<void(bool fetched)>& completion) const;

private:
    std::vector<std::string> names;
    std::string urlTemplate;
};
