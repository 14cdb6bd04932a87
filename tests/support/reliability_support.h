// Helpers shared by the reliability tests: the process's resident memory and
// an alarm that turns a hang into a failure. The texture files they write
// come from texture_files.h.
#pragma once

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "support/texture_files.h"

namespace reliability {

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
