/*
 * Checks an address and passes it either to an installed opener or to xdg-open. openUrl runs
 * isWebUrl first, so neither launcher sees a refused link. The child process is reaped on a
 * detached thread, and the caller gets its answer at once.
 */
#include "nxkit/platform/host/UrlLauncher.h"

#include "nxkit/core/Log.h"
#include "nxkit/platform/host/HostDisplay.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <thread>

extern char** environ;

namespace NX3::Host {

namespace {

const char kTag[] = "Links";

std::function<bool(const std::string&)>& opener()
{
    static std::function<bool(const std::string&)> installed;
    return installed;
}

bool hasPrefixIgnoringCase(const std::string& text, const std::string& prefix)
{
    // Only the text is lowered, so the prefix must be given in lower case.
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(),
            [](char expected, char c) { return std::tolower(static_cast<unsigned char>(c)) == expected; });
}

// A link is outside input: its control characters must not start lines of their own in the log.
std::string printable(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    return out;
}

// True means that the process started, not that a page was shown.
bool launchXdgOpen(const std::string& url)
{
    if (!hasDesktopDisplay()) {
        log(LogLevel::Info, kTag, "No display: not opening %1", printable(url));
        return false;
    }
    // argv, not a command line: the address is one argument whatever it holds
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program, nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so errno is not read here.
    if (failed != 0) {
        log(LogLevel::Warning, kTag, "Cannot start xdg-open: error %1", failed);
        return false;
    }
    // some desktops run the browser in the foreground: reap it without waiting here
    std::thread([child] {
        int status = 0;
        // A signal can interrupt the wait; without the retry the child could stay a zombie.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace

bool isWebUrl(const std::string& url)
{
    const bool controlOrSpace = std::any_of(url.begin(), url.end(),
        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
    if (controlOrSpace)
        return false;
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (hasPrefixIgnoringCase(url, prefix))
            return url.size() > prefix.size() && url[prefix.size()] != '/';
    }
    return false;
}

bool openUrl(const std::string& url)
{
    if (!isWebUrl(url)) {
        log(LogLevel::Info, kTag, "Not opening a link that is not http or https: %1", printable(url));
        return false;
    }
    // Logged as it is: isWebUrl has already refused control characters.
    log(LogLevel::Info, kTag, "Opening %1", url);
    return opener() ? opener()(url) : launchXdgOpen(url);
}

void setUrlOpener(std::function<bool(const std::string& url)> replacement)
{
    opener() = std::move(replacement);
}

} // namespace NX3::Host
