// The texture files changed between two frames of real windows: every frame
// reads both files again, so the next frame shows the new state (the image,
// plain yellow, or black where a short file leaves zero-filled texels), and
// no kind of file on disk makes a frame hang, fail or leak a texture object.
#include <GL/glut.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "render/texture_loader.h"
#include "state/scene_state.h"
#include "support/gl_test.h"
#include "support/reliability_support.h"
#include "support/window_test.h"

namespace {

namespace fs = std::filesystem;

constexpr gltest::Rgb kRed = {255, 0, 0};
constexpr gltest::Rgb kGreen = {0, 255, 0};
constexpr gltest::Rgb kWhite = {255, 255, 255};

// Probe points in scene coordinates, clear of every object and of the slab
// as seen from the start camera. Texture rows run across x on both surfaces
// (row = (x + 10) / 20 * 256), so the left probes see rows below 128 and the
// right probes rows above it.
struct Probe {
  const char* name;
  double x, y, z;
};
constexpr Probe kFloorLeft = {"floor left", -2.5, -0.5, 9};   // row 96
constexpr Probe kFloorRight = {"floor right", 2.5, -0.5, 9};  // row 160
constexpr Probe kWallLeft = {"wall left", -8, 5, -15};        // row 25
constexpr Probe kWallRight = {"wall right", 8, 5, -15};       // row 230

// What a probe shows: the textured colours survive the lit yellow they are
// modulated with, except blue, so red and green images are used.
std::string look(const gltest::Rgb& c) {
  if (gltest::is_black(c)) return "black";
  if (gltest::is_reddish(c)) return "red";
  if (gltest::is_greenish(c)) return "green";
  if (gltest::is_yellowish(c)) return "yellow";
  return "other (" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
         ")";
}

// Replaces `name` by something that is not a readable regular file.
void make_directory(const fs::path& name) {
  fs::remove_all(name);
  fs::create_directory(name);
}
void make_pipe(const fs::path& name) {
  fs::remove_all(name);
  ASSERT_EQ(mkfifo(name.c_str(), 0644), 0);
}
void make_link(const fs::path& name, const fs::path& target) {
  fs::remove_all(name);
  fs::create_symlink(target, name);
}

// Both windows, and no texture file until a test writes one.
class TextureFilesTest : public gltest::WindowTest {
 protected:
  TextureFilesTest() : WindowTest({600, true}) {}

  // Draws one frame in `in` and checks what a textured frame must leave
  // behind whatever the files hold.
  const gltest::Frame& frame_in(int in) {
    const gltest::Frame& f = frame(in);
    EXPECT_EQ(glIsTexture(texture), GL_FALSE) << "texture object " << texture << " still alive";
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), GL_FALSE);
    return f;
  }

  // A hang on a named pipe ends the test with a message instead of blocking.
  reliability::HangGuard guard{30, "a frame or a load did not return (named pipe?)"};
};

TEST_F(TextureFilesTest, NextFrameShowsWhatTheFloorFileHoldsNow) {
  const auto image = gltest::halves(kRed, kGreen);
  const auto swapped = gltest::halves(kGreen, kRed);
  gltest::write_file("texture2.raw", gltest::halves(kGreen, kRed));

  struct Step {
    const char* change;
    std::function<void()> apply;
    const char* left;  // what the floor's probes must show afterwards
    const char* right;
  };
  const Step steps[] = {
      {"absent", [] {}, "yellow", "yellow"},
      {"added", [&] { gltest::write_file("texture.raw", image); }, "red", "green"},
      {"replaced by another image",
       [&] {
         gltest::write_file("texture.raw.new", swapped);
         fs::rename("texture.raw.new", "texture.raw");
       },
       "green", "red"},
      {"truncated to half its rows", [] { fs::resize_file("texture.raw", kTextureBytes / 2); },
       "green", "black"},
      {"truncated to a few bytes", [] { fs::resize_file("texture.raw", 5); }, "black", "black"},
      {"grown past 196608 bytes",
       [&] {
         auto longer = image;
         const auto tail = gltest::halves(kWhite, kWhite);
         longer.insert(longer.end(), tail.begin(), tail.end());
         gltest::write_file("texture.raw", longer);
       },
       "red", "green"},
      {"removed", [] { fs::remove("texture.raw"); }, "yellow", "yellow"},
      {"replaced by a directory", [] { make_directory("texture.raw"); }, "yellow", "yellow"},
      {"replaced by a named pipe", [] { make_pipe("texture.raw"); }, "yellow", "yellow"},
      {"replaced by a dangling symbolic link", [] { make_link("texture.raw", "nowhere.raw"); },
       "yellow", "yellow"},
      {"a symbolic link to an image",
       [&] {
         gltest::write_file("image.raw", swapped);
         make_link("texture.raw", "image.raw");
       },
       "green", "red"},
      {"a symbolic link to a character device", [] { make_link("texture.raw", "/dev/zero"); },
       "yellow", "yellow"},
      {"repaired", [&] { gltest::write_file("texture.raw", image); }, "red", "green"},
  };

  for (const Step& step : steps) {
    SCOPED_TRACE(std::string("texture.raw ") + step.change);
    step.apply();
    for (int in : {window, inset}) {
      SCOPED_TRACE(in == window ? "main window" : "inset window");
      const gltest::Frame& f = frame_in(in);
      EXPECT_EQ(look(f.at(kFloorLeft.x, kFloorLeft.y, kFloorLeft.z)), step.left);
      EXPECT_EQ(look(f.at(kFloorRight.x, kFloorRight.y, kFloorRight.z)), step.right);
      // The wall's file did not change, and the floor's does not touch it.
      EXPECT_EQ(look(f.at(kWallLeft.x, kWallLeft.y, kWallLeft.z)), "green");
      EXPECT_EQ(look(f.at(kWallRight.x, kWallRight.y, kWallRight.z)), "red");
    }
  }
}

