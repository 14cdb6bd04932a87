/*
 * Expands the SCENE_STATE list once per function, so an entry added there is copied, restored and
 * compared without edits here.
 */
#include "support/scene_state_copy.h"

#include <sstream>

namespace gltest {

State capture() {
  State s;
// The leading :: names the global itself, outside gltest.
#define SCENE_STATE_GET(type, name, initial) s.name = ::name;
  SCENE_STATE(SCENE_STATE_GET)
#undef SCENE_STATE_GET
  return s;
}

void install(const State& s) {
#define SCENE_STATE_SET(type, name, initial) ::name = s.name;
  SCENE_STATE(SCENE_STATE_SET);
#undef SCENE_STATE_SET
}

std::string diff(const State& want, const State& got) {
  std::ostringstream out;
// Each listed type needs != and <<; #name supplies the label.
#define SCENE_STATE_DIFF(type, name, initial) \
  if (want.name != got.name) out << #name ": want " << want.name << ", got " << got.name << "; ";
  SCENE_STATE(SCENE_STATE_DIFF)
#undef SCENE_STATE_DIFF
  return out.str();
}

}  // namespace gltest
