// The keyboard command table: one case-sensitive character per command.
#pragma once

void mykey(unsigned char key, int x, int y);

// The home camera: eye (0, 2, 15) looking at the origin, the start-up camera.
void home_camera();
