/*
 * Loads a LightWave object once at Init. Each Run draws the repeated, drifting background picture,
 * then the object rotated by time and environment-mapped with the same picture. Init refuses
 * pictures already too small, and Run skips any frame they do not fit.
 */
#include "script/effects/Dspace.h"

#include <cmath>
#include <string>

#include "engine3d/Matrix.h"
#include "script/ListParam.h"
#include "script/effects/EffectArgs.h"
#include "script/objects/Surface32Object.h"

namespace {

constexpr int kAreaWidth = 512;
constexpr int kAreaHeight = 256;
constexpr int kTextureSide = 256;

// The picture repeated across the area from column -offset on.
void DrawBackground(wSurface32& dest, const wSurface32& picture, int offset) {
    // Offset is below the picture width, so the first copy covers column 0, and the loop stops at
    // the first copy starting at or past column 512. With a 256-wide picture and offset 100,
    // copies land at -100, 156 and 412.
    for (int x = -offset; x < kAreaWidth; x += picture.width) dest.Copy(picture, x, 0);
}

}  // namespace

void wDspace::Init(wListParam& list) {
    wDemoObject::Init(list);
    image = list.GetAs<wSurface32Object>(TypeParamSurface32, "image");
    const std::string who = "Dspace " + name;
    RefuseSmallPicture(image->picture, kTextureSide, kTextureSide, who, "image");
    if (dest) RefuseSmallPicture(dest->picture, kAreaWidth, kAreaHeight, who, "destination");
    // A value keeps the blanks before the "}" that ends it; a file name does not.
    std::string file = list.GetValue("file") ? list.GetValue("file") : "";
    while (!file.empty() && (file.back() == ' ' || file.back() == '\t')) file.pop_back();
    object.LoadLWO(file.empty() ? kDefaultFile : file.c_str());
    object.CalcNormalesFaces();
    object.CalcNormalesPoints();
}

void wDspace::Run() {
    if (!dest) return;
    wSurface32& out = dest->picture;
    const wSurface32& picture = image->picture;
    if (out.width < kAreaWidth || out.height < kAreaHeight) return;
    if (picture.width < kTextureSide || picture.height < kTextureSide) return;

    const float t = TimeValue();
    // fabs keeps the offset non-negative for negative time and fmod keeps it below the width: at t
    // = 600 with width 256, 300 mod 256 gives 44.
    const double drift = std::fmod(std::fabs(double(t)) * 0.5, double(picture.width));
    DrawBackground(out, picture, static_cast<int>(drift));

    matrix turn;
    rotation(turn, vector(t * 0.031f, t * 0.047f, t * 0.019f));
    const float camera[9] = {turn.m[0][0], turn.m[0][1], turn.m[0][2], turn.m[1][0], turn.m[1][1],
                             turn.m[1][2], turn.m[2][0], turn.m[2][1], turn.m[2][2]};
    // The eye stands kDistance behind the object along the camera's view axis.
    object.SetDestination(out);
    object.Run(camera, -kDistance * camera[6], -kDistance * camera[7], -kDistance * camera[8], picture);
}
