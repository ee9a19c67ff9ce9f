// Compiled into every test program. The browser engine's own library frees some of its objects with
// a smaller size than it allocated them with (inside Chromium, not in this application); without
// this, AddressSanitizer stops at the first web page that closes. ASAN_OPTIONS still adds to or
// overrides these defaults.
extern "C" __attribute__((used)) const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
