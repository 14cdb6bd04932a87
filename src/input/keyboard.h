// The keyboard command table: one case-sensitive character per command.
#pragma once

void mykey(unsigned char key, int x, int y);

// The home camera: eye (0, 2, 15) looking at the origin, the start-up camera.
void home_camera();

// Shows or hides the inset window, if there is one; PIP is left as it is.
void map_inset(bool shown);
