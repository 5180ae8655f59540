/*
 * Collects polygons with their keys into one fixed array, radix-sorts them by the low 24 key bits
 * into a second array, and draws them back to front. Clear resets the queue between frames. Sort
 * is optional, and Draw reads whichever array Pairs selects.
 */
#include "engine3d/ItemSortList.h"

#include <cstring>
#include <utility>

#include "engine3d/Rasterizer.h"
#include "engine3d/RenduListPoly.h"
#include "gfx2d/Surface32.h"
#include "shell/Error.h"

w3dItemSortList::w3dItemSortList()
    : items(new w3dSortPair[kCapacity]), sortedItems(new w3dSortPair[kCapacity]) {}

void w3dItemSortList::AddItem(w3dpolygon* item) {
    if (count >= kCapacity) {
        Error("void w3dItemSortList::AddItem(w3dItem *item)", "plus de 100000 triangles dans la file de tri");
    }
    items[count++] = {item->key, item};
}

void w3dItemSortList::Sort() {
    // One pass over the keys counts all three digits; then three stable scatters,
    // items -> sortedItems -> items -> sortedItems.
    uint32_t counts[3][256];
    std::memset(counts, 0, sizeof counts);
    for (int i = 0; i < count; ++i) {
        // The unsigned cast keeps the shifts well defined for negative keys. Bits 24 to 31 are
        // never looked at, so keys that differ only there keep their queue order.
        const uint32_t k = static_cast<uint32_t>(items[i].key);
        ++counts[0][k & 255];
        ++counts[1][(k >> 8) & 255];
        ++counts[2][(k >> 16) & 255];
    }
    // Turns each histogram into exclusive start offsets: counts {2, 0, 3} for digits 0, 1, 2
    // become {0, 2, 2}.
    for (auto& c : counts) {
        uint32_t start = 0;
        for (uint32_t& n : c) {
            const uint32_t here = n;
            n = start;
            start += here;
        }
    }
    w3dSortPair* from = items.get();
    w3dSortPair* to = sortedItems.get();
    for (int pass = 0; pass < 3; ++pass) {
        const int shift = 8 * pass;
        uint32_t* next = counts[pass];
        for (int i = 0; i < count; ++i) {
            const uint32_t digit = (static_cast<uint32_t>(from[i].key) >> shift) & 255;
            to[next[digit]++] = from[i];
        }
        // After passes 0, 1 and 2 the data sits in sortedItems, items and sortedItems in turn. The
        // stability of each pass keeps the lower digits' order among equal higher digits.
        std::swap(from, to);
    }
    // Three passes: the result is in sortedItems.
    sorted = true;
}

void w3dItemSortList::Draw(const wSurface32& dest) const {
    const w3dSortPair* pairs = Pairs();
    for (int i = count - 1; i >= 0; --i) {
        const w3dpolygon& poly = *pairs[i].item;
        if (poly.draw) poly.draw(poly, dest);
        if (poly.owner && poly.owner->wireOverlay) raster::DrawWireframe(poly, dest);
    }
}
