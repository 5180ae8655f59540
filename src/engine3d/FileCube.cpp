/*
 * A fixed-size first-in first-out array of ints: Ajouter writes at write_, Supprimer reads at
 * read_, and slots are reused only after Init or Vider.
 */
#include "engine3d/FileCube.h"

void FileCube::Init(int capacity) {
    cubes_.reset(new int[static_cast<size_t>(capacity > 0 ? capacity : 1)]);
    capacity_ = capacity;
    read_ = write_ = 0;
}

bool FileCube::Ajouter(int cube) {
    if (write_ >= capacity_) return false;
    cubes_[static_cast<size_t>(write_++)] = cube;
    return true;
}

int FileCube::Supprimer() {
    if (read_ == write_) return -1;
    return cubes_[static_cast<size_t>(read_++)];
}
