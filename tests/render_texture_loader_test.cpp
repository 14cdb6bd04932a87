// LoadTexture against real files: the image and the texture object it makes,
// and the paths that must leave everything as it was (missing, not a regular
// file, unreadable, no buffer), including a named pipe that must not block.
#include <GL/glu.h>
#include <GL/glut.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "render/texture_loader.h"
#include "state/scene_state.h"
#include "support/gl_test.h"
#include "support/render_support.h"

namespace {

using gltest::Bytes;
using rendertest::spy;

// Bytes that differ from texel to texel and from row to row.
Bytes pattern(std::size_t size, int seed) {
  Bytes out(size);
  for (std::size_t i = 0; i < size; ++i)
    out[i] = static_cast<unsigned char>((i * 7 + (i / 768) * 13 + seed) % 251);
  return out;
}

Bytes level_zero() {
  Bytes out(kTextureBytes, 0xEE);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, out.data());
  return out;
}

GLint tex_param(GLenum name) {
  GLint v = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, name, &v);
  return v;
}

GLint level_param(int level, GLenum name) {
  GLint v = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &v);
  return v;
}

GLint integer(GLenum name) {
  GLint v = 0;
  glGetIntegerv(name, &v);
  return v;
}

GLint env_mode() {
  GLint v = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &v);
  return v;
}

#ifdef _WIN32
// The C runtime hands out the lowest free descriptor, so a descriptor left
// open by the loader moves the next one up.
std::size_t open_descriptors() {
  const int fd = _open("NUL", _O_RDONLY);
  if (fd >= 0) _close(fd);
  return static_cast<std::size_t>(fd);
}
#else
std::size_t open_descriptors() {
  std::size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++n;
  }
  return n;
}
#endif

class LoaderTest : public gltest::WindowTest {
 protected:
  LoaderTest() : WindowTest({64}) {}
  void SetUp() override {
    WindowTest::SetUp();
    rendertest::reset_spy();
  }
  void TearDown() override {
    rendertest::fail_texture_buffer(false);
    WindowTest::TearDown();
  }

  // GL and scene state that a refused load must leave alone: a bound object
  // of the test's own, a texture environment other than the loader's, and a
  // marked `texture`.
  void arrange_state() {
    glGenTextures(1, &own);
    glBindTexture(GL_TEXTURE_2D, own);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    texture = kMarked;
    rendertest::reset_spy();
    descriptors = open_descriptors();
  }

  void expect_nothing_changed(unsigned result) {
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(texture, kMarked);
    EXPECT_TRUE(spy().generated.empty()) << "a texture name was generated";
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(own));
    EXPECT_EQ(env_mode(), GL_REPLACE);
    EXPECT_EQ(open_descriptors(), descriptors) << "a descriptor was left open";
    EXPECT_EQ(gltest::error_names(gltest::drain_errors()), "");
  }

  static constexpr unsigned kMarked = 4242;
  GLuint own = 0;
  std::size_t descriptors = 0;
};

struct LoadCase {
  const char* name;
  std::size_t size;  // bytes in the file
  int wrap;
  GLint want_wrap;
};

