// Integer steps that never overflow: the camera, the robot's position and the
// shininess stop at the int range, and the robot's yaw, which only matters
// modulo 360, is brought back by a multiple of 360 instead.
#pragma once

#include <climits>

// a + b, held at INT_MIN or INT_MAX when the true sum lies beyond them.
constexpr int saturating_add(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

// angle + step in degrees. A sum beyond the int range is reduced modulo 360
// (keeping its sign), so the angle drawn stays the same.
constexpr int turn_add(int angle, int step) {
  const long long sum = static_cast<long long>(angle) + step;
  if (sum > INT_MAX || sum < INT_MIN) return static_cast<int>(sum % 360);
  return static_cast<int>(sum);
}
