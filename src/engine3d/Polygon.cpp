#include "engine3d/Polygon.h"

bool w3dpolygon::SideTest() const {
    // 64-bit differences: corners anywhere in the int range give no overflow.
    const int64_t abx = (int64_t(c1->sx) - c0->sx) >> 12, aby = (int64_t(c1->sy) - c0->sy) >> 12;
    const int64_t bcx = (int64_t(c2->sx) - c1->sx) >> 12, bcy = (int64_t(c2->sy) - c1->sy) >> 12;
    return bcy * abx > aby * bcx;
}
