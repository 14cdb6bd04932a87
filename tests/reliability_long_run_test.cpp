// A long run in one process: ten thousand textured frames, alternating
// between a main and an inset window. Every frame loads both files and
// builds both mipmap chains, so anything a frame keeps adds up: a few hundred
// bytes per frame show in resident memory (about a hundred in the sanitizer
// allocator's live count), and a texture object left behind shows in either
// context.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iostream>

#include "state/scene_state.h"
#include "support/gl_test.h"
#include "support/reliability_support.h"
#include "support/window_test.h"

#if defined(__SANITIZE_ADDRESS__)
// The AddressSanitizer allocator's count of bytes in live blocks.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int kFrames = 10000;
// Frames drawn before memory is first measured: the driver's caches, the
// capture buffers and, under AddressSanitizer, the quarantine of freed
// blocks have filled by then.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kWarmUp = 1000;
#else
constexpr int kWarmUp = 300;
#endif
constexpr long kRssSlackKb = 4096;  // 4 MB
constexpr int kSampleEvery = 500;

class LongRunTest : public gltest::WindowTest {
 protected:
  LongRunTest() : WindowTest({600, true, gltest::Textures::kHalves}) {}
};

TEST_F(LongRunTest, TenThousandTexturedFramesKeepMemoryFlat) {
  ASSERT_EQ(texon, 1);
  const int main_window = window, inset_window = inset;

  long rss_start = 0, rss_max = 0;
  unsigned highest_name = 0;
#if defined(__SANITIZE_ADDRESS__)
  std::size_t heap_start = 0, heap_max = 0;
#endif
  for (int i = 0; i < kFrames; ++i) {
    glutSetWindow(i % 2 ? inset_window : main_window);
    const gltest::Frame& f = gltest::draw_frame();
    ASSERT_TRUE(f.clean()) << "frame " << i << ": GL error in step " << f.errors.front().first;
    ASSERT_NE(texture, 0u) << "frame " << i << " loaded no texture";
    ASSERT_EQ(glIsTexture(texture), GL_FALSE) << "frame " << i << " left texture " << texture;
    highest_name = std::max(highest_name, texture);
    if (i % 64 == 0) glutMainLoopEvent();  // keep the X connection drained

    if (i + 1 == kWarmUp) {
      rss_start = rss_max = reliability::resident_kb();
#if defined(__SANITIZE_ADDRESS__)
      heap_start = heap_max = __sanitizer_get_current_allocated_bytes();
#endif
    } else if (i + 1 > kWarmUp && (i + 1) % kSampleEvery == 0) {
      rss_max = std::max(rss_max, reliability::resident_kb());
#if defined(__SANITIZE_ADDRESS__)
      heap_max = std::max(heap_max, __sanitizer_get_current_allocated_bytes());
#endif
    }
  }
  const long rss_end = reliability::resident_kb();
  std::cout << kFrames << " frames; resident memory " << rss_start << " kB after " << kWarmUp
            << " frames, at most " << rss_max << " kB later, " << rss_end << " kB at the end"
            << std::endl;
  RecordProperty("rss_start_kb", std::to_string(rss_start));
  RecordProperty("rss_end_kb", std::to_string(rss_end));
  EXPECT_LE(rss_max - rss_start, kRssSlackKb);
#if defined(__SANITIZE_ADDRESS__)
  // The allocator's own count of live blocks, which the quarantine does not blur.
  std::cout << "live heap " << heap_start << " bytes after the warm-up, at most " << heap_max
            << std::endl;
  EXPECT_LE(heap_max - heap_start, std::size_t{1} << 20);
#endif

  // No name that any frame used still names a texture object in either context.
  for (int w : {main_window, inset_window}) {
    glutSetWindow(w);
    for (unsigned name = 1; name <= highest_name + 8; ++name)
      EXPECT_EQ(glIsTexture(name), GL_FALSE) << "window " << w << ", texture " << name;
  }
}

}  // namespace
