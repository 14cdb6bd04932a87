// Texture files for the tests: a private working folder, raw images written
// to it and read back, and test images.
#pragma once

#include <string>
#include <vector>

#include "support/gl_test.h"

namespace gltest {

using Bytes = std::vector<unsigned char>;

// A fresh temporary folder of its own that is the working directory while
// the object lives; the previous working directory comes back and the folder
// goes away.
class WorkDir {
 public:
  WorkDir();
  ~WorkDir();
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const Bytes& bytes) const;
  void remove(const std::string& name) const;
  // Copies the program's own texture.raw and texture2.raw in.
  void copy_program_textures() const;

 private:
  std::string previous_;
  std::string path_;
};

// Writes the bytes to `name`, replacing whatever was there: a file is
// rewritten in place, anything else (folder, pipe, link) is removed first.
void write_file(const std::string& name, const Bytes& bytes);
Bytes read_file(const std::string& name);

// A 256 x 256 RGB image with four quadrants: rows 0-127 or 128-255 crossed
// with columns 0-127 or 128-255.
Bytes quadrants(Rgb row_lo_col_lo, Rgb row_lo_col_hi, Rgb row_hi_col_lo, Rgb row_hi_col_hi);
// Rows 0-127 in `low`, rows 128-255 in `high`.
inline Bytes halves(Rgb low, Rgb high) { return quadrants(low, low, high, high); }

}  // namespace gltest
