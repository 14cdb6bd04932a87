/* freeglut's GL 2 buffer calls, for the shape code's GL 2 path (compiled,
 * never taken here: see fg_internal.h). */
#ifndef VIEWER_WEB_FG_GL2_H
#define VIEWER_WEB_FG_GL2_H

#include "fg_internal.h"

#define FGH_ARRAY_BUFFER GL_ARRAY_BUFFER
#define FGH_STATIC_DRAW GL_STATIC_DRAW
#define FGH_ELEMENT_ARRAY_BUFFER GL_ELEMENT_ARRAY_BUFFER

#define fghGenBuffers glGenBuffers
#define fghDeleteBuffers glDeleteBuffers
#define fghBindBuffer glBindBuffer
#define fghBufferData glBufferData
#define fghEnableVertexAttribArray glEnableVertexAttribArray
#define fghDisableVertexAttribArray glDisableVertexAttribArray
#define fghVertexAttribPointer glVertexAttribPointer

#endif