TEST_F(LoaderTest, MakesAMipmappedObjectFromTheFirstImageOfTheFile) {
  const LoadCase cases[] = {
      {"exactly one image", kTextureBytes, 1, GL_REPEAT},
      {"longer file, wrap 0", kTextureBytes + 5000, 0, GL_CLAMP},
      {"shorter file, wrap 7", 1000, 7, GL_REPEAT},
      {"empty file, wrap -1", 0, -1, GL_REPEAT},
  };
  int seed = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = pattern(c.size, seed++);
    dir.write("image.raw", bytes);
    arrange_state();

    const unsigned name = LoadTexture("image.raw", c.wrap);

    ASSERT_NE(name, 0u);
    EXPECT_EQ(name, texture);
    ASSERT_EQ(spy().generated, std::vector<GLuint>{name});
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(name)) << "left bound";
    EXPECT_TRUE(glIsTexture(name));
    EXPECT_TRUE(glIsTexture(own)) << "the loader deletes nothing";
    EXPECT_EQ(env_mode(), GL_MODULATE);
    EXPECT_EQ(tex_param(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_EQ(tex_param(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(tex_param(GL_TEXTURE_WRAP_S), c.want_wrap);
    EXPECT_EQ(tex_param(GL_TEXTURE_WRAP_T), c.want_wrap);
    EXPECT_EQ(open_descriptors(), descriptors) << "the file was left open";

    // Nine levels, 256 down to 1, three components.
    EXPECT_EQ(level_param(0, GL_TEXTURE_WIDTH), 256);
    EXPECT_EQ(level_param(0, GL_TEXTURE_HEIGHT), 256);
    EXPECT_EQ(level_param(8, GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(level_param(8, GL_TEXTURE_HEIGHT), 1);
    EXPECT_EQ(level_param(0, GL_TEXTURE_ALPHA_SIZE), 0);
    EXPECT_GT(level_param(0, GL_TEXTURE_BLUE_SIZE), 0);

    // The first 196608 bytes, row 0 first; what a short file lacks is zero.
    Bytes want(kTextureBytes, 0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), kTextureBytes), want.begin());
    const Bytes got = level_zero();
    EXPECT_TRUE(got == want) << "level 0 differs from the file's first image";
    if (c.size >= kTextureBytes) {
      // Texel 0 of row 0 and of row 1 (bytes 768 to 770), its neighbour along t.
      EXPECT_EQ(Bytes(got.begin(), got.begin() + 3), Bytes(bytes.begin(), bytes.begin() + 3));
      EXPECT_EQ(Bytes(got.begin() + 768, got.begin() + 771),
                Bytes(bytes.begin() + 768, bytes.begin() + 771));
    }
    EXPECT_EQ(gltest::error_names(gltest::drain_errors()), "");
  }
}

TEST_F(LoaderTest, TwoLoadsInARowMakeTwoObjectsAndDeleteNeither) {
  dir.write("a.raw", pattern(kTextureBytes, 3));
  dir.write("b.raw", pattern(kTextureBytes, 9));
  const unsigned first = LoadTexture("a.raw", 1);
  const unsigned second = LoadTexture("b.raw", 1);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(texture, second);
  EXPECT_TRUE(glIsTexture(first));
  EXPECT_TRUE(glIsTexture(second));
  EXPECT_EQ(level_zero(), pattern(kTextureBytes, 9));
  EXPECT_EQ(gltest::error_names(gltest::drain_errors()), "");
}

// A path the loader must refuse at once, and what unblocks an open or read
// that waits on it (nothing, for paths that cannot wait).
struct RefusedPath {
  std::string path;
  std::function<void()> unblock;
};

#ifdef _WIN32
using PipeHandle = HANDLE;
// A folder, the null device and a named pipe whose server has an instance
// waiting for a client; should a read wait on the pipe, disconnecting the
// client ends it.
std::vector<RefusedPath> refused_paths(const gltest::WorkDir& dir, PipeHandle* pipe) {
  std::filesystem::create_directory(dir.file("folder.raw"));
  const std::string name =
      "\\\\.\\pipe\\viewer-loader-test-" + std::to_string(GetCurrentProcessId());
  *pipe = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND | FILE_FLAG_OVERLAPPED,
                           PIPE_TYPE_BYTE, PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
  EXPECT_NE(*pipe, INVALID_HANDLE_VALUE);
  const auto disconnect = [pipe] { DisconnectNamedPipe(*pipe); };
  return {{"missing.raw", {}}, {"folder.raw", {}}, {"NUL", {}}, {name, disconnect}};
}
void close_pipe(PipeHandle pipe) {
  if (pipe != INVALID_HANDLE_VALUE) CloseHandle(pipe);
}
#else
using PipeHandle = int;
// A folder, two devices and a named pipe without a writer; should the open
// wait on the pipe, opening it for writing lets it go on.
std::vector<RefusedPath> refused_paths(const gltest::WorkDir& dir, PipeHandle* /*pipe*/) {
  std::filesystem::create_directory(dir.file("folder.raw"));
  const std::string pipe = dir.file("pipe.raw");
  EXPECT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  return {{"missing.raw", {}},
          {"folder.raw", {}},
          {"/dev/null", {}},
          {"/dev/zero", {}},
          {"pipe.raw", [pipe] {
             const int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
             if (fd >= 0) close(fd);
           }}};
}
void close_pipe(PipeHandle /*pipe*/) {}
#endif

TEST_F(LoaderTest, MissingOrNonRegularPathsChangeNothingAndNeverWait) {
  PipeHandle pipe{};
  for (const auto& c : refused_paths(dir, &pipe)) {
    SCOPED_TRACE(c.path);
    arrange_state();

    // Should the open wait, this thread unblocks it after two seconds, so
    // the test fails instead of hanging.
    std::atomic<bool> returned{false}, had_to_unblock{false};
    std::thread watchdog([&] {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
      while (!returned && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (returned || !c.unblock) return;
      had_to_unblock = true;
      c.unblock();
    });
    const auto start = std::chrono::steady_clock::now();
    const unsigned result = LoadTexture(c.path.c_str(), 1);
    const auto took = std::chrono::steady_clock::now() - start;
    returned = true;
    watchdog.join();

    EXPECT_FALSE(had_to_unblock) << "the load waited";
    EXPECT_LT(took, std::chrono::milliseconds(500));
    expect_nothing_changed(result);
  }
  close_pipe(pipe);
}

#ifdef _WIN32
// A file that another handle holds open without sharing cannot be opened.
TEST_F(LoaderTest, FileLockedByAnotherHandleChangesNothing) {
  dir.write("locked.raw", pattern(kTextureBytes, 5));
  const HANDLE lock = CreateFileA(dir.file("locked.raw").c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  arrange_state();
  expect_nothing_changed(LoadTexture("locked.raw", 1));
  CloseHandle(lock);
  EXPECT_NE(LoadTexture("locked.raw", 1), 0u) << "the file loads once it is free";
}
#else
// Root reads any file, so as root the load runs with the effective user id
// of "nobody" for its duration.
TEST_F(LoaderTest, UnreadableFileChangesNothing) {
  dir.write("locked.raw", pattern(kTextureBytes, 5));
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(dir.file("locked.raw").c_str(), 0), 0);

  const bool root = geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  if (root && seteuid(kNobody) != 0)
    GTEST_SKIP() << "running as root and cannot take the user id of nobody: " << strerror(errno);
  struct Restore {
    bool active;
    ~Restore() {
      if (active && seteuid(0) != 0) std::abort();
    }
  } restore{root};

  const int probe = open(dir.file("locked.raw").c_str(), O_RDONLY);
  if (probe >= 0) {
    close(probe);
    GTEST_SKIP() << "this user can read a file of mode 000, so no file is unreadable here";
  }
  arrange_state();
  expect_nothing_changed(LoadTexture("locked.raw", 1));
}
#endif

TEST_F(LoaderTest, BufferThatCannotBeHadChangesNothing) {
  dir.write("image.raw", pattern(kTextureBytes, 11));
  arrange_state();
  rendertest::fail_texture_buffer(true);
  const unsigned result = LoadTexture("image.raw", 1);
  rendertest::fail_texture_buffer(false);
  expect_nothing_changed(result);

  // The same file loads once memory is there again.
  EXPECT_NE(LoadTexture("image.raw", 1), 0u);
}

}  // namespace
