/* The state and messages that freeglut's shape code expects from the rest
 * of freeglut. */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include "fg_internal.h"

SFG_Structure fgStructure = {NULL};
/* The page's glutInit always runs before any frame. */
SFG_State fgState = {GL_TRUE, GL_FALSE};

static void message(const char* fmt, va_list ap) {
  fputs("freeglut: ", stderr);
  vfprintf(stderr, fmt, ap);
  fputc('\n', stderr);
}

void fgError(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  message(fmt, ap);
  va_end(ap);
  exit(1);
}

void fgWarning(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  message(fmt, ap);
  va_end(ap);
}
