// A scene allocates nothing per frame: the frames run inside CountAllocations, the counter
// every allocation of this test program passes through (AllocationCount.h).

#include <gtest/gtest.h>

#include "AllocationCount.h"
#include "engine3d/ObjectPolyTest.h"
#include "engine3d/RenderContext.h"
#include "engine3d/RenduListPoly.h"
#include "engine3d/Scene.h"
#include "gfx2d/Surface32.h"

namespace {

TEST(Allocation, FramesOfASceneAllocateNothing) {
    wSurface32 frame(512, 256), tex(256, 256);
    tex.Clear(wPixel32(10, 20, 30));
    // Three squares: textured with a wire overlay, additive and lit, and one that crosses the
    // near plane (clipped); sorted.
    w3dRenduListPoly textured, lit, near;
    textured.typerendu = w3dRenduListPoly::kTextureAdds;
    textured.texture1 = &tex;
    textured.wireOverlay = true;
    lit.typerendu = w3dRenduListPoly::kFlatAdds;
    lit.calcNormal = 3;
    lit.transformNormal = 3;
    lit.calcColor = 2;
    lit.typeColor = 3;
    lit.map1 = 4;
    near.typerendu = w3dRenduListPoly::kFlat;
    near.faceVisible = 2;
    w3dObject root;
    w3dObjectPolyTest a(&textured), b(&lit), c(&near);
    root.AttachChild(&a);
    root.AttachChild(&b);
    a.AttachChild(&c);
    RotationTranslationScale(a.local, vector(0.1f, 0.2f, 0), vector(-0.5f, -0.5f, 4), vector(1, 1, 1), a.localNormal);
    RotationTranslationScale(b.local, vector(0, 0.3f, 0.4f), vector(0, 0, 6), vector(2, 2, 2), b.localNormal);
    RotationTranslationScale(c.local, vector(1.2f, 0, 0), vector(0, 0, -2.5f), vector(1, 1, 1), c.localNormal);
    scene s;
    s.root = &root;
    s.sortEnabled = true;
    s.Init();
    s.Run(frame, 0, 200, 256, 128);  // the first frame may make what lasts
    const long allocations = CountAllocations([&] {
        for (int i = 1; i <= 50; ++i) {
            RotationTranslationScale(root.world, vector(0, 0.004f * i, 0), vector(0, 0, 0), vector(1, 1, 1),
                                     root.worldNormal);
            s.Run(frame, float(i), 200, 256, 128);
        }
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(RenderContext().clipPool->nbpoly, 0);  // the clipper was used
    EXPECT_GT(RenderContext().sortList.count, 4);
}

}  // namespace
