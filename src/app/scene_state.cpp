/*
 * Holds the single definition of each shared scene variable, with its start value.
 */
#include "app/scene_state.h"

int ex = 0, ey = 2, ez = 15;
int cx = 0, cy = 0, cz = 0;
int ux = 0, uy = 3, uz = 0;

float x_angle = 0.0f;
float y_angle = 0.0f;
float scale_size = 1.0f;
int xform_mode = 0;
int press_x = 0;
int press_y = 0;

int forwardx = 0, forwardz = 0;
int turn = 0;
// Must stay in 1..4, as a step indexes its table with turnK - 1; 1 pairs with yaw 0.
int turnK = 1;
int headangle = 0;

int wireframe = 0;
int shade = 1;
int light1 = 1;
int light2 = 0;
int light3 = 1;
int shiny = 0;
int texon = 1;
int view = 1;
int fps = 0;
int PIP = 1;

int anim = 0;
int animcam = 0;

int subWindow1 = 0;
unsigned texture = 0;
