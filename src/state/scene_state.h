// The scene state: every variable that the callbacks share. Their names
// are fixed, odd ones included (`light1` is GL's light 0, `PIP` in capitals):
// docs/developing.md ("Names that stay") says which must not be tidied.
//
// Each variable has static storage and starts with its initial value before
// main() runs; nothing initialises them at start-up and nothing resets them
// all. Input and idle callbacks write them, display() and the drawers read
// them. Both windows draw from this one state.
//
// SCENE_STATE below is the one list of them: X(type, name, initial value),
// with what each means beside it. This header declares the variables from
// it, scene_state.cpp defines them with their initial values, and the tests
// copy, set, reset and compare the whole state from it, so that a variable
// added to the list is covered everywhere at once.
#pragma once

// clang-format off
#define SCENE_STATE(X)                                                                       \
  /* Camera: eye, look-at point and up vector, in whole world units. */                     \
  X(int, ex, 0)  /* eye */                                                                  \
  X(int, ey, 2)                                                                             \
  X(int, ez, 15)                                                                            \
  X(int, cx, 0)  /* look-at point */                                                        \
  X(int, cy, 0)                                                                             \
  X(int, cz, 0)                                                                             \
  X(int, ux, 0)  /* up vector, (0, 3, 0) for the whole run */                               \
  X(int, uy, 3)                                                                             \
  X(int, uz, 0)                                                                             \
                                                                                            \
  /* Drag rotation and scale of the whole scene about its origin. */                        \
  X(float, x_angle, 0.0f)     /* degrees about y, kept in -180..180 */                      \
  X(float, y_angle, 0.0f)     /* degrees about x, kept in -180..180 */                      \
  X(float, scale_size, 1.0f)  /* uniform scale, never negative */                           \
  X(int, xform_mode, 0)       /* 0 none, 1 rotate, 2 scale */                               \
  X(int, press_x, 0)          /* pointer position of the last press or step */              \
  X(int, press_y, 0)                                                                        \
                                                                                            \
  /* Robot pose. */                                                                         \
  X(int, forwardx, 0)   /* position on the floor plane */                                   \
  X(int, forwardz, 0)                                                                       \
  X(int, turn, 0)       /* drawn yaw in degrees, kept modulo 360 at the int range */        \
  X(int, turnK, 1)      /* heading code: 1 +z, 2 +x, 3 -z, 4 -x */                          \
  X(int, headangle, 0)  /* head pitch, -30..30 in steps of 10 */                            \
                                                                                            \
  /* Display switches, each 0 or 1 (shiny is a counter). */                                 \
  X(int, wireframe, 0)  /* 1 draws wire shapes */                                           \
  X(int, shade, 1)      /* 1 smooth, 0 flat */                                              \
  X(int, light1, 1)     /* GL_LIGHT0 on */                                                  \
  X(int, light2, 0)     /* GL_LIGHT2 on */                                                  \
  X(int, light3, 1)     /* GL_LIGHT3 on */                                                  \
  X(int, shiny, 0)      /* shininess counter, held at the int range */                      \
  X(int, texon, 1)      /* textured floor and back wall */                                  \
  X(int, view, 1)       /* which eye preset "v" applies next */                             \
  X(int, fps, 0)        /* first-person camera */                                           \
  X(int, PIP, 1)        /* inset window shown */                                            \
                                                                                            \
  /* Animation flags: what the next "a" / "x" does. */                                      \
  X(int, anim, 0)                                                                           \
  X(int, animcam, 0)                                                                        \
                                                                                            \
  /* Window and texture identifiers. */                                                     \
  X(int, subWindow1, 0)     /* GLUT id of the inset window */                               \
  X(unsigned, texture, 0)   /* latest texture object made by LoadTexture */
// clang-format on

#define SCENE_STATE_DECLARE(type, name, initial) extern type name;
SCENE_STATE(SCENE_STATE_DECLARE)
#undef SCENE_STATE_DECLARE
