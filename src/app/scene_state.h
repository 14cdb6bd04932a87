// The scene state: every variable that the callbacks share.
//
// Each variable has static storage and starts with its initial value before
// main() runs; nothing initialises them at start-up and nothing resets them
// all. Input and idle callbacks write them, display() and the drawers read
// them. Both windows draw from this one state.
#pragma once

// Camera: eye, look-at point and up vector, in whole world units.
extern int ex, ey, ez;  // eye, starts (0, 2, 15)
extern int cx, cy, cz;  // look-at point, starts (0, 0, 0)
extern int ux, uy, uz;  // up vector, (0, 3, 0) for the whole run

// Drag rotation and scale of the whole scene about its origin.
extern float x_angle;     // degrees about y, kept in -180..180
extern float y_angle;     // degrees about x, kept in -180..180
extern float scale_size;  // uniform scale, never negative
extern int xform_mode;    // 0 none, 1 rotate, 2 scale
extern int press_x;       // pointer position of the last press or step
extern int press_y;

// Robot pose.
extern int forwardx, forwardz;  // position on the floor plane
extern int turn;                // drawn yaw in degrees, not wrapped
extern int turnK;               // heading code: 1 +z, 2 +x, 3 -z, 4 -x
extern int headangle;           // head pitch, -30..30 in steps of 10

// Display switches, each 0 or 1 (shiny is a counter).
extern int wireframe;  // 1 draws wire shapes
extern int shade;      // 1 smooth, 0 flat
extern int light1;     // GL_LIGHT0 on
extern int light2;     // GL_LIGHT2 on
extern int light3;     // GL_LIGHT3 on
extern int shiny;      // shininess counter, unbounded
extern int texon;      // textured floor and back wall
extern int view;       // which eye preset "v" applies next
extern int fps;        // first-person camera
extern int PIP;        // inset window shown

// Animation flags: what the next "a" / "x" does.
extern int anim;
extern int animcam;

// Window and texture identifiers.
extern int subWindow1;    // GLUT id of the inset window
extern unsigned texture;  // latest texture object made by LoadTexture
