// The transfer library, loaded the first time a request needs it instead of at every start: a run
// that sends nothing (headless, offline, statistics kept in a file) does not map it or the thirty
// libraries it brings (TLS, Kerberos, LDAP, ...). Loaded by its ABI name from the system's library
// path, as the dynamic linker would have found it; the functions keep the header's own types.
#pragma once

#include <curl/curl.h>

namespace swish {

struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_global_cleanup) global_cleanup;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;

    // The library, loaded on the first call (thread-safe); nullptr, after one log line, when it
    // cannot be loaded or lacks a function.
    static const CurlLibrary* Get();
};

}  // namespace swish
