#pragma once
// scene: a camera and the root of a graph of w3dObject nodes, drawn into a picture.
//
// Before Run, the caller places the camera (camera.local, camera.localNormal), sets its
// world matrices to their inverses and sets root.world = camera.world x root.local (and the
// normal companions likewise). Run then fills the render context, walks the graph depth
// first (each node before its children, children in their order), every child getting
// world = parent world x its local, lets each node queue its triangles, sorts the queue when
// sortEnabled, and draws it into dest.
//
// Nothing is allocated per frame. The walk needs no stack: it climbs back through the
// parent links, so a graph of any depth is drawn.

#include <cstddef>

#include "engine3d/Object.h"

class wSurface32;

class scene {
public:
    virtual ~scene() = default;

    // Inits the root and, depth first, every node under it (each once).
    virtual void Init();
    // One frame into dest. A scene run while another is being drawn (one drawn from
    // inside another) is the fatal error "impossible de locker la liste".
    virtual void Run(const wSurface32& dest, float time, float zoom, int centreX, int centreY);

    bool sortEnabled = false;
    w3dObject* root = nullptr;  // not owned
    w3dObject camera;           // local: the placement; world: its inverse
};

// Calls visit(node) on root and every node under it, depth first, each node before its
// children; before a child is visited, descend(parent, child) is called.
template <class Visit, class Descend>
void WalkGraph(w3dObject* root, Visit visit, Descend descend) {
    if (!root) return;
    visit(root);
    w3dObject* node = root;
    for (;;) {
        if (!node->Children().empty()) {
            w3dObject* child = node->Children().front();
            descend(node, child);
            visit(child);
            node = child;
            continue;
        }
        // Up to the first ancestor (below the root) with a next sibling.
        for (;;) {
            if (node == root) return;
            w3dObject* parent = node->Parent();
            const std::size_t next = static_cast<std::size_t>(node->IndexInParent()) + 1;
            if (next < parent->Children().size()) {
                node = parent->Children()[next];
                descend(parent, node);
                visit(node);
                break;
            }
            node = parent;
        }
    }
}
