/* GLUT for the web page: Emscripten's GLUT with the window calls taken over
 * by the one-canvas layer (glut_canvas.c), which gives a sub-window its own
 * part of the canvas. Everything else is Emscripten's GLUT as it is, and
 * GL/gl.h and GL/glu.h are gl4es's. */
#ifndef VIEWER_WEB_GLUT_H
#define VIEWER_WEB_GLUT_H

#define glutCreateWindow canvas_glutCreateWindow
#define glutCreateSubWindow canvas_glutCreateSubWindow
#define glutGetWindow canvas_glutGetWindow
#define glutSetWindow canvas_glutSetWindow
#define glutShowWindow canvas_glutShowWindow
#define glutHideWindow canvas_glutHideWindow
#define glutDisplayFunc canvas_glutDisplayFunc
#define glutMouseFunc canvas_glutMouseFunc
#define glutMotionFunc canvas_glutMotionFunc
#define glutKeyboardFunc canvas_glutKeyboardFunc
#define glutSpecialFunc canvas_glutSpecialFunc
#define glutPostRedisplay canvas_glutPostRedisplay
#define glutSwapBuffers canvas_glutSwapBuffers
#define glutGet canvas_glutGet
#define glutMainLoop canvas_glutMainLoop

#include_next <GL/glut.h>

#endif