TEST_F(TextureFilesTest, WallFileTurnsBadAndGoodAgainWhileTheFloorStays) {
  gltest::write_file("texture.raw", gltest::halves(kRed, kGreen));
  const auto wall = gltest::halves(kGreen, kRed);
  struct Step {
    const char* change;
    std::function<void()> apply;
    bool textured;
  };
  const Step steps[] = {
      {"present", [&] { gltest::write_file("texture2.raw", wall); }, true},
      {"a named pipe", [] { make_pipe("texture2.raw"); }, false},
      {"present again", [&] { gltest::write_file("texture2.raw", wall); }, true},
      {"a directory", [] { make_directory("texture2.raw"); }, false},
      {"a dangling symbolic link", [] { make_link("texture2.raw", "gone.raw"); }, false},
      {"present once more", [&] { gltest::write_file("texture2.raw", wall); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string("texture2.raw ") + step.change);
    step.apply();
    const gltest::Frame& f = frame_in(window);
    EXPECT_EQ(look(f.at(kWallLeft.x, kWallLeft.y, kWallLeft.z)),
              step.textured ? "green" : "yellow");
    EXPECT_EQ(look(f.at(kWallRight.x, kWallRight.y, kWallRight.z)),
              step.textured ? "red" : "yellow");
    EXPECT_EQ(look(f.at(kFloorLeft.x, kFloorLeft.y, kFloorLeft.z)), "red");
    EXPECT_EQ(look(f.at(kFloorRight.x, kFloorRight.y, kFloorRight.z)), "green");
  }
}

// A load of anything but a readable regular file returns 0 at once and
// changes nothing: not `texture`, not the bound texture, not the texture
// environment, and no GL error.
TEST_F(TextureFilesTest, UnusableFileChangesNothing) {
  struct Case {
    const char* kind;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"absent", [] { fs::remove_all("bad.raw"); }},
      {"directory", [] { make_directory("bad.raw"); }},
      {"named pipe without a writer", [] { make_pipe("bad.raw"); }},
      {"dangling symbolic link", [] { make_link("bad.raw", "nowhere.raw"); }},
      {"symbolic link to a directory", [] { make_link("bad.raw", "."); }},
      {"symbolic link to a character device", [] { make_link("bad.raw", "/dev/zero"); }},
  };
  GLuint bound = 0;
  glGenTextures(1, &bound);
  glBindTexture(GL_TEXTURE_2D, bound);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  texture = 4321;
  gltest::drain_errors();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    c.make();
    EXPECT_EQ(LoadTexture("bad.raw", 1), 0u);
    EXPECT_EQ(texture, 4321u);
    GLint now_bound = 0, env = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &now_bound);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    EXPECT_EQ(static_cast<GLuint>(now_bound), bound);
    EXPECT_EQ(env, GL_REPLACE);
    EXPECT_EQ(gltest::error_names(gltest::drain_errors()), "");
  }
  glDeleteTextures(1, &bound);
}

// With both files unusable a frame creates no texture object at all, so the
// name of the last good load stays in `texture`, and both surfaces are plain
// yellow in both windows.
TEST_F(TextureFilesTest, BothFilesUnusableKeepTheLastName) {
  struct Case {
    const char* kind;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"both missing",
       [] {
         fs::remove("texture.raw");
         fs::remove("texture2.raw");
       }},
      {"a directory and a named pipe",
       [] {
         make_directory("texture.raw");
         make_pipe("texture2.raw");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    gltest::write_file("texture.raw", gltest::halves(kRed, kGreen));
    gltest::write_file("texture2.raw", gltest::halves(kGreen, kRed));
    frame_in(window);
    const unsigned last = texture;
    ASSERT_NE(last, 0u);
    c.spoil();
    for (int in : {window, inset}) {
      SCOPED_TRACE(in == window ? "main window" : "inset window");
      const gltest::Frame& f = frame_in(in);
      EXPECT_EQ(texture, last);
      for (const Probe& p : {kFloorLeft, kFloorRight, kWallLeft, kWallRight})
        EXPECT_EQ(look(f.at(p.x, p.y, p.z)), "yellow") << p.name;
    }
  }
}

}  // namespace
