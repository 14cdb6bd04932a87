// Walking and turning the robot, and the first-person camera.
#pragma once

void step_forward();         // "f": one unit along the heading
void step_back();            // "b": one unit against the heading
void turn_left();            // "l": +90 degrees, next heading
void turn_right();           // "r": -90 degrees, previous heading
void switch_first_person();  // "m": first-person camera on or off
