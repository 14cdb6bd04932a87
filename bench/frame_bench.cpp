// Frame benchmark: the real display() of a 600 x 600 main window and its
// 200 x 200 inset window on the X display in $DISPLAY. One iteration is one
// frame of each window, the work of one round of the continuous redraw.
//
// display() ends with the buffer swap, which only queues the work; the
// glFinish after it makes the measured time cover the drawing itself. The
// program's own frame has no glFinish.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <vector>

#include "bench_windows.h"
#include "render/frame.h"
#include "state/scene_state.h"

namespace {

int main_window = 0;
int inset_window = 0;

void draw(int window) {
  glutSetWindow(window);
  display();
  glFinish();
}

// Peak resident set size of the whole process so far.
double peak_rss_mib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

void frame(benchmark::State& state) {
  texon = static_cast<int>(state.range(0));
  wireframe = static_cast<int>(state.range(1));
  for (auto _ : state) {
    draw(main_window);
    draw(inset_window);
  }
  glutMainLoopEvent();  // keep the X connection's queue short between runs
  state.counters["peak_rss_MiB"] = peak_rss_mib();
}

BENCHMARK(frame)
    ->ArgNames({"texturing", "wire"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  glutInit(&argc, argv);  // takes GLUT's own options, such as -display
  if (!enter_texture_dir("frame_bench")) return 1;
  create_windows("frame benchmark", &main_window, &inset_window);

  // Ten repetitions reported as mean, median and spread unless the command
  // line says otherwise: later flags win.
  char repetitions[] = "--benchmark_repetitions=10";
  char aggregates[] = "--benchmark_report_aggregates_only=true";
  std::vector<char*> args{argv[0], repetitions, aggregates};
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);

  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
