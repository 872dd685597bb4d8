/*
 * Looks up each GL function in the header's list through a caller-supplied loader, stops at the
 * first one missing, and remembers whether the latest load found them all.
 */
#include "platform/render/Gl.h"

namespace swish {

namespace {
bool g_loaded = false;
}

bool LoadGlFunctions(void* (*getProcAddress)(const char*), std::string* error) {
    // Cleared first so that a failed reload does not leave an earlier success standing.
    g_loaded = false;
#define SWISH_GL_LOAD(type, name)                                  \
    name = reinterpret_cast<type>(getProcAddress(#name));          \
    if (!name) {                                                   \
        if (error) *error = "the GL driver has no " #name;         \
        return false;                                              \
    }
    SWISH_GL_FUNCTIONS(SWISH_GL_LOAD)
#undef SWISH_GL_LOAD
    g_loaded = true;
    return true;
}

bool GlFunctionsLoaded() { return g_loaded; }

}  // namespace swish
