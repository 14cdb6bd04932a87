#include "support/render_support.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <sstream>

#include "render/texture_loader.h"

namespace rendertest {
namespace {

bool g_fail_buffer = false;

}  // namespace

Spy& spy() {
  static Spy s;
  return s;
}

void reset_spy() { spy() = Spy{}; }

void fail_texture_buffer(bool fail) { g_fail_buffer = fail; }

void SceneFixture::SetUp() {
  WindowTest::SetUp();
  reset_spy();
}

void SceneFixture::TearDown() {
  fail_texture_buffer(false);
  WindowTest::TearDown();
}

std::string describe(const gltest::Rgb& c) {
  std::ostringstream out;
  out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  return out.str();
}

bool lit_blue(const gltest::Rgb& c) { return c.b > 25 && 2 * c.r < c.b; }
bool lit_green(const gltest::Rgb& c) { return c.g > 25 && 2 * c.r < c.g && 2 * c.b < c.g; }
bool lit_red(const gltest::Rgb& c) { return c.r > 25 && 2 * c.g < c.r && 2 * c.b < c.r; }
bool lit_yellow(const gltest::Rgb& c) {
  return c.r > 25 && c.g > 25 && 2 * c.b < std::min(c.r, c.g);
}
bool dark(const gltest::Rgb& c) { return c.r >= 0 && c.r < 25 && c.g < 25 && c.b < 25; }

}  // namespace rendertest

// Link-time wraps (-Wl,--wrap=...), added to the rendering tests only. Each
// records the call and hands it to the real function.
//
// operator new[](size, nothrow), the loader's buffer, is named after the type
// of std::size_t: unsigned long on Linux, unsigned long long on 64-bit
// Windows.
#ifdef _WIN32
#define VIEWER_NEW_NOTHROW(prefix) prefix##_ZnayRKSt9nothrow_t
#else
#define VIEWER_NEW_NOTHROW(prefix) prefix##_ZnamRKSt9nothrow_t
#endif

extern "C" {
unsigned __real__Z11LoadTexturePKci(const char* filename, int wrap);
void __real_glutPostRedisplay();
void* VIEWER_NEW_NOTHROW(__real_)(std::size_t size, const std::nothrow_t& tag) noexcept;

unsigned __wrap__Z11LoadTexturePKci(const char* filename, int wrap) {
  rendertest::spy().loads.emplace_back(filename ? filename : "", wrap);
  return __real__Z11LoadTexturePKci(filename, wrap);
}

void __wrap_glutPostRedisplay() {
  rendertest::spy().redisplays.push_back(glutGetWindow());
  __real_glutPostRedisplay();
}

void* VIEWER_NEW_NOTHROW(__wrap_)(std::size_t size, const std::nothrow_t& tag) noexcept {
  if (rendertest::g_fail_buffer && size == kTextureBytes) return nullptr;
  return VIEWER_NEW_NOTHROW(__real_)(size, tag);
}

static void record_generated(GLsizei n, const GLuint* names) {
  for (GLsizei i = 0; i < n; ++i) rendertest::spy().generated.push_back(names[i]);
}

#ifdef _WIN32
// opengl32's functions are called through the import table's pointers
// (__imp_NAME), so the wrap there is a pointer to the recording function.
extern void(APIENTRY* __real___imp_glGenTextures)(GLsizei n, GLuint* names);
static void APIENTRY record_gen_textures(GLsizei n, GLuint* names) {
  __real___imp_glGenTextures(n, names);
  record_generated(n, names);
}
void(APIENTRY* __wrap___imp_glGenTextures)(GLsizei n, GLuint* names) = record_gen_textures;
#else
void __real_glGenTextures(GLsizei n, GLuint* names);
void __wrap_glGenTextures(GLsizei n, GLuint* names) {
  __real_glGenTextures(n, names);
  record_generated(n, names);
}
#endif
}
