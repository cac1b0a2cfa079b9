#include "platform/printjob.h"

#include <QPainter>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define BRELLOC_CLEARS_VECTOR_STATE 1
#endif

namespace platform {

PrintJob::PrintJob() = default;
PrintJob::~PrintJob() = default;

#ifdef BRELLOC_CLEARS_VECTOR_STATE
namespace {
__attribute__((target("avx"))) void ZeroUpper() {
    _mm256_zeroupper();
}
} // namespace
#endif

void PrintJob::ClearVectorState() {
#ifdef BRELLOC_CLEARS_VECTOR_STATE
    // Code that left the upper halves of the AVX registers in use (the
    // window's painting does) makes every plain SSE instruction after it
    // pay for them: the page's sines and cosines ran many times slower
    // until something cleared them. Clearing them is what compilers do on
    // leaving AVX code, and changes no value.
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        ZeroUpper();
#endif
}

} // namespace platform
