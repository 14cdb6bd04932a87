#include "render/texture_loader.h"

// GLUT's header brings gl.h and glu.h, on Windows after the windows.h that
// Windows' own gl.h needs first.
#include <GL/glut.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "render/regular_file.h"
#include "state/scene_state.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

unsigned LoadTexture(const char* filename, int wrap) {
  File file(open_regular(filename));
  if (!file) return 0;

  std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[kTextureBytes]);
  if (!pixels) return 0;

  // Asked for as bytes, so a short read says how far it came; the rest is
  // zeroed, so that the texels a short file does not reach are black.
  const std::size_t bytes_read = std::fread(pixels.get(), 1, kTextureBytes, file.get());
  std::memset(pixels.get() + bytes_read, 0, kTextureBytes - bytes_read);
  file.reset();

  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLfloat mode = wrap != 0 ? GL_REPEAT : GL_CLAMP;
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
  gluBuild2DMipmaps(GL_TEXTURE_2D, 3, kTextureWidth, kTextureHeight, GL_RGB, GL_UNSIGNED_BYTE,
                    pixels.get());
  return texture;
}
