// qmcompose: writes the music of the bundled production, an extended module composed and
// synthesised entirely by code, the same bytes on every run and every machine.
//   qmcompose OUT.xm

#include <cstdio>

#include "Arrangement.h"
#include "modwriter/XmWriter.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: qmcompose OUT.xm\n");
        return 2;
    }
    modwriter::xm::SaveModule(qmcompose::ComposeSong(), argv[1]);
    return 0;
}
