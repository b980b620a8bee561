// Linked into every test program: before main, Mesa is told to start no helper thread, unless
// the environment already says otherwise.
//
// LeakSanitizer stops every thread of the process at exit to scan its memory, and its tracer
// can crash on threads it does not expect. With these settings a test that draws has the main
// thread alone, however it is started (ctest, scripts/test, or the program run by hand):
// - the shader disk cache writes from a queue thread of its own (and into $HOME, outside the
//   build); tests compile few shaders, so it is off;
// - llvmpipe rasterizes on one worker thread per core; LP_NUM_THREADS=0 rasterizes on the
//   calling thread and draws the same pixels.
//
// For the same tracer, the sanitizer's defaults (the environment's ASAN_OPTIONS still win for
// what it names) leave dynamic TLS blocks untracked: after a GL context is destroyed and made
// again, one of Mesa's entries can be stale and the tracer crashes at exit after the test
// passed. Nothing of the core lives in a dlopen'ed library's TLS.
#include <cstdlib>

extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

namespace {

struct SingleThreadedMesa {
    SingleThreadedMesa() {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        setenv("LP_NUM_THREADS", "0", 0);
    }
};

const SingleThreadedMesa singleThreadedMesa;

}  // namespace
