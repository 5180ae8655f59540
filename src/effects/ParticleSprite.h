#pragma once
// Sprites of the particles drawn at their own size: the sprite's r, g, b added with
// saturation to the destination, its top-left at (x - w / 2, y - h / 2), clipped at every
// edge; the destination's fourth byte is kept. This is wSurface32::DrawSpriteAdds at scale
// 1 in both directions, without its per-pixel stepping, so that a few thousand particles a
// frame stay cheap.
//
// Every kernel exists as a plain scalar version (the reference) and an SSE2 one (four
// pixels a step, scalar tail); the dispatching functions take the SSE2 one unless the
// blend kernels are forced to scalar (blend::SetForceScalar). Tests hold both to the same
// bytes.

#include "gfx2d/Surface32.h"

namespace sprite {

// d = min(255, d + s) on r, g, b. The same bytes as dst.DrawSpriteAdds(s, 1, 1, x, y).
void AddRgb(const wSurface32& dst, const wSurface32& s, int x, int y);
void AddRgbScalar(const wSurface32& dst, const wSurface32& s, int x, int y);
void AddRgbSse2(const wSurface32& dst, const wSurface32& s, int x, int y);

// d = min(255, d + (s * level) / 255) on r, g, b: the sprite faded to level / 255 first,
// the quotient truncated.
void AddRgbFaded(const wSurface32& dst, const wSurface32& s, int level, int x, int y);
void AddRgbFadedScalar(const wSurface32& dst, const wSurface32& s, int level, int x, int y);
void AddRgbFadedSse2(const wSurface32& dst, const wSurface32& s, int level, int x, int y);

}  // namespace sprite
