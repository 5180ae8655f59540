/*
 * Integer colour arithmetic (mix, scale, saturating add), with drawing built on it. Every drawing
 * routine clips per pixel through BlendPixel or AddPixel, so shapes may reach past the surface.
 * Palette maps a 16-bit position to a colour by interpolating between its stops, and
 * VerticalGradient spreads the whole ramp over a surface's rows.
 */
#include "Paint.h"

#include "FixedMath.h"

wPixel32 Mix(wPixel32 a, wPixel32 b, int t) {
    return wPixel32(Lerp8(a.r, b.r, t), Lerp8(a.g, b.g, t), Lerp8(a.b, b.b, t));
}

// A k above 256 brightens: 200 * 360 >> 8 is 281, which is clamped to 255.
wPixel32 Scale(wPixel32 c, int k) {
    return wPixel32(ClampByte(c.r * k >> 8), ClampByte(c.g * k >> 8), ClampByte(c.b * k >> 8));
}

wPixel32 AddSat(wPixel32 a, wPixel32 b) {
    return wPixel32(ClampByte(a.r + b.r), ClampByte(a.g + b.g), ClampByte(a.b + b.b));
}

namespace {
bool Inside(const wSurface32& s, int x, int y) {
    return x >= 0 && y >= 0 && x < s.width && y < s.height;
}
}  // namespace

void BlendPixel(const wSurface32& s, int x, int y, wPixel32 colour, int t) {
    if (!Inside(s, x, y) || t <= 0) return;
    wPixel32& p = s.At(x, y);
    // Weights above 256 are clamped, so Mix never overshoots the colour.
    p = Mix(p, colour, t > 256 ? 256 : t);
}

void AddPixel(const wSurface32& s, int x, int y, wPixel32 colour, int t) {
    if (!Inside(s, x, y) || t <= 0) return;
    wPixel32& p = s.At(x, y);
    // Unlike BlendPixel, t is not clamped here: t = 512 adds twice the colour.
    p = AddSat(p, Scale(colour, t));
}

void FillRect(const wSurface32& s, int x1, int y1, int x2, int y2, wPixel32 colour) {
    BlendRect(s, x1, y1, x2, y2, colour, 256);
}

void BlendRect(const wSurface32& s, int x1, int y1, int x2, int y2, wPixel32 colour, int t) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) BlendPixel(s, x, y, colour, t);
}

void FrameRect(const wSurface32& s, int x1, int y1, int x2, int y2, wPixel32 colour, int t) {
    for (int x = x1; x <= x2; ++x) {
        BlendPixel(s, x, y1, colour, t);
        BlendPixel(s, x, y2, colour, t);
    }
    // The side columns skip rows y1 and y2, so the corners drawn by the first loop are not blended
    // again.
    for (int y = y1 + 1; y < y2; ++y) {
        BlendPixel(s, x1, y, colour, t);
        BlendPixel(s, x2, y, colour, t);
    }
}

void DrawDisc(const wSurface32& s, int cx, int cy, int r, wPixel32 colour, int t) {
    // Distances in 1/16 pixel: the last sixteenth-pixel band of the radius fades out.
    const int r16 = r * 16;
    for (int y = cy - r - 1; y <= cy + r + 1; ++y) {
        for (int x = cx - r - 1; x <= cx + r + 1; ++x) {
            const int64_t dx = (x - cx) * 16, dy = (y - cy) * 16;
            const int d = static_cast<int>(ISqrt(static_cast<uint64_t>(dx * dx + dy * dy)));
            // Example with r = 10: d of 152 (9.5 pixels) is fully covered, 160 (10 pixels) is half
            // covered at 8 of 16, and 168 or more is uncovered. The box is one pixel wider than r
            // to hold that fade.
            const int cover = Clamp(r16 + 8 - d, 0, 16);  // 16 = fully inside
            BlendPixel(s, x, y, colour, t * cover >> 4);
        }
    }
}

void DrawGlow(const wSurface32& s, int cx, int cy, int r, wPixel32 colour, int t) {
    for (int y = cy - r; y <= cy + r; ++y) {
        for (int x = cx - r; x <= cx + r; ++x) {
            const int64_t dx = x - cx, dy = y - cy;
            // Shifting the squared distance by 16 bits makes d the distance in 1/256 pixel, so d /
            // r is 256 times the fraction of the radius. At half the radius fall is 128, and the
            // weight becomes t / 4.
            const int d = static_cast<int>(ISqrt(static_cast<uint64_t>((dx * dx + dy * dy) << 16)));
            const int fall = 256 - Clamp(d / r, 0, 256);  // 256 at the centre, 0 at r
            AddPixel(s, x, y, colour, t * (fall * fall >> 8) >> 8);
        }
    }
}

Palette::Palette(std::initializer_list<Stop> stops, bool cyclic) : stops_(stops), cyclic_(cyclic) {}

wPixel32 Palette::At(int t) const {
    if (stops_.empty()) return wPixel32(0, 0, 0);
    if (cyclic_) {
        t &= 65535;
    } else {
        t = Clamp(t, 0, 65535);
    }
    const int n = static_cast<int>(stops_.size());
    // Cyclic positions before the first stop blend from the last stop across the wrap. With stops
    // at 10000 and 60000 the span is 15536, and t = 0 gets weight 5536 * 256 / 15536 = 91 towards
    // the first stop.
    if (t < stops_[0].pos) {
        if (!cyclic_) return stops_[0].colour;
        const Stop& a = stops_[n - 1];
        const int span = stops_[0].pos + 65536 - a.pos;
        return Mix(a.colour, stops_[0].colour, (t + 65536 - a.pos) * 256 / span);
    }
    for (int i = 0; i + 1 < n; ++i) {
        const Stop& a = stops_[i];
        const Stop& b = stops_[i + 1];
        if (t >= a.pos && t <= b.pos) {
            const int span = b.pos - a.pos;
            // Two stops at the same position make a hard step: the later colour is returned.
            return span ? Mix(a.colour, b.colour, (t - a.pos) * 256 / span) : b.colour;
        }
    }
    const Stop& last = stops_[n - 1];
    if (!cyclic_) return last.colour;
    const int span = stops_[0].pos + 65536 - last.pos;
    // With the chrome profile's stops, the span from 58000 back to 0 is 7536, so t = 65535 gets
    // weight 255, almost the first stop.
    return Mix(last.colour, stops_[0].colour, (t - last.pos) * 256 / span);
}

void VerticalGradient(const wSurface32& s, const Palette& p) {
    for (int y = 0; y < s.height; ++y) {
        // Row 0 takes position 0 and the last row takes 65535. With height 256, row 128 takes
        // 32896. A single row takes position 0.
        const wPixel32 c = p.At(s.height > 1 ? y * 65535 / (s.height - 1) : 0);
        for (int x = 0; x < s.width; ++x) s.At(x, y) = c;
    }
}
