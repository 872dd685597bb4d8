// The OpenGL 3.3 core functions the renderer uses, loaded at run time from the context's driver
// (SDL_GL_GetProcAddress), so nothing links against a particular GL library. Only the function
// types and constants come from the Khronos header; the functions live in namespace swish.
#pragma once

#include <GL/glcorearb.h>

#include <string>

namespace swish {

// The one list of functions, written as an X-macro: it expands X(type, name) once per entry, so
// the declarations below and the loader in Gl.cpp always cover the same set. Adding an entry here
// declares the function, looks it up and makes it required, since LoadGlFunctions fails on a
// driver without it. The name doubles as the text given to the loader, so it must be spelled
// exactly as GL spells it. The type must be that function's own pointer type, because the loader
// casts to it unchecked. Each line but the last needs its backslash.
#define SWISH_GL_FUNCTIONS(X)                                       \
    X(PFNGLGETSTRINGPROC, glGetString)                              \
    X(PFNGLGETERRORPROC, glGetError)                                \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                          \
    X(PFNGLVIEWPORTPROC, glViewport)                                \
    X(PFNGLSCISSORPROC, glScissor)                                  \
    X(PFNGLCLEARCOLORPROC, glClearColor)                            \
    X(PFNGLCLEARPROC, glClear)                                      \
    X(PFNGLENABLEPROC, glEnable)                                    \
    X(PFNGLDISABLEPROC, glDisable)                                  \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                              \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)              \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                              \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                              \
    X(PFNGLCULLFACEPROC, glCullFace)                                \
    X(PFNGLFRONTFACEPROC, glFrontFace)                              \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                          \
    X(PFNGLREADPIXELSPROC, glReadPixels)                            \
    X(PFNGLFINISHPROC, glFinish)                                    \
    X(PFNGLFLUSHPROC, glFlush)                                      \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                          \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                    \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                          \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                      \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                            \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                      \
    X(PFNGLTEXPARAMETERIVPROC, glTexParameteriv)                    \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                    \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                            \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                      \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                            \
    X(PFNGLBUFFERDATAPROC, glBufferData)                            \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                      \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                  \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)            \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                  \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)  \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)          \
    X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f)                    \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                            \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                        \
    X(PFNGLCREATESHADERPROC, glCreateShader)                        \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                        \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                        \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                      \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                          \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                      \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                      \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                        \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)            \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                          \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                        \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)              \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                            \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)            \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                              \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                              \
    X(PFNGLUNIFORM1FVPROC, glUniform1fv)                            \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                              \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                              \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                              \
    X(PFNGLUNIFORM3FVPROC, glUniform3fv)                            \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv)                            \
    X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)                \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)

// Turns an entry into a pointer variable, so X(PFNGLCLEARPROC, glClear) becomes `inline
// PFNGLCLEARPROC glClear = nullptr;`. `inline` gives the whole program one variable however many
// sources include this header; without it each would define its own and the link would fail. The
// pointers start out null, so a call through one is valid only after LoadGlFunctions has filled
// it.
#define SWISH_GL_DECLARE(type, name) inline type name = nullptr;
// Expands to one variable per entry, with the semicolons supplied by the macro. The helper is
// undefined straight afterwards so that it does not leak into the files that include this header.
SWISH_GL_FUNCTIONS(SWISH_GL_DECLARE)
#undef SWISH_GL_DECLARE

// Loads every function through `getProcAddress` (the current context's loader). Returns false and
// names the first missing function in `error` when the driver lacks one.
bool LoadGlFunctions(void* (*getProcAddress)(const char*), std::string* error = nullptr);
// True only when the latest LoadGlFunctions call found every function: false before the first call
// and after a failed one, even if an earlier load succeeded. After a failure the pointers listed
// before the missing one already hold their new values, the missing one is null, and those after
// it are untouched.
bool GlFunctionsLoaded();

}  // namespace swish
