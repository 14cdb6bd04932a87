#include "input/walking.h"

#include "app/scene_state.h"
