#include <gtest/gtest.h>

#include "support/private_display.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Death tests fork; "threadsafe" re-runs the test binary, which keeps the
  // child's X connection its own (the child finds the display in $DISPLAY).
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Listing the tests, as CTest's discovery does, needs no display.
  if (!GTEST_FLAG_GET(list_tests)) gltest::ensure_display();
  return RUN_ALL_TESTS();
}
