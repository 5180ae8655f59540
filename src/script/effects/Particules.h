#pragma once
// The particle objects over wBouboule (effects/Bouboule.h). Pictures: "image" (optional)
// is the first sprite; when "nbImg" is greater than 1, "image1", "image2", ... follow
// while their number plus one does not exceed nbImg (up to "image19"); every sprite is
// drawn centred on its particle. Numbers read at Init are taken as they stand then (a
// constant, or 0 for an expression not yet run).
//
// "ParticulesFontaine": a fountain drawn into the destination every frame, particle
// (x, y, z) at screen (x, z) at the sprite's own size, added with saturation.
//   posx, posy, posz   Numbers, the emitter (every frame)
//   velx, vely, velz   Numbers, the emitter's velocity, given to every particle born
//                      (every frame); x and z are spread at random by about +-0.6
//   duree              Number (Init), the life of a particle, in rows
//   nbpart             Number (Init), particles, 1 .. 1000000
//   fric, mas          Numbers (Init): a particle falls along -y by 9.81 * mas * fric per
//                      time unit squared
//   Elas               Number (Init), 0 .. 1: how much of its speed a particle keeps when
//                      it bounces on y = 0
//   flux               Number, particles born per row (0: none)
//   vitesse            Number, the speed of the simulation (1: one time unit per row)
//
// "ParticulesAttraction": particles pulled toward a moving target, drawn at screen (x, y),
// larger as z grows (at z = 124 the sprite's own size, nothing at z <= -96).
//   posx, posy, posz   Numbers: the start of the cloud at Init, then the target
//   borne              Number (Init), half the size of the cloud at the start (64 when not
//                      positive)
//   nbpart             Number (Init), particles, 1 .. 1000000
//   mas                Number, the strength of the pull (every frame)
//   Elas               Number (Init), kept with the particles
//   vitesse            Number, the speed of the simulation
//
// A count of more than 1000000 particles is a fatal error naming the object.

#include "effects/Bouboule.h"
#include "script/DemoObject.h"

class wNumberObject;

class wParticulesFontaine : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    wBouboule systeme;
    wNumberObject* pos[3] = {};
    wNumberObject* vel[3] = {};
    wNumberObject* flux = nullptr;
    wNumberObject* vitesse = nullptr;
};

class wParticulesAttraction : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    wBouboule systeme;
    wNumberObject* pos[3] = {};
    wNumberObject* mas = nullptr;
    wNumberObject* vitesse = nullptr;
};
