// What the two frame drivers share: the program's two windows, drawn only
// when the driver says so, and the build's texture folder as the working
// directory.
#pragma once

// Makes the texture folder the working directory, as the program has it.
// Prints a message naming `tool` and returns false when the files are not there.
bool enter_texture_dir(const char* tool);

// Creates a 600 x 600 main window titled `title` with its 200 x 200 inset
// window, both with a display callback that draws nothing, so that frames
// come from the driver alone, and waits until both are mapped.
void create_windows(const char* title, int* main_window, int* inset_window);
