#pragma once
// The blobs of the metaball field: w3DMetaBoule (a round blob) and w3DMetaCube (a box
// blob) share one layout. Positions are in grid units; angles and angular speeds in whole
// degrees (per unit of twice the scene time).

#include "engine3d/Vector.h"
#include "gfx2d/Pixel32.h"

struct w3DMetaBoule {
    vector position;
    float r = 0.0f;             // strength (round blob) or size (box blob)
    int angle[3] = {0, 0, 0};   // degrees, about each axis of the motion
    wPixel32 couleur{0, 0, 0, 0};
    int vitesse[3] = {0, 0, 0};  // angular speeds, degrees

    void initpos(const vector& v, float r_) {
        position = v;
        r = r_;
    }
    void initangle(int ax, int ay, int az, int vx_, int vy_, int vz_) {
        angle[0] = ax, angle[1] = ay, angle[2] = az;
        vitesse[0] = vx_, vitesse[1] = vy_, vitesse[2] = vz_;
    }
    void initcouleur(const wPixel32* p) { couleur = *p; }
};

struct w3DMetaCube : w3DMetaBoule {};
