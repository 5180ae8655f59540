#pragma once
// The processor's identification instruction (CPUID), where the processor has one.

namespace platform {

struct CpuIdentity {
    bool hasIdentification = false;  // the processor answers the identification instruction
    bool mmx = false;                // function 1 reports MMX (EDX bit 23)
    unsigned highestFunction = 0;    // highest standard function (function 0, EAX)
};

// Without the identification instruction (or on a processor family that has none) nothing
// more is asked: mmx stays false and the caller makes no MMX test.
CpuIdentity ProbeCpu();

}  // namespace platform
