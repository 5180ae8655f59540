#pragma once
// FileCube: the first-in first-out queue of the cubes the metaball surface follower has
// still to visit, as indices into the cube grid. Its array is sized once (Init) for every
// cube of the grid: a cube is queued at most once per frame, so the queue never fills.

#include <memory>

class FileCube {
public:
    void Init(int capacity);

    // Appends a cube; the caller marks it queued. Beyond the capacity nothing is
    // appended and false is returned.
    bool Ajouter(int cube);
    // The next cube, or -1 once every queued cube has been taken.
    int Supprimer();
    // Forgets every cube.
    void Vider() { read_ = write_ = 0; }
    bool Vide() const { return read_ == write_; }

private:
    std::unique_ptr<int[]> cubes_;
    int capacity_ = 0;
    int read_ = 0;
    int write_ = 0;
};
