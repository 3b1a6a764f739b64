#pragma once

#include <curl/curl.h>

namespace NX3::Host {

/// libcurl's entry points, the library opened on the first transfer: a run that fetches nothing never maps it,
/// nor the TLS, LDAP and Kerberos libraries under it (some 6 MB resident at start).
struct CurlLibrary {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_perform) easyPerform;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_wakeup) multiWakeup;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_cleanup) multiCleanup;
};

/// The library, opened and set up (curl_global_init) once per process on the first call; null when it cannot be
/// opened or lacks an entry point, which is logged once.
const CurlLibrary* curlLibrary();

} // namespace NX3::Host
