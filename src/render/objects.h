// The scene's fixed objects: translucent sphere, blue cubes with the floor
// group, the teapot (whose lift is left in place) and the sphere pairs.
#pragma once

void draw_cube(float r, float g, float b);
void draw_teapot(float r, float g, float b);
void object_phase();
