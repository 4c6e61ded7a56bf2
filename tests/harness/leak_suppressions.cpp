// Leaks that belong to the libraries, not to this program, for the leak
// checker of the sanitizer build: cairo 1.16 loses a buffer while it embeds
// a CFF font (such as Nimbus Mono PS) in a PostScript document. Nothing
// this program allocates is made inside cairo_surface_finish.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:cairo_surface_finish\n";
}

// Cairo is built without frame pointers: only the slow unwinder sees past its
// frames to the function named above.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
