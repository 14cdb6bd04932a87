// Walking and turning the robot, and the first-person camera.
#pragma once
