/* The few names of freeglut's internal header that its shape code
 * (fg_geometry.c, fg_teapot.c) uses, so that those two files build on their
 * own with the page's GL. The shapes draw through GL 1.1 vertex arrays,
 * which gl4es turns into WebGL draws; freeglut's GL 2 attribute path is
 * never taken. */
#ifndef VIEWER_WEB_FG_INTERNAL_H
#define VIEWER_WEB_FG_INTERNAL_H

#include <GL/freeglut.h>

typedef struct {
  GLint attribute_v_coord;
  GLint attribute_v_normal;
  GLint attribute_v_texture;
} SFG_WindowContext;

typedef struct {
  GLboolean VisualizeNormals;
} SFG_WindowState;

typedef struct {
  SFG_WindowContext Window;
  SFG_WindowState State;
} SFG_Window;

typedef struct {
  SFG_Window* CurrentWindow; /* always none: no GL 2 attributes, no normals shown */
} SFG_Structure;

typedef struct {
  GLboolean Initialised;
  GLboolean HasOpenGL20;
} SFG_State;

extern SFG_Structure fgStructure;
extern SFG_State fgState;

void fgError(const char* fmt, ...);
void fgWarning(const char* fmt, ...);

#define FREEGLUT_EXIT_IF_NOT_INITIALISED(string)                                          \
  if (!fgState.Initialised) {                                                             \
    fgError(" ERROR:  Function <%s> called without first calling 'glutInit'.", (string)); \
  }

#endif
