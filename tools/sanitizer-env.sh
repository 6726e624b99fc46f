# The sanitizer build's options: ctest reads them from here before it runs
# that build's tests (tests/sanitizer), and scripts that run its programs
# outside ctest source this file. Any report fails the test that raised it,
# and reports that belong to system libraries are passed over as the
# suppression files say.
#
# intercept_tls_get_addr=0 works around a fault of GCC 12's AddressSanitizer
# runtime (Debian 12's libasan8), not of this program: it guesses the bounds
# of each thread's dynamic TLS blocks (those of dlopen()ed libraries, here
# libjpeg under Qt's JPEG plugin) from a header that glibc up to 2.24 put in
# front of them. glibc 2.36 takes the blocks from malloc; when one happens to
# start 16 bytes past a page boundary (about one start in a hundred), the
# guess reads the bytes of the heap chunk before it as the bounds, and the
# leak check at exit crashes in its tracer ("Tracer caught signal 11",
# "LeakSanitizer has encountered a fatal error", exit status 1). With the
# guess off, the leak check still reaches those blocks through glibc's own
# pointers to them, as it reaches any heap block.
repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ASAN_OPTIONS="abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0:suppressions=$repo_root/tests/sanitizer/asan.supp"
export LSAN_OPTIONS="suppressions=$repo_root/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
unset repo_root
