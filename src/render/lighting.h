// Lights 0, 2 and 3, colour material and the shade model.
#pragma once

void lighting_phase();  // under the view matrix, before any object
void light3_phase();    // after the objects, under the teapot lift
