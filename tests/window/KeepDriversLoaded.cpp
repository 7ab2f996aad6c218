// The sanitizer build only: the window tests never unload a shared library.
//
// Mesa's software GL driver is opened when a window gets its GL context and closed again
// when the test's display goes away. Whatever its globals still pointed to is then reported
// by the leak check at exit, from code that is no longer mapped: frames without a library
// name, which cannot be told apart from our own leaks or suppressed by name. With the driver
// kept, that memory stays reachable, and the check still sees every leak of ours in the GL
// back end and the window driver. This definition takes the place of the C library's for
// the whole program.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BH_KEEP_DRIVERS_LOADED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BH_KEEP_DRIVERS_LOADED 1
#endif

#ifdef BH_KEEP_DRIVERS_LOADED
extern "C" int dlclose(void*) {
    return 0;
}
#endif
