/*
 * Builds and combines matrices whose element (row, c) sits at c * 4 + row, so each initializer
 * below lists columns, not rows.
 */
#include "support/matrix.h"

#include <cmath>

namespace gltest {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

// mul(translate(1, 0, 0), scale(2, 2, 2)) takes x = 3 to 2 * 3 + 1 = 7.
Mat mul(const Mat& a, const Mat& b) {
  Mat r{};
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 4; ++k) r[c * 4 + row] += a[k * 4 + row] * b[c * 4 + k];
  return r;
}

Mat translate(double x, double y, double z) {
  return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

Mat rotate_x(double deg) {
  const double a = deg * kPi / 180, c = std::cos(a), s = std::sin(a);
  return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
}

// A positive angle turns +z towards +x: at 90 degrees the third column is (1, 0, 0).
Mat rotate_y(double deg) {
  const double a = deg * kPi / 180, c = std::cos(a), s = std::sin(a);
  return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
}

Mat scale(double x, double y, double z) { return {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1}; }

std::array<double, 4> apply(const Mat& m, const std::array<double, 4>& p) {
  std::array<double, 4> r{};
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 4; ++k) r[row] += m[k * 4 + row] * p[k];
  return r;
}

}  // namespace gltest
