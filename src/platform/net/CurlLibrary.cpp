/*
 * Loads libcurl at run time and fills a table with pointers to its functions. Get triggers the
 * load on its first call and hands out the table, or null when the library or a needed function is
 * missing, so callers must check the result.
 */
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "core/Log.h"

namespace swish {

namespace {

// The soname the development package links against: version 4 is the ABI these declarations
// describe.
constexpr const char* k_Soname = "libcurl.so.4";

// The field passed in decides the type of the pointer; dlsym matches by name alone, so a wrong
// declaration would not be noticed here.
template <typename Fn>
bool Bind(void* library, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(dlsym(library, name));
    if (!fn) LogLine("network: ", k_Soname, " has no ", name);
    return fn != nullptr;
}

const CurlLibrary* Load() {
    // RTLD_NOW makes unresolved functions fail here and not at a later call; RTLD_LOCAL keeps
    // curl's symbols from resolving references in libraries loaded afterwards.
    void* library = dlopen(k_Soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        LogLine("network: cannot load ", k_Soname, ": ", why ? why : "unknown error");
        return nullptr;
    }
    static CurlLibrary api;
    // The chain stops at the first name not found, so only that one is logged.
    const bool all = Bind(library, "curl_global_init", api.global_init) &&
                     Bind(library, "curl_global_cleanup", api.global_cleanup) &&
                     Bind(library, "curl_easy_init", api.easy_init) && Bind(library, "curl_easy_cleanup", api.easy_cleanup) &&
                     Bind(library, "curl_easy_setopt", api.easy_setopt) && Bind(library, "curl_easy_getinfo", api.easy_getinfo) &&
                     Bind(library, "curl_easy_strerror", api.easy_strerror) && Bind(library, "curl_multi_init", api.multi_init) &&
                     Bind(library, "curl_multi_cleanup", api.multi_cleanup) &&
                     Bind(library, "curl_multi_add_handle", api.multi_add_handle) &&
                     Bind(library, "curl_multi_remove_handle", api.multi_remove_handle) &&
                     Bind(library, "curl_multi_perform", api.multi_perform) &&
                     Bind(library, "curl_multi_info_read", api.multi_info_read) && Bind(library, "curl_multi_poll", api.multi_poll);
    // The library stays loaded to the end of the process: transfers and its global state live in it.
    return all ? &api : nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    // Initialised once, even when threads race to the first call; a failed load stays null and is
    // not retried.
    static const CurlLibrary* const api = Load();
    return api;
}

}  // namespace swish
