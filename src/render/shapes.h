// GLUT's shapes in solid or wire form, as `wireframe` says.
#pragma once

void shape_cube(double size);
void shape_sphere(double radius, int slices, int stacks);
void shape_cone(double base, double height, int slices, int stacks);
void shape_teapot(double size);
