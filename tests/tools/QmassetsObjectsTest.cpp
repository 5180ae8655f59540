// The LightWave objects of the bundled production, as qmassets writes them: each loads in
// the player's object with its normals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestFiles.h"
#include "engine3d/Objet3d.h"

namespace {

TEST(QmassetsObjects, TheProductionsObjectsLoadWithTheirNormals) {
    ScratchDir dir("qmassets_objects");
    const std::string command =
        std::string("\"") + QM_BINARY_DIR + "/qmassets\" \"" + dir.path().string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "qmassets failed or is not built in " << QM_BINARY_DIR;
    struct Expected {
        const char* file;
        int points, polys;
    };
    for (const Expected& e : {Expected{"objects/pomu.lwo", 738, 1472}, Expected{"objects/tore.lwo", 800, 1600}}) {
        SCOPED_TRACE(e.file);
        Objet3d o;
        o.LoadLWO((dir / e.file).c_str());
        EXPECT_EQ(o.NbPoints(), e.points);
        EXPECT_EQ(o.NbPolys(), e.polys);
        o.CalcNormalesFaces();
        o.CalcNormalesPoints();
    }
}

}  // namespace
