// Floor, back wall and translucent slab.
#pragma once

void draw_floor(float r, float g, float b);
