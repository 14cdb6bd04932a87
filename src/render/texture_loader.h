// Loader for raw RGB texture files: 256 x 256 pixels, 3 bytes each (red,
// green, blue), row after row with no header; row 0 lies at t = 0.
#pragma once

#include <cstddef>

constexpr int kTextureWidth = 256;
constexpr int kTextureHeight = 256;
constexpr std::size_t kTextureBytes = std::size_t{kTextureWidth} * kTextureHeight * 3;

// Makes a new mipmapped texture object from the file, leaves it bound and its
// name in `texture`, and returns that name. Texels past the end of a short
// file are black. Returns 0 and changes nothing when the file cannot be
// opened, is not a regular file, or its buffer cannot be had.
unsigned LoadTexture(const char* filename, int wrap);
