// The keyboard command table: one case-sensitive character per command.
#pragma once

void mykey(unsigned char key, int x, int y);
