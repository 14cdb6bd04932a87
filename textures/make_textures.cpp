// Writes the viewer's two texture images, texture.raw (floor) and
// texture2.raw (back wall), into the folder given as the only argument.
//
// Raw RGB: 256 x 256 pixels, 3 bytes each, row after row, no header. Both
// images carry orientation marks so that a person or a test can tell how
// they lie: a band along row 0, another along column 0, and a blue square at
// the corner where the two meet (texel 0 of row 0).
//   floor: row 0 band red, column 0 band green, grey checker tiles;
//   wall:  row 0 band green, column 0 band red, bricks.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 256;
constexpr int kBand = 24;  // width of the orientation bands, in texels

using Rgb = std::array<unsigned char, 3>;

constexpr Rgb kRed{230, 30, 30};
constexpr Rgb kGreen{30, 200, 30};
constexpr Rgb kBlue{10, 10, 220};

Rgb checker(int row, int col) {
  constexpr int kTile = 32;
  const bool light = ((row / kTile) + (col / kTile)) % 2 == 0;
  return light ? Rgb{240, 240, 240} : Rgb{150, 150, 150};
}

// On the wall, image columns run up the wall and rows across it, so a brick
// course is a range of columns.
Rgb brick(int row, int col) {
  constexpr int kCourse = 32, kLength = 64, kMortar = 3;
  const int course = col / kCourse;
  const int along = row + (course % 2) * (kLength / 2);
  if (col % kCourse < kMortar || along % kLength < kMortar) return {210, 210, 210};
  return {225, 150, 90};
}

template <typename Body>
std::vector<unsigned char> image(Rgb row_band, Rgb col_band, Body body) {
  std::vector<unsigned char> out;
  out.reserve(std::size_t{kSize} * kSize * 3);
  for (int row = 0; row < kSize; ++row) {
    for (int col = 0; col < kSize; ++col) {
      Rgb c = body(row, col);
      if (row < kBand && col < kBand)
        c = kBlue;
      else if (row < kBand)
        c = row_band;
      else if (col < kBand)
        c = col_band;
      out.insert(out.end(), c.begin(), c.end());
    }
  }
  return out;
}

bool write(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  if (!write(dir + "/texture.raw", image(kRed, kGreen, checker)) ||
      !write(dir + "/texture2.raw", image(kGreen, kRed, brick))) {
    std::perror("make_textures");
    return 1;
  }
  return 0;
}
