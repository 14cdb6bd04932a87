// An X display for a test process that has none it can use.
#pragma once

namespace gltest {

// Leaves a $DISPLAY that can be opened alone. Otherwise starts a private
// Xvfb on a free display number, points $DISPLAY at it for this process and
// its children, and ends the server when this process ends, however it
// ends. Returns false if no display could be had. Does nothing on Windows.
bool ensure_display();

}  // namespace gltest
