// Mouse edits in edit mode: a drag over the frame changes the key at the edit position
// of the selected spline (the last key whose time is not after the position on the
// spline's time line; before the first key there is none and nothing changes). The cursor is put back where the drag
// started after every step, so a drag is a stream of relative steps.
#include <algorithm>
#include <cmath>

#include "driver/Backends.h"
#include "driver/Editor.h"
#include "editor/SplineKeys.h"
#include "shell/Input.h"

namespace {

// Edit3D's rates: radians of rotation and units of translation per pixel, and the scale
// factor per pixel (1 + d / 200), never below a tenth in one step.
constexpr float kRadiansPerPixel = 1.0f / 100.0f;
constexpr float kScalePerPixel = 1.0f / 200.0f;
constexpr float kMinScaleFactor = 0.1f;
// A scale never reaches zero, where multiplying could no longer bring it back.
constexpr float kMinScale = 0.001f;

float Scaled(float value, int d) {
    const float factor = std::max(1.0f + static_cast<float>(d) * kScalePerPixel, kMinScaleFactor);
    const float v = value * factor;
    if (std::fabs(v) >= kMinScale) return v;
    return value < 0.0f ? -kMinScale : kMinScale;
}

}  // namespace

void wEditor::HandleDrag() {
    wMouseState& m = Input().mouse;
    if (!dragging) {
        motionX = motionY = 0;
        if (m.x <= kLeftWidth || m.y <= kUpHeight) return;
        if (m.right) {
            dragButton = 1;
        } else if (m.left) {
            dragButton = 2;
        } else {
            return;
        }
        anchorX = m.x - kLeftWidth;
        anchorY = m.y - kUpHeight;
        dragging = true;
        return;
    }
    const bool held = dragButton == 1 ? m.right != 0 : m.left != 0;
    if (!held) {
        dragging = false;
        motionX = motionY = 0;
        return;
    }
    const int stepX = m.x - kLeftWidth - anchorX;
    const int stepY = m.y - kUpHeight - anchorY;
    // Back to the anchor: the pointer and the input state, which the next move event
    // updates from there (a headless run has no pointer to report it).
    if (platform::Video* video = Backends().video.get()) video->WarpMouse(kLeftWidth + anchorX, kUpHeight + anchorY);
    m.x = kLeftWidth + anchorX;
    m.y = kUpHeight + anchorY;
    motionX += stepX;
    motionY += stepY;
    if (splineKind == 1) Edit1D(stepX);
    if (splineKind == 2) Edit2D(stepX, stepY);
    // The left button's horizontal steps drive the third member of the triple.
    if (splineKind == 3) {
        if (dragButton == 1) {
            Edit3D(stepX, stepY, 0);
        } else {
            Edit3D(0, 0, stepX);
        }
    }
}

// Below 10 a pixel is a tenth, from 10 up a whole unit: small values move finely.
void wEditor::Edit1D(int d) {
    if (!currentSpline1d || d == 0) return;
    const int k = KeyAtOrBefore(*currentSpline1d, SplineTime());
    if (k < 0) return;
    const float value = currentSpline1d->KeyValue(k, 0);
    const float change = value < 10.0f ? static_cast<float>(d) / 10.0f : static_cast<float>(d);
    currentSpline1d->SetKeyValue(k, 0, value + change);
    currentSpline1d->PreCalc();
}

void wEditor::Edit2D(int dx, int dy) {
    if (!currentSpline2d || (dx == 0 && dy == 0)) return;
    const int k = KeyAtOrBefore(*currentSpline2d, SplineTime());
    if (k < 0) return;
    currentSpline2d->SetKeyValue(k, 0, currentSpline2d->KeyValue(k, 0) + static_cast<float>(dx));
    currentSpline2d->SetKeyValue(k, 1, currentSpline2d->KeyValue(k, 1) + static_cast<float>(dy));
    currentSpline2d->PreCalc();
}

// The triple the 3D mode buttons select follows the drag: R turns the rotation by
// d / 100 radians, T moves the translation by d, S multiplies the scale by 1 + d / 200
// (never by less than a tenth, never down to zero). dx, dy and dz go to the x, y and z
// members of the triple.
void wEditor::Edit3D(int dx, int dy, int dz) {
    if (!currentSpline3d || (dx == 0 && dy == 0 && dz == 0)) return;
    const int k = KeyAtOrBefore(*currentSpline3d, SplineTime());
    if (k < 0) return;
    const int d[3] = {dx, dy, dz};
    for (int i = 0; i < 3; ++i) {
        if (spline3dMode == 'R') {
            const float v = currentSpline3d->KeyValue(k, i);
            currentSpline3d->SetKeyValue(k, i, v + static_cast<float>(d[i]) * kRadiansPerPixel);
        } else if (spline3dMode == 'T') {
            const float v = currentSpline3d->KeyValue(k, 3 + i);
            currentSpline3d->SetKeyValue(k, 3 + i, v + static_cast<float>(d[i]));
        } else if (spline3dMode == 'S' && d[i] != 0) {
            currentSpline3d->SetKeyValue(k, 6 + i, Scaled(currentSpline3d->KeyValue(k, 6 + i), d[i]));
        }
    }
    currentSpline3d->PreCalc();
}
