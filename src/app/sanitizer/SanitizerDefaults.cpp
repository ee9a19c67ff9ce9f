// The sanitizers' defaults, compiled into the application when it is built with them and into every
// test program, so that a developer running the program by hand meets the same judge as the tests.
// ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS still add to or override these defaults.

// The browser engine's own library frees some of its objects with a smaller size than it allocated
// them with (inside Chromium, not in this application); without this, AddressSanitizer stops at the
// first web page that closes.
extern "C" __attribute__((used)) const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

// Reports inside system libraries that are not faults: with strict_string_checks, strndup of a
// buffer that holds no terminating zero is reported, though it reads no further than its bound;
// the keyboard library of the X display does that at start.
extern "C" __attribute__((used)) const char *__asan_default_suppressions()
{
    return "interceptor_via_lib:libxkbcommon\n";
}

// Leaks inside system libraries that the application cannot free, so that a run without options is
// judged like one run by scripts/test. Keep in step with tests/lsan.supp.
extern "C" __attribute__((used)) const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libglib\n"
           "leak:libQt6WebEngineCore\n";
}

// No library is unloaded before the leak check at exit. The GL driver is unloaded with the display
// connection; what its globals held would then be reported as leaked, under whatever library was
// mapped at its address later (or none), where nothing of ours could be at fault.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int dlclose(void *)
{
    return 0;
}
#endif

extern "C" __attribute__((used)) const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
