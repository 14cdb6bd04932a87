#include "support/private_display.h"

#ifdef _WIN32

namespace gltest {
bool ensure_display() { return true; }
}  // namespace gltest

#else

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace gltest {
namespace {

pid_t g_server = 0;  // the private Xvfb, if one was started
pid_t g_owner = 0;   // the process that started it

bool can_open(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return false;
  XCloseDisplay(display);
  return true;
}

void reap(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// Runs at exit. A child made with fork() inherits this handler but not the
// server: only the process that started it ends it.
void stop_server() {
  if (g_server <= 0 || getpid() != g_owner) return;
  kill(g_server, SIGTERM);
  reap(g_server);
  g_server = 0;
}

// Reads the display number that Xvfb writes to `fd` once it accepts
// clients; "" if it exits or stays silent for `seconds`.
std::string read_display_number(int fd, int seconds) {
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char c = 0;
    const ssize_t n = read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return "";  // the server exited
    if (c == '\n') return number;
    number += c;
  }
  return "";
}

// One attempt: the project's one launcher of a private server
// (tools/lib/xvfb.sh, which says why its options are what they are) becomes
// Xvfb and writes the display number it picked to our pipe; the server must
// then accept a client. Its output goes to `log`. Returns the display name,
// or "" with no server left.
std::string start_server(int log) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return "";
  // Everything the child needs is made before fork(): only async-signal-safe
  // calls between fork and exec. The server is not under test, so it gets no
  // preload of the sanitizer run.
  const std::string fd = std::to_string(fds[1]);
  std::vector<std::string> args = {"bash", VIEWER_XVFB_LAUNCHER, "serve", fd};
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("LD_PRELOAD=", 0) != 0) envp.push_back(*e);
  envp.push_back(nullptr);

  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return "";
  }
  if (pid == 0) {
    // The kernel ends the server when the test process dies in any way
    // (a crash, _exit, a kill by a timeout) that skips the exit handler; the
    // launcher's exec of Xvfb keeps that setting.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    fcntl(fds[1], F_SETFD, 0);
    dup2(log, 1);
    dup2(log, 2);
    execvpe("bash", argv.data(), envp.data());
    _exit(127);
  }
  close(fds[1]);
  const std::string number = read_display_number(fds[0], 20);
  close(fds[0]);
  if (!number.empty()) {
    std::string name = ":" + number;
    for (int i = 0; i < 50; ++i) {
      if (can_open(name)) {
        g_server = pid;
        return name;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  kill(pid, SIGTERM);
  reap(pid);
  return "";
}

}  // namespace

bool ensure_display() {
  const char* current = std::getenv("DISPLAY");
  if (current && *current && can_open(current)) return true;

  std::FILE* log = std::tmpfile();
  if (!log) return false;
  g_owner = getpid();
  std::atexit(stop_server);
  for (int attempt = 1; attempt <= 3; ++attempt) {
    const std::string name = start_server(fileno(log));
    if (!name.empty()) {
      setenv("DISPLAY", name.c_str(), 1);
      std::fclose(log);
      return true;
    }
  }
  std::fprintf(stderr, "No usable display and no private Xvfb could be started:\n");
  std::rewind(log);
  for (int c = std::fgetc(log); c != EOF; c = std::fgetc(log)) std::fputc(c, stderr);
  std::fclose(log);
  return false;
}

}  // namespace gltest

#endif
