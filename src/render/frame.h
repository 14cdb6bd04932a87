// One frame of the scene, from clear to buffer swap.
#pragma once

void display();    // display callback of both windows
void getcamera();  // multiplies the current matrix by the look-at camera
