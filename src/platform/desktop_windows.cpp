// The Windows desktop: a GUI program has no console, so what it has to say
// goes where a Windows user sees it, a message box, as well as to standard
// output or error when the program was started with them (a console's
// redirection, a script).
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/desktop_platform.h"

const char* const platform_keys_place = "README.txt beside the program";

namespace {

// Whether the program was started with a standard handle of this kind: a
// GUI program started from Explorer, the Start menu or a console without
// redirection has none.
bool has_standard(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

void message_box(const std::string& text, UINT icon) {
  // The text as UTF-16, as the wide call wants it.
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(size > 0 ? size : 1, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), size);
  MessageBoxW(nullptr, wide.c_str(), L"" VIEWER_PRODUCT_NAME, MB_OK | MB_SETFOREGROUND | icon);
}

}  // namespace

// "C:\...\scene-viewer.exe" and "scene-viewer" alike name scene-viewer.
std::string platform_program_name(const char* argv0) {
  std::string name = argv0;
  const std::size_t folder = name.find_last_of("\\/:");
  if (folder != std::string::npos) name.erase(0, folder + 1);
  if (name.size() > 4 &&
      CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name.c_str() + name.size() - 4, 4, ".exe",
                     4) == CSTR_EQUAL) {
    name.resize(name.size() - 4);
  }
  return name;
}

void platform_tell(const std::string& text) {
  if (has_standard(STD_OUTPUT_HANDLE)) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
  } else {
    message_box(text, MB_ICONINFORMATION);
  }
}

void platform_tell_failure(const std::string& line, const std::string& cause) {
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  message_box(desktop_program + " could not start:\n" + cause, MB_ICONERROR);
}

// A refused command line: the program's line and the usage, in a box.
void platform_tell_refusal(const std::string& line, const std::string& text) {
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  message_box(text, MB_ICONERROR);
}

void platform_before_init(int, char**) {}

// freeglut goes on with a window whose pixel format or GL context the driver
// refused (without OpenGL on the display, say), and the program would crash
// at its first GL call.
void platform_main_window(const char*) {
  if (wglGetCurrentContext() == nullptr) {
    desktop_start_failed("no OpenGL context: the graphics driver gave the window none");
  }
}
void platform_inset_window() {}
