/*
 * Runs two particle systems over one record array. The fountain brings dead particles back at a
 * moving emitter, then integrates gravity and floor bounces and fades particles near death. The
 * attraction accelerates every particle toward a target. Each Init clears the records and the
 * sprites, adds its image and sets premier, so the next Step only records its time as the clock's
 * start. Each Run steps and then draws. A particle's sprite is an index into images.
 */
#include "effects/Bouboule.h"

#include <algorithm>
#include <cmath>

#include "effects/EffectMath.h"
#include "effects/ParticleSprite.h"
#include "shell/Random.h"

namespace {

// (127 + r * 128 / 32768) / 255 for a random r: between a half and one.
float RandomHalfToOne() { return static_cast<float>(127 + ((RandomNext() * 128) >> 15)) / 255.0f; }

// Uniform in [-1, 1].
float RandomUnit() { return static_cast<float>(RandomNext()) / 16383.5f - 1.0f; }

// A spread factor of the fountain: ((r * 255 / 32768) - 127) / 55535.
float RandomSpread() { return static_cast<float>((((RandomNext() * 255) >> 15) - 127) / 55535.0); }

// A count outside 1 ... kMaxParticules becomes 0, so a negative or huge request leaves an empty
// system instead of a huge allocation.
int Count(int nb) { return nb < 1 || nb > wBouboule::kMaxParticules ? 0 : nb; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Sprites.

void wBouboule::addImg(const wSurface32& image) {
    // The cap keeps images within the kMaxImages reserved at Init, so appending never reallocates
    // the vector.
    if (static_cast<int>(images.size()) < kMaxImages) images.push_back(image);
}

int wBouboule::RandomImage() const {
    // r * count >> 15 maps 0 ... 32767 onto 0 ... count - 1: with 3 sprites, r 20000 gives 60000
    // >> 15 = 1.
    return (RandomNext() * static_cast<int>(images.size())) >> 15;
}

void wBouboule::setImg() {
    // Call this after addImg so the choice covers the sprites added since Init.
    for (wParticule& p : particules) p.image = RandomImage();
}

// ---------------------------------------------------------------------------------------
// Fountain.

void wBouboule::InitFontaine(int nb, float life, vector pos, vector vel, const wSurface32& image, float fric,
                             float mas, float elas) {
    particules.clear();
    images.clear();
    images.reserve(kMaxImages);
    images.push_back(image);
    emetteurPosition = pos;
    emetteurVitesse = vel;
    duree = life;
    accumulation = 0.0f;
    premier = true;
    debut = ecoule = 0.0f;
    // d runs to 360 inclusive, which fills both 361-entry tables; Regenere reads only entries 0
    // ... 359.
    for (int d = 0; d <= 360; ++d) {
        const double a = d * 6.283198 / 360;
        cosTable[d] = static_cast<uint8_t>(static_cast<int>(std::cos(a) * 255));
        sinTable[d] = static_cast<uint8_t>(static_cast<int>(std::sin(a) * 255));
    }
    particules.resize(static_cast<size_t>(Count(nb)));
    for (wParticule& p : particules) {
        p.position = pos;
        p.vitesse = vel;
        p.acceleration = vector();
        p.facteur1 = fric;
        p.facteur2 = mas;
        // The elasticity is elas times 127/255 ... 254/255, so particles bounce differently.
        p.elasticite = elas * RandomHalfToOne();
        // Every fountain particle starts dead, and StepFontaine brings particles to life as births
        // accumulate.
        p.vivant = 0;
        p.image = 0;
    }
}

void wBouboule::Regenere(wParticule& p, float elapsed) {
    p.position = emetteurPosition;
    p.vitesse = emetteurVitesse;
    const int a = (RandomNext() * 360) >> 15;
    const float rx = RandomSpread(), ry = RandomSpread(), rz = RandomSpread();
    // RandomSpread lies within about ±0.0023, so x and z gain at most about ±0.58 from a table
    // byte, while y is only scaled by 0.9 ± 0.0005.
    p.vitesse.x += static_cast<float>(cosTable[a]) * rx;
    p.vitesse.y *= ry * 0.2f + 0.9f;
    p.vitesse.z += static_cast<float>(sinTable[a]) * rz;
    p.vivant = 1;
    // mort is a time on the elapsed clock: a particle born at 3 with duree 2 dies once ecoule
    // reaches 5.
    p.mort = elapsed + duree;
    p.image = RandomImage();
}

void wBouboule::StepFontaine(vector pos, float time, int flux, vector vel, int vitesse) {
    // The first step only records its time, so ecoule and dt are 0 on it and nothing is born or
    // moves.
    if (premier) {
        debut = time;
        premier = false;
    }
    const float previous = ecoule;
    ecoule = time - debut;
    const float dt = ecoule - previous;
    emetteurPosition = pos;
    emetteurVitesse = vel;
    if (flux > 0) {
        // Births owed accumulate, fractions included: flux 30 over dt 0.1 adds 3, so up to three
        // dead records come back and any remainder carries over.
        accumulation += static_cast<float>(flux) * dt;
        for (wParticule& p : particules) {
            // The scan stops once less than one birth is owed; while every record is alive the
            // debt is not paid and keeps growing.
            if (!(accumulation >= 1.0f)) break;
            if (p.vivant) continue;
            Regenere(p, ecoule);
            accumulation -= 1.0f;
        }
    }
    // vitesse scales the elapsed time into the integration step h.
    const float h = static_cast<float>(vitesse) * dt;
    for (wParticule& p : particules) {
        if (!p.vivant) continue;
        // A particle at its death time is dropped before it moves, so it is neither integrated nor
        // drawn this frame.
        if (!(ecoule < p.mort)) {
            p.vivant = 0;
            continue;
        }
        // Gravity along -y is scaled by mass and friction: mass 1 with friction 0.5 gives -4.905.
        p.acceleration.y = -(9.81f * p.facteur2) * p.facteur1;
        // Velocity changes before position (semi-implicit Euler), so the new velocity moves the
        // particle.
        p.vitesse = p.vitesse + p.acceleration * h;
        p.position = p.position + p.vitesse * h;
        if (p.position.y < 0.0f) {
            p.position.y = 0.0f;
            // Below the floor the particle goes back to y = 0 and its y velocity reverses, scaled
            // by its elasticity: -10 with elasticity 0.5 becomes 5.
            p.vitesse.y = -p.elasticite * p.vitesse.y;
        }
    }
}

void wBouboule::DrawFontaine(wSurface32& dst) const {
    const float fadeFrom = duree / 10.0f;
    for (const wParticule& p : particules) {
        if (!p.vivant) continue;
        const wSurface32& s = images[static_cast<size_t>(p.image)];
        // The screen position is x and z; y is the height, which only the bounce uses.
        const int x = TruncToInt32(p.position.x), y = TruncToInt32(p.position.z);
        if (ecoule > p.mort - fadeFrom) {
            // level falls from 255 to 0 over that last tenth: with duree 10, a particle 0.5 from
            // death gets 0.5 x 2550 / 10 = 127.
            const int level = std::clamp(TruncToInt32((p.mort - ecoule) * 2550.0f / duree), 0, 255);
            sprite::AddRgbFaded(dst, s, level, x, y);
        } else {
            sprite::AddRgb(dst, s, x, y);
        }
    }
}

void wBouboule::RunFontaine(wSurface32& dst, vector pos, float time, int flux, vector vel, int vitesse) {
    StepFontaine(pos, time, flux, vel, vitesse);
    DrawFontaine(dst);
}

// ---------------------------------------------------------------------------------------
// Attraction.

void wBouboule::InitAttraction(int nb, vector pos, vector vel, float mas, float elas, float borne,
                               const wSurface32& image) {
    particules.clear();
    images.clear();
    images.reserve(kMaxImages);
    images.push_back(image);
    premier = true;
    tempsPrecedent = 0.0f;
    // A non-positive borne falls back to 64, so particles start within ±64 of pos on each axis.
    const float spread = borne > 0.0f ? borne : 64.0f;
    particules.resize(static_cast<size_t>(Count(nb)));
    for (wParticule& p : particules) {
        const float dx = RandomUnit(), dy = RandomUnit(), dz = RandomUnit();
        p.position = pos + vector(dx, dy, dz) * spread;
        p.vitesse = vel;
        p.acceleration = vector();
        p.facteur1 = RandomHalfToOne();
        p.facteur2 = mas;
        p.elasticite = elas * RandomHalfToOne();
        // Attraction particles are all alive, and nothing in this flavour kills them.
        p.vivant = 1;
        p.image = 0;
    }
}

void wBouboule::StepAttraction(vector target, float strength, float time, int vitesse) {
    if (premier) {
        // The first step only records its time, so its step is 0 and nothing moves.
        tempsPrecedent = time;
        premier = false;
    }
    const float step = static_cast<float>(vitesse) * (time - tempsPrecedent);
    tempsPrecedent = time;
    for (wParticule& p : particules) {
        const vector d = target - p.position;
        float r = std::sqrt(dot(d, d));
        // Distances under kNearest count as 4, which bounds the pull near the target; at r = 0, d
        // is zero and the acceleration is 0.
        if (r < kNearest) r = kNearest;
        const float k = strength / (r * r);
        // Since |d| is r, the acceleration's size is strength / r times facteur1: strength 100 at
        // distance 10 gives 10 x facteur1.
        p.acceleration = d * (k * p.facteur1);
        // The clamp comes before the new acceleration is added, so a velocity after the step can
        // exceed 3 by as much as acceleration times step.
        p.vitesse.x = std::clamp(p.vitesse.x, -kSpeedLimit, kSpeedLimit);
        p.vitesse.y = std::clamp(p.vitesse.y, -kSpeedLimit, kSpeedLimit);
        p.vitesse.z = std::clamp(p.vitesse.z, -kSpeedLimit, kSpeedLimit);
        p.vitesse = p.vitesse + p.acceleration * step;
        p.position = p.position + p.vitesse * step;
    }
}

void wBouboule::DrawAttraction(wSurface32& dst) const {
    for (const wParticule& p : particules) {
        // The sprite scales are (z + 96) / 220 and (z + 96) / 196: at z 0 about 0.44 and 0.49, and
        // they grow with z.
        const float z = p.position.z + 96.0f;
        dst.DrawSpriteAdds(images[static_cast<size_t>(p.image)], z / 220.0f, z / 196.0f,
                           TruncToInt32(p.position.x), TruncToInt32(p.position.y));
    }
}

void wBouboule::RunAttraction(wSurface32& dst, vector target, float strength, float time, int vitesse) {
    StepAttraction(target, strength, time, vitesse);
    DrawAttraction(dst);
}
