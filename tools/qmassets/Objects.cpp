#include "Objects.h"

#include "lwowriter/LwoShapes.h"

void WriteObjects(OutputFiles& out) {
    // About 100 units across, centred on the origin.
    out.WriteBytes("|objects\\pomu.lwo", WriteLwo(MakePomu(24, 32, 50.0f)));
    out.WriteBytes("|objects\\tore.lwo", WriteLwo(MakeTorus(40, 20, 38.0f, 14.0f)));
}
