// Mouse drags (left rotates, right scales the scene) and the arrow keys.
#pragma once

void mymouse(int button, int state, int x, int y);
void mymotion(int x, int y);
void arrowkey(int key, int x, int y);
