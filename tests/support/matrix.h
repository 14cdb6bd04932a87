// Column-major 4 x 4 matrices, as GL stores them, for writing out what a
// frame's matrices should be.
#pragma once

#include <array>

namespace gltest {

using Mat = std::array<double, 16>;

Mat mul(const Mat& a, const Mat& b);  // a * b: b applies first
Mat translate(double x, double y, double z);
Mat rotate_x(double deg);
Mat rotate_y(double deg);
Mat scale(double x, double y, double z);
std::array<double, 4> apply(const Mat& m, const std::array<double, 4>& p);

}  // namespace gltest
