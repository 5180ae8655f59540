#pragma once
// Point particles drawn as sprites. Two flavours share the particle records and the
// sprites:
//   the fountain emits particles from a point with a random spread, lets them fall along
//   -y under gravity, bounce on the plane y = 0 and fade out over the last tenth of their
//   life; it draws particle (x, y, z) at screen (x, z), at the sprite's own size;
//   the attraction pulls every particle toward a moving target (the nearer, the harder,
//   from a distance of 4 inward as hard as at 4) and draws it at screen (x, y), larger as z
//   grows.
// Random numbers come from the process-wide 15-bit generator (shell/Random.h). The records
// are allocated once, at Init; nothing is allocated while running.

#include <cstdint>
#include <vector>

#include "engine3d/Vector.h"
#include "gfx2d/Surface32.h"

struct wParticule {
    vector position;
    vector vitesse;       // per time unit
    vector acceleration;  // recomputed each step
    float facteur1 = 0.0f;  // fountain: friction; the attraction force is multiplied by it
    float facteur2 = 0.0f;  // fountain: mass
    float mort = 0.0f;      // fountain: elapsed time at which the particle dies
    float elasticite = 0.0f;  // bounce factor on the plane y = 0
    uint8_t vivant = 0;
    int image = 0;          // index of the particle's sprite
};

class wBouboule {
public:
    static constexpr int kMaxImages = 21;
    static constexpr int kMaxParticules = 1000000;  // the most one system holds
    static constexpr float kSpeedLimit = 3.0f;      // attraction: per component, before each step
    static constexpr float kNearest = 4.0f;         // attraction: nearer counts as this far

    // --- Fountain --------------------------------------------------------------------
    // nb dead particles at pos with velocity vel, the given friction and mass and each an
    // elasticity between half and all of elas; image is the first sprite. Fewer than one
    // particle leaves the system empty; more than kMaxParticules are not allocated (callers
    // refuse them first).
    void InitFontaine(int nb, float duree, vector pos, vector vel, const wSurface32& image, float fric, float mas,
                      float elas);
    // One step at time (the first call starts the clock) and the drawing into dst.
    void RunFontaine(wSurface32& dst, vector pos, float time, int flux, vector vel, int vitesse);
    // The step alone: the emitter follows pos and vel; with flux > 0 particles are born at
    // flux per time unit into the dead records in order; the living fall, bounce and die.
    void StepFontaine(vector pos, float time, int flux, vector vel, int vitesse);
    // The living particles at (x, z), fading over the last tenth of their life.
    void DrawFontaine(wSurface32& dst) const;
    // Brings a dead particle back at the emitter with a random spread and sprite.
    void Regenere(wParticule& p, float elapsed);

    // --- Attraction ------------------------------------------------------------------
    // nb living particles spread at random within borne of pos on each axis (64 when borne
    // is not positive), velocity vel, each with a force factor between half and one, mass
    // mas and an elasticity from elas; image is the first sprite.
    void InitAttraction(int nb, vector pos, vector vel, float mas, float elas, float borne, const wSurface32& image);
    // One step toward target at time (the first call only starts the clock) and the drawing.
    void RunAttraction(wSurface32& dst, vector target, float strength, float time, int vitesse);
    void StepAttraction(vector target, float strength, float time, int vitesse);
    void DrawAttraction(wSurface32& dst) const;

    // --- Sprites ---------------------------------------------------------------------
    // Appends a sprite; beyond kMaxImages nothing happens.
    void addImg(const wSurface32& image);
    // Gives every particle a random sprite among those added.
    void setImg();

    std::vector<wParticule> particules;
    std::vector<wSurface32> images;

    // Fountain state.
    vector emetteurPosition;
    vector emetteurVitesse;
    float duree = 0.0f;         // life of a particle
    float accumulation = 0.0f;  // births owed, in particles
    bool premier = true;        // the clock starts at the next step
    float debut = 0.0f;         // time of the first step
    float ecoule = 0.0f;        // time since the first step
    float tempsPrecedent = 0.0f;  // attraction: time of the previous step
    // Low 8 bits of int(cos(d) * 255) and int(sin(d) * 255) for d = 0 .. 360 degrees, read
    // as unsigned bytes (so negative values are large).
    uint8_t cosTable[361] = {};
    uint8_t sinTable[361] = {};

private:
    int RandomImage() const;
};
