#include "script/LoadingScreen.h"

#include <algorithm>
#include <utility>

namespace {
wLoadingPresenter& Presenter() {
    static wLoadingPresenter presenter;
    return presenter;
}

wSurface32 LoadPictureFile(const char* /*name*/) {
    // Picture files are read by the image loader of the 2D library; until it is wired in
    // the loading screen stays empty.
    return wSurface32();
}

wLoadingPictureLoader& Loader() {
    static wLoadingPictureLoader loader = &LoadPictureFile;
    return loader;
}
}  // namespace

wLoadingPresenter SetLoadingScreenPresenter(wLoadingPresenter presenter) {
    return std::exchange(Presenter(), std::move(presenter));
}

wLoadingPictureLoader SetLoadingPictureLoader(wLoadingPictureLoader loader) {
    return std::exchange(Loader(), std::move(loader));
}

wLoadingScreen::wLoadingScreen(int lineCount) : lineCount_(lineCount) {
    if (!Presenter()) return;
    active_ = true;
    if (Loader()) picture_ = Loader()(kPicture);
    Presenter()(picture_);
}

int wLoadingScreen::BarWidth(int line, int lineCount) {
    if (lineCount <= 0) return 0;
    return static_cast<int>(static_cast<long long>(line) * kBarWidth / lineCount);
}

void wLoadingScreen::Progress(int line) {
    if (!active_) return;
    const int previous = BarWidth(line - 1, lineCount_);
    const int width = BarWidth(line, lineCount_);
    DrawBarStep(picture_, previous, width);
    // A step that leaves the width as it was repaints a column already drawn: the screen
    // does not change, so it is not shown again (a display that waits for the vertical
    // blank would otherwise cost one frame per script line).
    if (width != drawn_ || line == 1) {
        drawn_ = width;
        Presenter()(picture_);
    }
}

void wLoadingScreen::DrawBarStep(wSurface32& picture, int from, int to) {
    if (picture.Empty()) return;
    // Corners clamped into the picture and ordered, as the filled rectangle does.
    auto clampX = [&](int x) { return std::clamp(x, 0, picture.width - 1); };
    auto clampY = [&](int y) { return std::clamp(y, 0, picture.height - 1); };
    int x1 = clampX(kBarX + from), x2 = clampX(kBarX + to);
    int y1 = clampY(kBarY1), y2 = clampY(kBarY2);
    if (x1 > x2) std::swap(x1, x2);
    for (int y = y1; y <= y2; ++y) std::fill(picture.Row(y) + x1, picture.Row(y) + x2 + 1, kBarColour);
}
