#pragma once
#include <string_view>
#include <vector>

// A coverage map: one weight per pixel, Q8 (0 = empty, 256 = fully covered). Shapes are
// built in a mask (text, blurred and re-thresholded for rounded corners, grown into an
// outline, shifted into a shadow) and then painted onto a surface with a colour.
//
// A wrapping mask treats its edges as joined, so shapes made in it tile.
class Mask {
public:
    Mask(int width, int height, bool wrap);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Coverage at (x, y); outside points are 0, or the wrapped point for a wrapping mask.
    int Get(int x, int y) const;
    void Set(int x, int y, int v);

    // Covers every font pixel of text as a scale x scale block, top-left at (x, y).
    void StampText(std::string_view text, int x, int y, int scale);
    // Box blur of the given radius, run twice (close to a Gaussian).
    void Blur(int radius);
    // Coverage below lo becomes 0, above hi 256, smooth between.
    void Threshold(int lo, int hi);
    // The mask moved by (dx, dy).
    Mask Shifted(int dx, int dy) const;
    // Coverage of this mask where other is not covered: this * (256 - other) / 256.
    void Subtract(const Mask& other);

private:
    void FillSquare(int x, int y, int size);
    void BlurPass(int radius, bool horizontal);
    int width_;
    int height_;
    bool wrap_;
    std::vector<int> cover_;
};
