// Compiled into every test program. The browser engine's own library frees some of its objects with
// a smaller size than it allocated them with (inside Chromium, not in this application); without
// this, AddressSanitizer stops at the first web page that closes. ASAN_OPTIONS still adds to or
// overrides these defaults.
extern "C" __attribute__((used)) const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

// Leaks inside system libraries that the application cannot free, so that a test run by bare
// ctest is judged like one run by scripts/test. Keep in step with tests/lsan.supp.
extern "C" __attribute__((used)) const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libglib\n"
           "leak:libQt6WebEngineCore\n";
}

extern "C" __attribute__((used)) const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
