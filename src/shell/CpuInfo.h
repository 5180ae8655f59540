#pragma once
// What the processor probe found. The probe runs once, before main, and ends the program
// when the processor answers the identification instruction but reports no MMX.

struct wCpuInfo {
    int identification = 0;   // 1 when the processor answers the identification instruction
    int mmx = 0;              // 1 when it reports MMX
    int highestFunction = 0;  // highest standard identification function
    int reserved = 0;
    float counterFrequency = 0.0f;  // counts per second of the high-resolution counter
};

// The one instance, filled before main.
const wCpuInfo& CpuInfo();

// Runs the probe: fills info and raises "Vovizaziruza needs mmx instructions ;)" when the
// identification instruction exists and reports no MMX. The counter frequency is read in
// every case, so the timer works on a processor without identification too.
void ProbeProcessor(wCpuInfo& info);
