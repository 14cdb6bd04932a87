// Helpers shared by the reliability tests: a private working folder for the
// texture files, raw texture images written to it, the process's resident
// memory, and an alarm that turns a hang into a failure.
#pragma once

#include <unistd.h>

#include <array>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/texture_loader.h"

namespace reliability {

// A fresh temporary folder that is the working directory while the object
// lives; the previous working directory comes back and the folder goes away.
class WorkDir {
 public:
  WorkDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "viewer-rel-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~WorkDir() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

using Texel = std::array<unsigned char, 3>;

// A raw RGB image: rows 0 to split-1 in `low`, the rest in `high`.
inline std::vector<unsigned char> raw_image(Texel low, Texel high, int split = 128) {
  std::vector<unsigned char> bytes(kTextureBytes);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const auto row = static_cast<int>(i / (std::size_t{3} * kTextureWidth));
    const Texel& t = row < split ? low : high;
    bytes[i] = t[0], bytes[i + 1] = t[1], bytes[i + 2] = t[2];
  }
  return bytes;
}

// Writes the bytes to `name`, replacing whatever was there: a file is
// rewritten in place, anything else (folder, pipe, link) is removed first.
inline void write_file(const std::filesystem::path& name, const std::vector<unsigned char>& bytes) {
  std::error_code ec;
  const auto st = std::filesystem::symlink_status(name, ec);
  if (!ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st))
    std::filesystem::remove_all(name);
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Resident memory of a process in kB (VmRSS in /proc/PID/status), or -1.
inline long resident_kb(const std::string& pid = "self") {
  std::ifstream status("/proc/" + pid + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// Fails the process after `seconds` unless cancelled: a call that blocks (an
// open of a named pipe without a writer) then ends the test instead of CI.
class HangGuard {
 public:
  explicit HangGuard(unsigned seconds, const char* what) {
    message_ = what;
    std::signal(SIGALRM, on_alarm);
    alarm(seconds);
  }
  ~HangGuard() { alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  static void on_alarm(int) {
    const char head[] = "\nHUNG: ";
    (void)!write(2, head, sizeof head - 1);
    (void)!write(2, message_, std::strlen(message_));
    (void)!write(2, "\n", 1);
    _exit(3);
  }
  static inline const char* message_ = "";
};

}  // namespace reliability
