// Opening a texture file: the one place where the loader meets the
// platform's file system below the standard library.
#pragma once

#include <cstdio>

// Opens `filename` for buffered binary reading. The open never waits (a named
// pipe without a writer would otherwise hold up the frame), and anything that
// is not a regular file, such as a directory, a pipe or a device, counts as a
// file that cannot be opened: the result is then null and nothing stays open.
std::FILE* open_regular(const char* filename);
