/*
 * Loads libcurl at run time and hands the rest of the program one table of its functions. The
 * first call of curlLibrary opens the library, fills the table by symbol name and runs curl's
 * global set-up; later calls return the same pointer. A null result is final too.
 */
#include "nxkit/platform/host/CurlLibrary.h"

#include "nxkit/core/Log.h"

#include <dlfcn.h>

#include <mutex>

namespace NX3::Host {

namespace {

// the name of the library's ABI, the one its package installs
constexpr char kLibraryName[] = "libcurl.so.4";

template <class Function>
bool bind(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The chain stops at the first missing symbol and leaves the later pointers null. openLibrary then
// returns null, so a half-filled table is not handed out.
bool bindAll(void* library, CurlLibrary& curl)
{
    return bind(library, "curl_global_init", curl.globalInit) && bind(library, "curl_easy_init", curl.easyInit) &&
           bind(library, "curl_easy_setopt", curl.easySetopt) && bind(library, "curl_easy_getinfo", curl.easyGetinfo) &&
           bind(library, "curl_easy_perform", curl.easyPerform) &&
           bind(library, "curl_easy_strerror", curl.easyStrerror) &&
           bind(library, "curl_easy_cleanup", curl.easyCleanup) &&
           bind(library, "curl_slist_append", curl.slistAppend) &&
           bind(library, "curl_slist_free_all", curl.slistFreeAll) && bind(library, "curl_multi_init", curl.multiInit) &&
           bind(library, "curl_multi_add_handle", curl.multiAddHandle) &&
           bind(library, "curl_multi_remove_handle", curl.multiRemoveHandle) &&
           bind(library, "curl_multi_perform", curl.multiPerform) && bind(library, "curl_multi_poll", curl.multiPoll) &&
           bind(library, "curl_multi_wakeup", curl.multiWakeup) &&
           bind(library, "curl_multi_info_read", curl.multiInfoRead) &&
           bind(library, "curl_multi_cleanup", curl.multiCleanup);
}

const CurlLibrary* openLibrary()
{
    // Static storage, because callers keep pointers to this table long after the function returns.
    static CurlLibrary curl{};
    // kept open for the process: handles and the global set-up live as long as it
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    // The short circuit keeps bindAll away from a null library. The log text relies on the same
    // test: dlerror is asked only when dlopen itself failed.
    if (!library || !bindAll(library, curl)) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Network, "No transfers: %1 cannot be used (%2)", kLibraryName,
                 library ? "an entry point is missing" : dlerror());
        return nullptr;
    }
    // Has to come before the first easyInit. Running inside call_once, it cannot race with a
    // second thread's first transfer.
    curl.globalInit(CURL_GLOBAL_DEFAULT);
    return &curl;
}

} // namespace

const CurlLibrary* curlLibrary()
{
    static std::once_flag once;
    static const CurlLibrary* library = nullptr;
    // Threads that arrive during the first call wait here until the pointer is set. A failure
    // counts as done, so a missing library is not looked for again.
    std::call_once(once, [] { library = openLibrary(); });
    return library;
}

} // namespace NX3::Host
