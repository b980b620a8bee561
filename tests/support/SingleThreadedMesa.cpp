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
#include <cstdlib>

namespace {

struct SingleThreadedMesa {
    SingleThreadedMesa() {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        setenv("LP_NUM_THREADS", "0", 0);
    }
};

const SingleThreadedMesa singleThreadedMesa;

}  // namespace
