/* Counts the program's buffer swaps for tools/bench.sh --web, loaded with
 * LD_PRELOAD into the unchanged viewer: every quarter of a second it writes
 * "SECONDS SWAPS" to the file named by VIEWER_SWAP_COUNT_FILE, SWAPS being
 * the swaps of the window that has swapped least (each window swaps once a
 * frame, so that is the frames of both windows). */
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMaxDrawables = 8 };

static GLXDrawable drawables[kMaxDrawables];
static long swaps[kMaxDrawables];
static int drawable_count;
static double next_report;
static FILE* report;

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static void count(GLXDrawable drawable) {
  int i = 0;
  while (i < drawable_count && drawables[i] != drawable) ++i;
  if (i == drawable_count) {
    if (drawable_count == kMaxDrawables) return;
    drawables[drawable_count++] = drawable;
  }
  ++swaps[i];

  const double t = now();
  if (t < next_report) return;
  next_report = t + 0.25;
  if (report == NULL) {
    const char* name = getenv("VIEWER_SWAP_COUNT_FILE");
    if (name == NULL || (report = fopen(name, "w")) == NULL) return;
  }
  long least = swaps[0];
  for (int k = 1; k < drawable_count; ++k)
    if (swaps[k] < least) least = swaps[k];
  fprintf(report, "%.3f %ld\n", t, least);
  fflush(report);
}

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  static void (*real)(Display*, GLXDrawable);
  if (real == NULL) real = (void (*)(Display*, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
  count(drawable);
  real(display, drawable);
}
