#pragma once
// w3dObject: a node of the scene graph and the base of every 3D object. A node has a local
// placement relative to its parent (local, and localNormal, its rotation-only companion),
// the world-to-camera transforms the scene computes for it every frame (world,
// worldNormal), and its children in the order they were attached.
//
// Init builds the geometry, once; Run queues this frame's triangles, with the render
// context's matrices set to the node's world matrices. The plain node (the "Null" object)
// does nothing in either. Objects with geometry derive from w3dObjectPoly.

#include <vector>

#include "engine3d/Matrix.h"

class w3dRenduListPoly;

class w3dObject {
public:
    w3dObject() = default;
    virtual ~w3dObject() = default;
    w3dObject(const w3dObject&) = delete;
    w3dObject& operator=(const w3dObject&) = delete;

    virtual void Init() {}
    virtual void Run() {}

    // Init the first time only: a node reached from two scenes is built once.
    void InitOnce();

    // Appends child at the end of the children. A node has one parent: attaching one that
    // has a parent already (or a node to itself) is a fatal error.
    void AttachChild(w3dObject* child);

    const std::vector<w3dObject*>& Children() const { return children_; }
    w3dObject* Parent() const { return parent_; }
    // Position of this node in its parent's children.
    int IndexInParent() const { return indexInParent_; }

    matrix local;        // placement relative to the parent
    matrix localNormal;  // its rotation-only companion
    matrix world;        // world-to-camera transform, every frame
    matrix worldNormal;  // its rotation-only companion

private:
    std::vector<w3dObject*> children_;  // not owned
    w3dObject* parent_ = nullptr;
    int indexInParent_ = -1;
    bool initialised_ = false;
};

// A node drawn through a render list: Run runs the list, whose mesh the derived class fills
// in its Init (ending with the list's Init).
class w3dObjectPoly : public w3dObject {
public:
    explicit w3dObjectPoly(w3dRenduListPoly* list) : list_(list) {}
    void Run() override;

    w3dRenduListPoly* List() const { return list_; }

protected:
    w3dRenduListPoly* list_;  // not owned
};
