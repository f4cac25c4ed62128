/*
 * Declares the table through which the renderer reaches OpenGL ES, built from a single macro list
 * of functions. The list is expanded once here to declare the pointers and again in the source
 * file to look them up or link them, so one added row extends all of these together. On the
 * desktop the GL header supplies just types and constants, because its prototypes are switched off
 * before it is included. One of the two filling functions must run before the first call through
 * gl(), since the pointers start out null.
 */
#pragma once

// The one GL path: OpenGL ES 3.0, which is also WebGL 2. On the desktop the
// functions come from the driver at run time (so the program starts without
// GL installed); in the browser they are the toolchain's own.
#ifndef __EMSCRIPTEN__
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES3/gl3.h>

#include <optional>
#include <string>

namespace render {

// X(Name, PROCNAME): the GL function glName, whose pointer type is
// PFNGLPROCNAMEPROC.
#define GLEANER_GL_FUNCTIONS(X)                                     \
  X(ActiveTexture, ACTIVETEXTURE)                                   \
  X(AttachShader, ATTACHSHADER)                                     \
  X(BindAttribLocation, BINDATTRIBLOCATION)                         \
  X(BindBuffer, BINDBUFFER)                                         \
  X(BindFramebuffer, BINDFRAMEBUFFER)                               \
  X(BindRenderbuffer, BINDRENDERBUFFER)                             \
  X(BindTexture, BINDTEXTURE)                                       \
  X(BindVertexArray, BINDVERTEXARRAY)                               \
  X(BlendFuncSeparate, BLENDFUNCSEPARATE)                           \
  X(BlitFramebuffer, BLITFRAMEBUFFER)                               \
  X(BufferData, BUFFERDATA)                                         \
  X(BufferSubData, BUFFERSUBDATA)                                   \
  X(CheckFramebufferStatus, CHECKFRAMEBUFFERSTATUS)                 \
  X(Clear, CLEAR)                                                   \
  X(ClearColor, CLEARCOLOR)                                         \
  X(ClearDepthf, CLEARDEPTHF)                                       \
  X(ColorMask, COLORMASK)                                           \
  X(CompileShader, COMPILESHADER)                                   \
  X(CreateProgram, CREATEPROGRAM)                                   \
  X(CreateShader, CREATESHADER)                                     \
  X(CullFace, CULLFACE)                                             \
  X(DeleteBuffers, DELETEBUFFERS)                                   \
  X(DeleteFramebuffers, DELETEFRAMEBUFFERS)                         \
  X(DeleteProgram, DELETEPROGRAM)                                   \
  X(DeleteRenderbuffers, DELETERENDERBUFFERS)                       \
  X(DeleteShader, DELETESHADER)                                     \
  X(DeleteTextures, DELETETEXTURES)                                 \
  X(DeleteVertexArrays, DELETEVERTEXARRAYS)                         \
  X(DepthFunc, DEPTHFUNC)                                           \
  X(DepthMask, DEPTHMASK)                                           \
  X(Disable, DISABLE)                                               \
  X(DisableVertexAttribArray, DISABLEVERTEXATTRIBARRAY)             \
  X(DrawArrays, DRAWARRAYS)                                         \
  X(DrawArraysInstanced, DRAWARRAYSINSTANCED)                       \
  X(DrawElements, DRAWELEMENTS)                                     \
  X(DrawElementsInstanced, DRAWELEMENTSINSTANCED)                   \
  X(Enable, ENABLE)                                                 \
  X(EnableVertexAttribArray, ENABLEVERTEXATTRIBARRAY)               \
  X(Finish, FINISH)                                                 \
  X(FramebufferRenderbuffer, FRAMEBUFFERRENDERBUFFER)               \
  X(FramebufferTexture2D, FRAMEBUFFERTEXTURE2D)                     \
  X(FrontFace, FRONTFACE)                                           \
  X(GenBuffers, GENBUFFERS)                                         \
  X(GenFramebuffers, GENFRAMEBUFFERS)                               \
  X(GenRenderbuffers, GENRENDERBUFFERS)                             \
  X(GenTextures, GENTEXTURES)                                       \
  X(GenVertexArrays, GENVERTEXARRAYS)                               \
  X(GenerateMipmap, GENERATEMIPMAP)                                 \
  X(GetError, GETERROR)                                             \
  X(GetIntegerv, GETINTEGERV)                                       \
  X(GetProgramInfoLog, GETPROGRAMINFOLOG)                           \
  X(GetProgramiv, GETPROGRAMIV)                                     \
  X(GetShaderInfoLog, GETSHADERINFOLOG)                             \
  X(GetShaderiv, GETSHADERIV)                                       \
  X(GetString, GETSTRING)                                           \
  X(GetUniformLocation, GETUNIFORMLOCATION)                         \
  X(LinkProgram, LINKPROGRAM)                                       \
  X(PixelStorei, PIXELSTOREI)                                       \
  X(PolygonOffset, POLYGONOFFSET)                                   \
  X(ReadPixels, READPIXELS)                                         \
  X(RenderbufferStorage, RENDERBUFFERSTORAGE)                       \
  X(RenderbufferStorageMultisample, RENDERBUFFERSTORAGEMULTISAMPLE) \
  X(Scissor, SCISSOR)                                               \
  X(ShaderSource, SHADERSOURCE)                                     \
  X(TexImage2D, TEXIMAGE2D)                                         \
  X(TexParameteri, TEXPARAMETERI)                                   \
  X(TexSubImage2D, TEXSUBIMAGE2D)                                   \
  X(Uniform1f, UNIFORM1F)                                           \
  X(Uniform1i, UNIFORM1I)                                           \
  X(Uniform2f, UNIFORM2F)                                           \
  X(Uniform3f, UNIFORM3F)                                           \
  X(Uniform4f, UNIFORM4F)                                           \
  X(UniformMatrix4fv, UNIFORMMATRIX4FV)                             \
  X(UseProgram, USEPROGRAM)                                         \
  X(VertexAttrib4f, VERTEXATTRIB4F)                                 \
  X(VertexAttribDivisor, VERTEXATTRIBDIVISOR)                       \
  X(VertexAttribPointer, VERTEXATTRIBPOINTER)                       \
  X(Viewport, VIEWPORT)

// The GL functions the renderer calls, as gl().Name(...).
struct GlFunctions {
// Turns one row of the list into one pointer member. X(Clear, CLEAR) becomes "PFNGLCLEARPROC Clear
// = nullptr;", so gl().Clear(mask) is checked against the real signature of glClear. The second
// column exists because the preprocessor cannot change case: the header spells its pointer types
// in capitals, while the first column has to keep the exact spelling that follows "gl", as the
// loader asks for the function by that name. A wrong second column usually fails to compile, but a
// wrong first column can compile on the desktop and then fail at load time.
#define GLEANER_GL_MEMBER(name, proc) PFNGL##proc##PROC name = nullptr;
  // The rows set both the member order and the order of loading, so the name reported for a failed
  // load is the first missing one in list order. Every row is required: a single function the
  // driver lacks makes the whole load fail, so a row should be added only for something each
  // supported context offers. The struct holds nothing but plain pointers, which lets
  // LoadGlFunctions fill a local copy and assign it whole. A reference taken earlier from gl()
  // sees the new pointers, because the assignment changes the same object.
  GLEANER_GL_FUNCTIONS(GLEANER_GL_MEMBER)
#undef GLEANER_GL_MEMBER
};

// The process's table; empty until loaded.
GlFunctions& gl();

using GlProcLoader = void* (*)(const char* name);
// Fills the table through the loader; the name of the first function it
// could not find, or nothing when all were found.
std::optional<std::string> LoadGlFunctions(GlProcLoader loader);
// The toolchain's own functions, in a build that links GL directly.
void UseLinkedGlFunctions();

}  // namespace render
