// Instruction-count driver: draws the real display() of a 600 x 600 main
// window and its 200 x 200 inset window for each case of texturing on/off and
// solid/wire mode, for callgrind to count. One frame here is one frame of
// each window, as in the frame benchmark.
//
// Run it under callgrind with --instr-atstart=no --collect-atstart=no and
// --toggle-collect on display(): only the instructions inside display() are
// counted. Per case, warm-up frames come first, then the counts are zeroed,
// the measured frames drawn and the counts dumped with the case's name.
// tools/lib/instructions.sh does all that. The first case takes the warm-up
// frames asked for: the driver compiles most of its shaders and settles its
// memory then. Each later case needs only one, for its own few shaders.
//
// Without valgrind it only draws the frames and prints what it drew on.
#include <GL/freeglut.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_windows.h"
#include "render/frame.h"
#include "state/scene_state.h"

namespace {

struct Case {
  int texturing;
  int wire;
};
constexpr Case kCases[] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}};

int main_window = 0;
int inset_window = 0;

// The glFinish lies outside display(), so it is not counted; display() itself
// ends with the swap, which makes the driver rasterise the frame.
void draw_pair() {
  for (int window : {main_window, inset_window}) {
    glutSetWindow(window);
    display();
    glFinish();
  }
  glutMainLoopEvent();  // keep the X connection's queue short
}

int positive(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return (end != text && *end == '\0' && value > 0 && value < 100000) ? static_cast<int>(value) : 0;
}

const char* gl_string(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s ? s : "unknown";
}

}  // namespace

int main(int argc, char** argv) {
  glutInit(&argc, argv);  // takes GLUT's own options, such as -display
  if (argc != 3 || positive(argv[1]) == 0 || positive(argv[2]) == 0) {
    std::fprintf(stderr, "usage: frame_instructions WARMUP_FRAMES FRAMES\n");
    return 2;
  }
  const int warmup = positive(argv[1]);
  const int frames = positive(argv[2]);
  if (!enter_texture_dir("frame_instructions")) return 1;
  create_windows("frame instructions", &main_window, &inset_window);

  std::printf("renderer\t%s\n", gl_string(GL_RENDERER));
  std::printf("gl_version\t%s\n", gl_string(GL_VERSION));
  std::printf("compiler\t%s\n", VIEWER_COMPILER);
  std::printf("build_type\t%s\n", VIEWER_BUILD_TYPE);
  std::printf("warmup\t%d\n", warmup);
  std::printf("frames\t%d\n", frames);
  std::fflush(stdout);

  CALLGRIND_START_INSTRUMENTATION;
  int case_warmup = warmup;
  for (const Case& c : kCases) {
    texon = c.texturing;
    wireframe = c.wire;
    for (int i = 0; i < case_warmup; ++i) draw_pair();
    case_warmup = 1;
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < frames; ++i) draw_pair();
    const std::string name =
        "texturing=" + std::to_string(c.texturing) + "/wire=" + std::to_string(c.wire);
    CALLGRIND_DUMP_STATS_AT(name.c_str());
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  return 0;
}
