#include "render/regular_file.h"

#ifdef _WIN32

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>

// _open goes to CreateFile, which never waits: a named pipe with no free
// instance fails at once (ERROR_PIPE_BUSY; only WaitNamedPipe would wait),
// and a folder cannot be opened as a file at all. _fstat then tells disk
// files from pipes and devices such as NUL or CON. _O_NOINHERIT keeps the
// handle out of child processes, as O_CLOEXEC does on Unix.
std::FILE* open_regular(const char* filename) {
  const int fd = _open(filename, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return nullptr;
  struct _stat64 st = {};
  if (_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
    _close(fd);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "rb");
  if (!file) _close(fd);
  return file;
}

#else

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// O_NONBLOCK makes opening a pipe that has no writer return at once; the
// descriptor is only kept for a regular file, which ignores the flag.
std::FILE* open_regular(const char* filename) {
  const int fd = open(filename, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st = {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "rb");
  if (!file) close(fd);
  return file;
}

#endif
