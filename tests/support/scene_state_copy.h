// The whole scene state as one value, made from the list in
// state/scene_state.h: copied from the globals, put back into them, reset to
// the initial values and compared field by field.
#pragma once

#include <string>

#include "state/scene_state.h"

namespace gltest {

struct State {
#define SCENE_STATE_MEMBER(type, name, initial) type name = (initial);
  SCENE_STATE(SCENE_STATE_MEMBER)
#undef SCENE_STATE_MEMBER
};

State capture();             // the globals as they are now
void install(const State&);  // sets every global
// Puts every global back to its initial value (a default State).
inline void restore_scene_state() { install(State{}); }
// "" when equal, otherwise one "name: want W, got G; " per differing field.
std::string diff(const State& want, const State& got);

}  // namespace gltest
