// The window library, loaded when the first window opens instead of at every start: a headless run
// does not map it, nor the thirty-odd display, input and sound-server libraries under it. Loaded
// by its ABI name from the system's library path, as the dynamic linker would have found it; the
// functions keep the header's own types.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace swish {

struct SdlLibrary {
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_GetError) GetError;
    decltype(&SDL_GetCurrentVideoDriver) GetCurrentVideoDriver;
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_GL_SetAttribute) GL_SetAttribute;
    decltype(&SDL_CreateWindow) CreateWindow;
    decltype(&SDL_DestroyWindow) DestroyWindow;
    decltype(&SDL_SetWindowMinimumSize) SetWindowMinimumSize;
    decltype(&SDL_GetWindowSize) GetWindowSize;
    decltype(&SDL_SetWindowSize) SetWindowSize;
    decltype(&SDL_GetWindowPosition) GetWindowPosition;
    decltype(&SDL_SetWindowPosition) SetWindowPosition;
    decltype(&SDL_GetWindowBordersSize) GetWindowBordersSize;
    decltype(&SDL_GetWindowDisplayIndex) GetWindowDisplayIndex;
    decltype(&SDL_GetWindowFlags) GetWindowFlags;
    decltype(&SDL_ShowWindow) ShowWindow;
    decltype(&SDL_GetNumVideoDisplays) GetNumVideoDisplays;
    decltype(&SDL_GetDisplayUsableBounds) GetDisplayUsableBounds;
    decltype(&SDL_GL_CreateContext) GL_CreateContext;
    decltype(&SDL_GL_DeleteContext) GL_DeleteContext;
    decltype(&SDL_GL_MakeCurrent) GL_MakeCurrent;
    decltype(&SDL_GL_GetProcAddress) GL_GetProcAddress;
    decltype(&SDL_GL_SetSwapInterval) GL_SetSwapInterval;
    decltype(&SDL_GL_SwapWindow) GL_SwapWindow;
    decltype(&SDL_GL_GetDrawableSize) GL_GetDrawableSize;
    decltype(&SDL_PollEvent) PollEvent;
    decltype(&SDL_WaitEventTimeout) WaitEventTimeout;
    decltype(&SDL_ShowSimpleMessageBox) ShowSimpleMessageBox;
    decltype(&SDL_IsGameController) IsGameController;
    decltype(&SDL_GameControllerOpen) GameControllerOpen;
    decltype(&SDL_GameControllerClose) GameControllerClose;
    decltype(&SDL_GameControllerFromInstanceID) GameControllerFromInstanceID;

    // The library, loaded on the first call; nullptr, with the reason in `error`, when it cannot
    // be loaded or lacks a function.
    static const SdlLibrary* Get(std::string* error = nullptr);
};

}  // namespace swish
