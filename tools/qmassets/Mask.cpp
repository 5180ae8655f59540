/*
 * Keeps a grid of coverage values, from 0 (empty) to 256 (full), that text and squares are stamped
 * into and then softened. Blur averages the values, Threshold turns the result back into a soft
 * edge, and Shifted and Subtract combine copies. With wrap set, every coordinate folds onto the
 * grid so the result tiles; without it, reads outside the grid give 0 and writes there are
 * dropped.
 */
#include "Mask.h"

#include "BitmapFont.h"
#include "FixedMath.h"

Mask::Mask(int width, int height, bool wrap)
    : width_(width), height_(height), wrap_(wrap), cover_(static_cast<size_t>(width) * height, 0) {}

int Mask::Get(int x, int y) const {
    if (wrap_) {
        // Folds negative coordinates too: x = -1 on width 8 gives ((-1 % 8) + 8) % 8 = 7.
        x = ((x % width_) + width_) % width_;
        y = ((y % height_) + height_) % height_;
    } else if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return cover_[static_cast<size_t>(y) * width_ + x];
}

void Mask::Set(int x, int y, int v) {
    if (wrap_) {
        x = ((x % width_) + width_) % width_;
        y = ((y % height_) + height_) % height_;
    } else if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    cover_[static_cast<size_t>(y) * width_ + x] = v;
}

void Mask::FillSquare(int x, int y, int size) {
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) Set(x + px, y + py, 256);
}

void Mask::StampText(std::string_view text, int x, int y, int scale) {
    // Font pixels that touch only at a corner are joined by a diagonal stroke (a slightly
    // smaller square swept from one block to the other), so that slanted strokes stay
    // whole once the corners are rounded.
    const int bridge = scale > 2 ? scale * 3 / 4 : scale;
    // Centres the bridge square inside the block: scale 8 gives bridge 6 and inset 1, scale 2
    // gives bridge 2 and inset 0.
    const int inset = (scale - bridge) / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const int gx = x + static_cast<int>(i) * BitmapFont::kAdvance * scale;
        for (int row = 0; row < BitmapFont::kGlyphHeight; ++row)
            for (int col = 0; col < BitmapFont::kGlyphWidth; ++col) {
                const int bx = gx + col * scale, by = y + row * scale;
                const bool here = BitmapFont::Lit(c, col, row), right = BitmapFont::Lit(c, col + 1, row);
                const bool below = BitmapFont::Lit(c, col, row + 1),
                           across = BitmapFont::Lit(c, col + 1, row + 1);
                if (here) FillSquare(bx, by, scale);
                if (scale < 2) continue;
                // Joins a down-right corner; the next case joins down-left, from the block on the
                // right to the one below.
                if (here && across && !right && !below)
                    for (int t = 0; t <= scale; ++t) FillSquare(bx + inset + t, by + inset + t, bridge);
                if (right && below && !here && !across)
                    for (int t = 0; t <= scale; ++t)
                        FillSquare(bx + scale + inset - t, by + inset + t, bridge);
            }
    }
}

void Mask::BlurPass(int radius, bool horizontal) {
    const int lines = horizontal ? height_ : width_;
    const int length = horizontal ? width_ : height_;
    const int taps = 2 * radius + 1;
    // A separate buffer is needed because Get must keep reading unblurred values while the line is
    // being averaged.
    std::vector<int> out(cover_.size());
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i) {
            int sum = 0;
            for (int k = -radius; k <= radius; ++k) sum += horizontal ? Get(i + k, line) : Get(line, i + k);
            const size_t at =
                horizontal ? static_cast<size_t>(line) * width_ + i : static_cast<size_t>(i) * width_ + line;
            // Rounded average: radius 1 with a sum of 1000 gives (1000 + 1) / 3 = 333.
            out[at] = (sum + taps / 2) / taps;
        }
    }
    cover_.swap(out);
}

void Mask::Blur(int radius) {
    if (radius <= 0) return;
    // Repeating the horizontal and vertical box passes gives a smoother, more bell-shaped falloff
    // than a single pair.
    for (int pass = 0; pass < 2; ++pass) {
        BlurPass(radius, true);
        BlurPass(radius, false);
    }
}

void Mask::Threshold(int lo, int hi) {
    for (int& c : cover_) c = SmoothRange8(c, lo, hi);
}

Mask Mask::Shifted(int dx, int dy) const {
    Mask m(width_, height_, wrap_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) m.cover_[static_cast<size_t>(y) * width_ + x] = Get(x - dx, y - dy);
    return m;
}

void Mask::Subtract(const Mask& other) {
    // Keeps only the part that other leaves uncovered, so other must be the same size; full cover
    // 256 against 128 leaves 128.
    for (size_t i = 0; i < cover_.size(); ++i) cover_[i] = cover_[i] * (256 - other.cover_[i]) >> 8;
}
