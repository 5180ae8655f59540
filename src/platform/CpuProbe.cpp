#include "platform/CpuProbe.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace platform {

CpuIdentity ProbeCpu() {
    CpuIdentity id;
#if defined(__i386__) || defined(__x86_64__)
    // __get_cpuid_max returns 0 when the instruction is missing (on 32-bit x86 it tests
    // whether bit 21 of the flags register can be toggled).
    const unsigned highest = __get_cpuid_max(0, nullptr);
    if (highest == 0) return id;
    id.hasIdentification = true;
    id.highestFunction = highest;
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d)) id.mmx = (d & (1u << 23)) != 0;
#endif
    return id;
}

}  // namespace platform
