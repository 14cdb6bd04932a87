// Preloaded into the processes of the sanitizer test run. The GL libraries
// unload the driver when the display closes at exit, before LeakSanitizer
// looks: the stacks of what the driver leaks then point into unmapped memory
// and no suppression can name them. With dlclose a no-op every library stays
// mapped to the end, and each leak is attributed to the library it is in.
extern "C" int dlclose(void*) { return 0; }
