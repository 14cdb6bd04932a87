/*
 * Gives a test its own current directory, and writes, reads and builds the raw images used there.
 * WorkDir moves the whole process into the new folder on construction and back on destruction, so
 * relative file names resolve inside it meanwhile. A failed copy or write is recorded as a
 * non-fatal test failure, and the test runs on.
 */
#include "support/texture_files.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <io.h>  // _mktemp_s
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "render/texture_loader.h"

namespace gltest {

WorkDir::WorkDir() : previous_(std::filesystem::current_path().string()) {
  // mkdtemp makes a new folder of a name no other process holds, so that
  // tests running side by side never share one. Windows has no mkdtemp:
  // _mktemp_s picks a name that is free now, and create_directory fails if
  // another process took it since.
  const std::string pattern =
      (std::filesystem::temp_directory_path() / "viewer-test-XXXXXX").string();
#ifdef _WIN32
  for (int attempt = 0; attempt < 26 && path_.empty(); ++attempt) {
    // _mktemp_s overwrites the X's in place, so each attempt needs a fresh copy of the pattern.
    std::string name = pattern;
    std::error_code ec;
    if (_mktemp_s(name.data(), name.size() + 1) == 0 && std::filesystem::create_directory(name, ec))
      path_ = std::filesystem::path(name).generic_string();
  }
#else
  std::string name = pattern;
  if (mkdtemp(name.data())) path_ = name;
#endif
  // Without a folder of its own, the test would write into the caller's directory, so the whole
  // run stops.
  if (path_.empty()) std::abort();
  std::filesystem::current_path(path_);
}

WorkDir::~WorkDir() {
  std::error_code ignored;
  // Leave the folder before deleting it, since Windows will not remove a current directory. The
  // error_code overloads keep the destructor from throwing.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void WorkDir::write(const std::string& name, const Bytes& bytes) const {
  write_file(file(name), bytes);
}

void WorkDir::remove(const std::string& name) const { std::filesystem::remove(file(name)); }

void WorkDir::copy_program_textures() const {
  for (const char* name : {"texture.raw", "texture2.raw"}) {
    std::error_code ec;
    std::filesystem::copy_file(std::string(VIEWER_TEXTURE_DIR) + "/" + name, file(name),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) ADD_FAILURE() << "cannot copy " << name << ": " << ec.message();
  }
}

void write_file(const std::string& name, const Bytes& bytes) {
  std::error_code ec;
  // symlink_status examines a link itself, not its target; opening the link would overwrite the
  // target instead.
  const auto st = std::filesystem::symlink_status(name, ec);
  if (!ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st))
    std::filesystem::remove_all(name);
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << name;
}

// A file that cannot be opened gives the same empty result as an empty file.
Bytes read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes quadrants(Rgb a, Rgb b, Rgb c, Rgb d) {
  Bytes out;
  out.reserve(kTextureBytes);
  for (int row = 0; row < kTextureHeight; ++row) {
    for (int col = 0; col < kTextureWidth; ++col) {
      // Row picks the pair, column the member: row 200, column 10 takes c.
      const Rgb& q = row < 128 ? (col < 128 ? a : b) : (col < 128 ? c : d);
      out.push_back(static_cast<unsigned char>(q.r));
      out.push_back(static_cast<unsigned char>(q.g));
      out.push_back(static_cast<unsigned char>(q.b));
    }
  }
  return out;
}

}  // namespace gltest
