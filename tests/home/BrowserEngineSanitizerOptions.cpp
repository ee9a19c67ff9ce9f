// The browser engine's own library frees some of its objects with a smaller size than it allocated
// them with (inside Chromium, not in this application). Without this, AddressSanitizer stops at
// the first web page screen that closes. Weak: a definition elsewhere in the binary wins.
extern "C" __attribute__((weak, used)) const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
