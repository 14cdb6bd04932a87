// The robot: cone head with two eye cubes, on two leg boxes.
#pragma once

void draw_cone(float r, float g, float b);
void draw_legs(float r, float g, float b);
void draw_eyes(float r, float g, float b);
void robot_phase();
