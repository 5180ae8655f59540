#include "shell/CpuInfo.h"

#include "platform/Clock.h"
#include "platform/CpuProbe.h"
#include "shell/Error.h"

void ProbeProcessor(wCpuInfo& info) {
    info = wCpuInfo();
    const platform::CpuIdentity id = platform::ProbeCpu();
    info.counterFrequency = static_cast<float>(platform::kCounterFrequency);
    if (!id.hasIdentification) return;
    info.identification = 1;
    info.highestFunction = static_cast<int>(id.highestFunction);
    info.mmx = id.mmx ? 1 : 0;
    if (!info.mmx) Error("Vovizaziruza needs mmx instructions ;)");
}

namespace {
wCpuInfo ProbeOnce() {
    wCpuInfo info;
    ProbeProcessor(info);
    return info;
}
}  // namespace

const wCpuInfo& CpuInfo() {
    static const wCpuInfo info = ProbeOnce();
    return info;
}

namespace {
// The probe belongs before main: touching the instance here runs it during static
// initialisation of the program.
[[maybe_unused]] const wCpuInfo& gProbedAtStart = CpuInfo();
}  // namespace
