#pragma once
// w3dItemSortList: the depth queue. Triangles are queued with their key during a frame,
// optionally sorted by key, then drawn from the last entry to the first. With sorting the
// largest key (the farthest triangle) is painted first; without it the last queued triangle
// is painted first.
//
// Capacity 100000 items, made once. The sort is a least-significant-digit radix sort on the
// low 24 bits of the key: three stable counting passes of 256 buckets, ascending.

#include <cstdint>
#include <memory>

#include "engine3d/Polygon.h"

class wSurface32;

struct w3dSortPair {
    int32_t key;
    w3dpolygon* item;
};

class w3dItemSortList {
public:
    static constexpr int kCapacity = 100000;

    w3dItemSortList();

    // Appends (item's key, item); a full queue is a fatal error.
    void AddItem(w3dpolygon* item);
    // Empties the queue and clears the sorted flag.
    void Clear() {
        count = 0;
        sorted = false;
    }
    // Sorts the queued pairs by key into the second array.
    void Sort();
    // Calls every item's drawing routine into dest, from the last entry to the first (of
    // the sorted array once sorted), and draws the three edges of the triangle in its
    // colour afterwards when its render list asks for a wire overlay. Items without a
    // routine are passed over.
    void Draw(const wSurface32& dest) const;

    // The pairs in drawing input order: the sorted array when sorted.
    const w3dSortPair* Pairs() const { return sorted ? sortedItems.get() : items.get(); }

    bool sorted = false;
    std::unique_ptr<w3dSortPair[]> items;        // in queueing order
    std::unique_ptr<w3dSortPair[]> sortedItems;  // the result of Sort
    int count = 0;
    bool locked = false;  // a scene is being drawn
};
