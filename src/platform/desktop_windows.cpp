// The Windows desktop: a GUI program has no console, so what it has to say
// goes where a Windows user sees it, a message box, as well as to standard
// output or error when the program was started with them (a console's
// redirection, a script).
#include <GL/freeglut.h>
#include <windows.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/desktop_platform.h"

const char* const platform_keys_place = "README.txt beside the program";
// -display is X11's; freeglut reads -geometry and -iconic on Windows too.
const char* const platform_glut_options = "-geometry WxH+X+Y and -iconic";

namespace {

// Whether the program was started with a standard handle of this kind: a
// GUI program started from Explorer, the Start menu or a console without
// redirection has none.
bool has_standard(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The text as UTF-16, as the wide calls want it.
std::wstring wide(const std::string& text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring out(size > 0 ? size : 1, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), size);
  return out;
}

// A box owned by `owner` (null: none) keeps that window disabled while it is
// open.
void message_box(const std::wstring& text, UINT icon, HWND owner = nullptr) {
  MessageBoxW(owner, text.c_str(), L"" VIEWER_PRODUCT_NAME, MB_OK | MB_SETFOREGROUND | icon);
}

// The main window, once made: the owner of the box about the textures.
HWND main_window = nullptr;

// The files that the floor and the back wall show (render/floor.cpp reads
// them every frame from the current folder).
constexpr std::array<const char*, 2> kTextureFiles = {"texture.raw", "texture2.raw"};

bool can_open(const char* name) {
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// After the first frame has been drawn: the box that tells why the floor and
// the wall have no pictures. The scene stands still while it is open and then
// draws on, untextured.
void tell_textures_missing(int) {
  std::wstring where(GetCurrentDirectoryW(0, nullptr), L'\0');
  where.resize(GetCurrentDirectoryW(static_cast<DWORD>(where.size()), where.data()));
  const std::wstring text =
      L"" VIEWER_PRODUCT_NAME L" found neither texture.raw nor texture2.raw in the folder it "
      L"started in:\n\n" +
      where +
      L"\n\nThe floor and the back wall are drawn without their pictures. The files of the zip "
      L"must stay together: extract all of them first (in Explorer: Extract All), then start "
      L"scene-viewer.exe in the extracted folder.";
  message_box(text, MB_ICONWARNING, main_window);
}

// At the first frame (freeglut runs due timers just before it draws the
// windows), and only then: when neither texture file opens, the box comes
// once, from a timer that fires after that frame.
void check_textures(int) {
  for (const char* name : kTextureFiles) {
    if (can_open(name)) return;
  }
  glutTimerFunc(1, tell_textures_missing, 0);
}

// EnumThreadWindows' callback: hides the windows of freeglut's class.
BOOL CALLBACK hide_glut_window(HWND window, LPARAM) {
  std::array<wchar_t, 16> name{};
  if (GetClassNameW(window, name.data(), static_cast<int>(name.size())) > 0 &&
      std::wstring(name.data()) == L"FREEGLUT") {
    ShowWindow(window, SW_HIDE);
  }
  return TRUE;
}

}  // namespace

bool platform_tells_in_box() { return !has_standard(STD_OUTPUT_HANDLE); }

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
  if (platform_tells_in_box()) {
    message_box(wide(text), MB_ICONINFORMATION);
  } else {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
  }
}

// Every start that fails on Windows fails at the windows' OpenGL: the pixel
// format or the context that the graphics driver refused. freeglut may have
// made and shown a window by then; it goes out of sight before the box, which
// would otherwise stand in front of an empty one.
void platform_tell_failure(const std::string& line, const std::string& cause) {
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  EnumThreadWindows(GetCurrentThreadId(), hide_glut_window, 0);
  message_box(
      wide(VIEWER_PRODUCT_NAME " could not start: " + cause +
           ".\n\n" VIEWER_PRODUCT_NAME
           " draws with OpenGL: install or update the graphics driver (from the maker "
           "of the graphics card or through Windows Update), then start " VIEWER_PRODUCT_NAME
           " again."),
      MB_ICONERROR);
}

// A refused command line: the program's line and the usage, in a box.
void platform_tell_refusal(const std::string& line, const std::string& text) {
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  message_box(wide(text), MB_ICONERROR);
}

void platform_before_init(int, char**) {}

// freeglut goes on with a window whose pixel format or GL context the driver
// refused (without OpenGL on the display, say), and the program would crash
// at its first GL call.
void platform_main_window(const char*) {
  if (wglGetCurrentContext() == nullptr) {
    desktop_start_failed("no OpenGL context: the graphics driver gave the window none");
  }
  main_window = WindowFromDC(wglGetCurrentDC());
  glutTimerFunc(0, check_textures, 0);
}
void platform_inset_window() {}
