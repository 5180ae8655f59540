#pragma once
#include <memory>

// A picture of one byte per pixel (height map, mask, intensity or lookup index): width x
// height bytes, row after row, no padding; pixel (x, y) is pixels[y * width + x]. The
// surface owns its bytes (they go with it; it cannot be copied, only moved or have its
// contents copied with CopyFrom).
class wSurface8 {
public:
    int width = 0;
    int height = 0;
    unsigned char* pixels = nullptr;

    wSurface8() = default;
    // width x height bytes, contents unset.
    wSurface8(int width, int height);
    // As Load(name).
    explicit wSurface8(const char* name);
    wSurface8(const wSurface8&) = delete;
    wSurface8& operator=(const wSurface8&) = delete;
    wSurface8(wSurface8&& other) noexcept;
    wSurface8& operator=(wSurface8&& other) noexcept;
    ~wSurface8() = default;

    // New size; the old bytes are released and width x height new ones made (unset). A
    // non-positive size leaves no bytes.
    void resize(int width, int height);
    // Every byte becomes value.
    void setcolor(unsigned char value);
    // Copies this surface's width x height bytes from other, which must hold as many
    // (a smaller one is a fatal error instead of a read past its bytes).
    void CopyFrom(const wSurface8& other);

    // A picture (any name wSurface32::Load accepts) turned into grey bytes:
    // (r + g + b) * 0.333333 truncated, so white gives 254.
    void Load(const char* name);
    // The same for a TGA file whatever its name.
    void loadtga(const char* name);

    unsigned char* Row(int y) const { return pixels + static_cast<long>(y) * width; }
    bool Empty() const { return width <= 0 || height <= 0 || !pixels; }

private:
    std::unique_ptr<unsigned char[]> owner_;
};
