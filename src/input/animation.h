// The idle animations: the robot spin and the camera drift share GLUT's one
// idle callback; the "a" and "x" keys install them or donothing.
#pragma once

void animate();     // robot spin: turn + 10 degrees per idle call
void animcamera();  // camera drift: ex + 1, ez + 1 per idle call
void donothing();   // the idle callback while no animation runs
void resetrobot();  // ex 0, ez 15, turn 0

// The "a" key: starts the robot spin when anim is 0, otherwise stops
// whichever animation runs and resets the robot.
void switch_spin();
// The "x" key: the same for the camera drift and animcam.
void switch_drift();

// While no window can be seen: pause_idle empties the idle slot, and the
// keys' installs meanwhile are only remembered; resume_idle installs the
// callback they left, if any. The animations stand still in between.
void pause_idle();
void resume_idle();
