/*
 * Opens the SDL2 shared library at run time and fills one table of function pointers from it, so
 * callers reach SDL through the table instead of linking to it. The first Get() runs Load(), which
 * opens the library and has Bind() look up each entry by name. The table is handed out only when
 * every lookup succeeds; otherwise callers get nullptr and a reason. Either outcome is kept for
 * the rest of the process.
 */
#include "platform/render/SdlLibrary.h"

#include <dlfcn.h>

#include <string>

namespace swish {

namespace {

// The soname the development package links against: the ABI these declarations describe.
constexpr const char* k_Soname = "libSDL2-2.0.so.0";

// Outcome of the one load: either `api` is set and `error` is empty, or `api` is null and `error`
// says why.
struct Loaded {
    const SdlLibrary* api = nullptr;
    std::string error;
};

// `Fn` is deduced from the table's field, so the cast takes its signature from there. Nothing
// checks that `name` belongs to that field: a mismatched pair still compiles.
template <typename Fn>
bool Bind(void* library, const char* name, Fn& fn, std::string& error) {
    fn = reinterpret_cast<Fn>(dlsym(library, name));
    if (!fn) error = std::string(k_Soname) + " has no " + name;
    return fn != nullptr;
}

Loaded Load() {
    Loaded out;
    void* library = dlopen(k_Soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror() describes the latest failure and clears it, so it is read once, before any
        // other dl call.
        const char* why = dlerror();
        out.error = std::string("cannot load ") + k_Soname + ": " + (why ? why : "unknown error");
        return out;
    }
    // Static because the returned pointer outlives this call.
    static SdlLibrary api;
    std::string& e = out.error;
    // && stops at the first missing function, so `error` names that one and later fields stay
    // null.
    const bool all =
        Bind(library, "SDL_InitSubSystem", api.InitSubSystem, e) && Bind(library, "SDL_QuitSubSystem", api.QuitSubSystem, e) &&
        Bind(library, "SDL_GetError", api.GetError, e) && Bind(library, "SDL_GetCurrentVideoDriver", api.GetCurrentVideoDriver, e) &&
        Bind(library, "SDL_SetHint", api.SetHint, e) && Bind(library, "SDL_GL_SetAttribute", api.GL_SetAttribute, e) &&
        Bind(library, "SDL_CreateWindow", api.CreateWindow, e) && Bind(library, "SDL_DestroyWindow", api.DestroyWindow, e) &&
        Bind(library, "SDL_SetWindowMinimumSize", api.SetWindowMinimumSize, e) &&
        Bind(library, "SDL_GetWindowSize", api.GetWindowSize, e) && Bind(library, "SDL_SetWindowSize", api.SetWindowSize, e) &&
        Bind(library, "SDL_GetWindowPosition", api.GetWindowPosition, e) &&
        Bind(library, "SDL_SetWindowPosition", api.SetWindowPosition, e) &&
        Bind(library, "SDL_GetWindowBordersSize", api.GetWindowBordersSize, e) &&
        Bind(library, "SDL_GetWindowDisplayIndex", api.GetWindowDisplayIndex, e) &&
        Bind(library, "SDL_GetWindowFlags", api.GetWindowFlags, e) && Bind(library, "SDL_ShowWindow", api.ShowWindow, e) &&
        Bind(library, "SDL_GetNumVideoDisplays", api.GetNumVideoDisplays, e) &&
        Bind(library, "SDL_GetDisplayUsableBounds", api.GetDisplayUsableBounds, e) && Bind(library, "SDL_GL_CreateContext", api.GL_CreateContext, e) &&
        Bind(library, "SDL_GL_DeleteContext", api.GL_DeleteContext, e) && Bind(library, "SDL_GL_MakeCurrent", api.GL_MakeCurrent, e) &&
        Bind(library, "SDL_GL_GetProcAddress", api.GL_GetProcAddress, e) &&
        Bind(library, "SDL_GL_SetSwapInterval", api.GL_SetSwapInterval, e) &&
        Bind(library, "SDL_GL_SwapWindow", api.GL_SwapWindow, e) && Bind(library, "SDL_GL_GetDrawableSize", api.GL_GetDrawableSize, e) &&
        Bind(library, "SDL_PollEvent", api.PollEvent, e) && Bind(library, "SDL_WaitEventTimeout", api.WaitEventTimeout, e) &&
        Bind(library, "SDL_ShowSimpleMessageBox", api.ShowSimpleMessageBox, e) &&
        Bind(library, "SDL_IsGameController", api.IsGameController, e) &&
        Bind(library, "SDL_GameControllerOpen", api.GameControllerOpen, e) &&
        Bind(library, "SDL_GameControllerClose", api.GameControllerClose, e) &&
        Bind(library, "SDL_GameControllerFromInstanceID", api.GameControllerFromInstanceID, e);
    // The library stays loaded to the end of the process: windows and the video system live in it.
    if (all) out.api = &api;
    return out;
}

}  // namespace

const SdlLibrary* SdlLibrary::Get(std::string* error) {
    // Initialised once, even with several threads calling; a failed load is remembered too, not
    // retried.
    static const Loaded loaded = Load();
    // On success the caller's string is left untouched.
    if (!loaded.api && error) *error = loaded.error;
    return loaded.api;
}

}  // namespace swish
