#include "state/scene_state.h"

// Every variable of the list with its initial value; all are constant-
// initialised, so they hold these values before any code runs.
#define SCENE_STATE_DEFINE(type, name, initial) type name = (initial);
SCENE_STATE(SCENE_STATE_DEFINE)
#undef SCENE_STATE_DEFINE
