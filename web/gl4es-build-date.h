/* Included first in every file of gl4es's build: gl4es's start-up message
   names the time it was compiled (__DATE__, __TIME__), which would make every
   build of the page different bytes. Emscripten's clang does not take
   SOURCE_DATE_EPOCH for them, so they are fixed here. */
#pragma clang diagnostic ignored "-Wbuiltin-macro-redefined"
#undef __DATE__
#undef __TIME__
#define __DATE__ "(no date)"
#define __TIME__ ""
