#include "support/render_support.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <random>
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

WorkDir::WorkDir() {
  old_cwd_ = std::filesystem::current_path().string();
  // A new folder of a random name, so that parallel tests never share one.
  std::random_device random;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const auto dir = base / ("viewer-render-" + std::to_string(random()));
    std::error_code ec;
    if (std::filesystem::create_directory(dir, ec)) path_ = dir.generic_string();
  }
  if (path_.empty()) std::abort();
  std::filesystem::current_path(path_);
}

WorkDir::~WorkDir() {
  std::error_code ec;
  std::filesystem::current_path(old_cwd_, ec);
  std::filesystem::remove_all(path_, ec);
}

void WorkDir::write(const std::string& name, const Bytes& bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << file(name);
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

Bytes read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes quadrants(gltest::Rgb a, gltest::Rgb b, gltest::Rgb c, gltest::Rgb d) {
  Bytes out;
  out.reserve(kTextureBytes);
  for (int row = 0; row < kTextureHeight; ++row) {
    for (int col = 0; col < kTextureWidth; ++col) {
      const gltest::Rgb& q = row < 128 ? (col < 128 ? a : b) : (col < 128 ? c : d);
      out.push_back(static_cast<unsigned char>(q.r));
      out.push_back(static_cast<unsigned char>(q.g));
      out.push_back(static_cast<unsigned char>(q.b));
    }
  }
  return out;
}

Mat mul(const Mat& a, const Mat& b) {
  Mat r{};
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 4; ++k) r[c * 4 + row] += a[k * 4 + row] * b[c * 4 + k];
  return r;
}

Mat translate(double x, double y, double z) {
  return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

constexpr double kPi = 3.14159265358979323846;

Mat rotate_x(double deg) {
  const double a = deg * kPi / 180, c = std::cos(a), s = std::sin(a);
  return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
}

Mat rotate_y(double deg) {
  const double a = deg * kPi / 180, c = std::cos(a), s = std::sin(a);
  return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
}

Mat scale(double x, double y, double z) { return {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1}; }

std::array<double, 4> apply(const Mat& m, const std::array<double, 4>& p) {
  std::array<double, 4> r{};
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 4; ++k) r[row] += m[k * 4 + row] * p[k];
  return r;
}

Mat mat(const std::array<double, 16>& m) { return m; }

void SceneFixture::SetUp() {
  gltest::restore_scene_state();
  window = gltest::create_main_window();
  dir.copy_program_textures();
  reset_spy();
}

void SceneFixture::TearDown() {
  fail_texture_buffer(false);
  gltest::destroy_window(window);
}

const gltest::Frame& SceneFixture::frame() {
  const gltest::Frame& f = gltest::draw_frame();
  EXPECT_TRUE(f.clean()) << describe_errors(f);
  return f;
}

std::string describe(const gltest::Rgb& c) {
  std::ostringstream out;
  out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  return out.str();
}

std::string describe_errors(const gltest::Frame& f) {
  std::string out;
  for (const auto& [step, code] : f.errors) out += step + ": " + gltest::error_names({code});
  return out;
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
