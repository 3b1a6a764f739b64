/*
 * Keeps one process-wide path behind a mutex; the getter returns a copy, so callers hold no
 * reference into shared state.
 */
#include "nxkit/platform/host/TrustedAuthorities.h"

#include <mutex>

namespace NX3::Host {

namespace {

std::mutex g_lock;
std::string g_file;

} // namespace

void setTrustedAuthorityFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_file = path;
}

std::string trustedAuthorityFile()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_file;
}

} // namespace NX3::Host
