/* GLUT windows on one canvas.
 *
 * Emscripten's GLUT has one window, the canvas, and no sub-windows. This
 * layer keeps a table of GLUT windows, each a rectangle of the canvas with
 * its own callbacks: the main window is the whole canvas, a sub-window its
 * rectangle inside it, drawn after the main window and on top of it. All of
 * them share the canvas's one GL context. Program code calls the canvas_*
 * functions under their GLUT names (include/GL/glut.h renames them); the
 * rest of GLUT is Emscripten's.
 *
 * Every animation frame that any window asked for redraws every shown
 * window: WebGL clears the canvas after each frame it shows, so a window
 * left out would be black. */
#include <GL/freeglut_std.h> /* Emscripten's GLUT, under its own names */
#include <emscripten.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>

#include "state/exit_status.h"

void gl4es_pre_swap(void);
void gl4es_post_swap(void);
void initialize_gl4es(void);

enum { kMaxWindows = 8 };

typedef struct {
  int used, shown;
  int parent;
  int x, y, width, height; /* in the canvas, y down, as GLUT's pointer */
  void (*display)(void);
  void (*mouse)(int button, int state, int x, int y);
  void (*motion)(int x, int y);
  void (*keyboard)(unsigned char key, int x, int y);
  void (*special)(int key, int x, int y);
} Window;

static Window windows[kMaxWindows]; /* index is the GLUT id; 0 is none */
static int ended;                   /* the program has called exit(): nothing more runs */
static int current;
static int grab;    /* the window that got the press, until every button is up */
static int buttons; /* buttons held down, one bit each */

/* Emscripten's GLUT passes the motion callback the pointer's previous
 * position; the new one is already in Browser.mouseX/Y. */
static int pointer_x(void) {
  return EM_ASM_INT({ return Browser.mouseX; });
}
static int pointer_y(void) {
  return EM_ASM_INT({ return Browser.mouseY; });
}

static int canvas_height(void) { return windows[1].height; }

/* A window is seen when it and its parent are shown. */
static int visible(int id) {
  const Window* w = &windows[id];
  return w->used && w->shown && (w->parent == 0 || windows[w->parent].shown);
}

/* The top-most seen window under a canvas point: sub-windows lie on top. */
static int window_at(int x, int y) {
  for (int id = kMaxWindows - 1; id >= 1; --id) {
    const Window* w = &windows[id];
    if (!visible(id)) continue;
    if (x >= w->x && x < w->x + w->width && y >= w->y && y < w->y + w->height) return id;
  }
  return 0;
}

static void draw_window(int id) {
  const Window* w = &windows[id];
  const int gl_y = canvas_height() - w->y - w->height; /* GL counts rows from the bottom */
  current = id;
  glViewport(w->x, gl_y, w->width, w->height);
  if (w->parent != 0) {
    /* A sub-window's clear stays inside its rectangle. */
    glScissor(w->x, gl_y, w->width, w->height);
    glEnable(GL_SCISSOR_TEST);
  }
  w->display();
  if (w->parent != 0) glDisable(GL_SCISSOR_TEST);
}

