/*
 * Nodes are built once through InitOnce and linked to one parent each; polygon nodes draw by
 * running their render list.
 */
#include "engine3d/Object.h"

#include "engine3d/RenduListPoly.h"
#include "shell/Error.h"

void w3dObject::InitOnce() {
    if (initialised_) return;
    initialised_ = true;
    Init();
}

void w3dObject::AttachChild(w3dObject* child) {
    if (child->parent_ || child == this) Error("w3dObject: un noeud 3d n'a qu'un pere");
    child->parent_ = this;
    child->indexInParent_ = static_cast<int>(children_.size());
    children_.push_back(child);
}

void w3dObjectPoly::Run() { list_->Run(); }