static void on_display(void) {
  static int drawn; /* a first frame has been drawn */
  if (ended) return;
  for (int id = 1; id < kMaxWindows; ++id) {
    if (visible(id) && windows[id].display != NULL) draw_window(id);
  }
  if (!drawn) {
    drawn = 1;
    EM_ASM({
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  }
}

static void on_mouse(int button, int state, int x, int y) {
  int id;
  if (ended) return;
  if (state == GLUT_DOWN) {
    id = buttons != 0 ? grab : window_at(x, y);
    if (id == 0) return;
    grab = id;
    buttons |= 1 << button;
  } else {
    if (!(buttons & (1 << button))) return; /* pressed outside the canvas */
    id = grab;
    buttons &= ~(1 << button);
  }
  const Window* w = &windows[id];
  current = id;
  if (w->mouse != NULL) w->mouse(button, state, x - w->x, y - w->y);
}

static void on_motion(int previous_x, int previous_y) {
  (void)previous_x;
  (void)previous_y;
  if (ended || buttons == 0) return;
  const Window* w = &windows[grab];
  current = grab;
  if (w->motion != NULL) w->motion(pointer_x() - w->x, pointer_y() - w->y);
}

/* Keys go to the window under the pointer, as without a window manager. */
static int key_window(int x, int y) {
  const int id = window_at(x, y);
  return id != 0 ? id : 1;
}

static void on_keyboard(unsigned char key, int x, int y) {
  if (ended) return;
  const int id = key_window(x, y);
  const Window* w = &windows[id];
  current = id;
  if (w->keyboard != NULL) w->keyboard(key, x - w->x, y - w->y);
}

static void on_special(int key, int x, int y) {
  if (ended) return;
  const int id = key_window(x, y);
  const Window* w = &windows[id];
  current = id;
  if (w->special != NULL) w->special(key, x - w->x, y - w->y);
}

/* A key from the page's on-screen keys: to the main window, wherever the
 * pointer is, with the pointer's position. SPECIAL says whether KEY is a
 * GLUT_KEY_* code (for the special callback) or a character. */
EMSCRIPTEN_KEEPALIVE void canvas_main_window_key(int key, int special) {
  const Window* w = &windows[1];
  if (ended || !w->used) return;
  current = 1;
  if (special) {
    if (w->special != NULL) w->special(key, pointer_x(), pointer_y());
  } else if (w->keyboard != NULL) {
    w->keyboard((unsigned char)key, pointer_x(), pointer_y());
  }
}

int canvas_glutCreateWindow(const char* title) {
  if (windows[1].used) return 0; /* one canvas, one top-level window */
  if (glutCreateWindow(title) == 0) {
    /* As the desktop program ends when it gets no GL window: one line
     * and the status of a failed start. The program does not check, and
     * would go on without a window. */
    EM_ASM({
      if (Module.onNoWebGL) Module.onNoWebGL();
    });
    fprintf(stderr, "viewer: no WebGL: the browser gave the canvas no WebGL context\n");
    exit(kStartFailureStatus);
  }
  /* gl4es's start-up banner would fill the browser's console. */
  setenv("LIBGL_NOBANNER", "1", 0);
  initialize_gl4es();
  /* Emscripten's GLUT finds a key's character from its key code, which
   * differs between browsers: Firefox's codes make + an = and lose -. The
   * character the browser names is the one X gives freeglut on the desktop;
   * the key code stays for the rest (Enter, Tab, Escape, ...). */
  EM_ASM({
    var fromKeyCode = GLUT.getASCIIKey;
    GLUT.getASCIIKey = function(event) {
      var key = event.key;
      if (event.ctrlKey || event.altKey || event.metaKey) return null;
      if (typeof key == 'string' && key.length == 1 && key.charCodeAt(0) < 128)
        return key.charCodeAt(0);
      return fromKeyCode(event);
    };
  });
  windows[1] = (Window){.used = 1,
                        .shown = 1,
                        .width = glutGet(GLUT_INIT_WINDOW_WIDTH),
                        .height = glutGet(GLUT_INIT_WINDOW_HEIGHT)};
  current = 1;
  glutDisplayFunc(on_display);
  glutMouseFunc(on_mouse);
  glutMotionFunc(on_motion);
  glutKeyboardFunc(on_keyboard);
  glutSpecialFunc(on_special);
  return 1;
}

int canvas_glutCreateSubWindow(int parent, int x, int y, int width, int height) {
  if (parent <= 0 || parent >= kMaxWindows || !windows[parent].used) return 0;
  for (int id = 2; id < kMaxWindows; ++id) {
    if (windows[id].used) continue;
    const Window* p = &windows[parent];
    windows[id] = (Window){.used = 1,
                           .shown = 1,
                           .parent = parent,
                           .x = p->x + x,
                           .y = p->y + y,
                           .width = width,
                           .height = height};
    current = id;
    return id;
  }
  return 0;
}

int canvas_glutGetWindow(void) { return current; }

void canvas_glutSetWindow(int id) {
  if (id > 0 && id < kMaxWindows && windows[id].used) current = id;
}

void canvas_glutShowWindow(void) {
  windows[current].shown = 1;
  glutPostRedisplay();
}

void canvas_glutHideWindow(void) {
  windows[current].shown = 0;
  glutPostRedisplay();
}

void canvas_glutDisplayFunc(void (*func)(void)) { windows[current].display = func; }
void canvas_glutMouseFunc(void (*func)(int, int, int, int)) { windows[current].mouse = func; }
void canvas_glutMotionFunc(void (*func)(int, int)) { windows[current].motion = func; }
void canvas_glutKeyboardFunc(void (*func)(unsigned char, int, int)) {
  windows[current].keyboard = func;
}
void canvas_glutSpecialFunc(void (*func)(int, int, int)) { windows[current].special = func; }

/* One animation frame draws every window. */
void canvas_glutPostRedisplay(void) { glutPostRedisplay(); }

/* The browser shows the canvas when the frame's callback returns; gl4es
 * only has to send what it still holds. */
void canvas_glutSwapBuffers(void) {
  gl4es_pre_swap();
  gl4es_post_swap();
}

int canvas_glutGet(GLenum what) {
  switch (what) {
    case GLUT_WINDOW_X:
      return windows[current].x;
    case GLUT_WINDOW_Y:
      return windows[current].y;
    case GLUT_WINDOW_WIDTH:
      return windows[current].width;
    case GLUT_WINDOW_HEIGHT:
      return windows[current].height;
    default:
      return glutGet(what);
  }
}

/* The browser runs the loop: the first frame is asked for, and main() ends
 * with the program still running, until exit() ends it. */
void canvas_glutMainLoop(void) {
  glutPostRedisplay();
  emscripten_exit_with_live_runtime();
}

/* Called by the page when the program has called exit(). The browser keeps
 * the runtime (main() ended long before), so the frames, input and idle
 * callbacks that are still queued must find nothing to do. */
EMSCRIPTEN_KEEPALIVE void canvas_program_ended(void) {
  ended = 1;
  glutIdleFunc(NULL);
}
