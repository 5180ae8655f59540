#include "script/LoadingScreen.h"

#include <utility>

namespace {
wLoadingPresenter& Presenter() {
    static wLoadingPresenter presenter;
    return presenter;
}

// The picture file (TGA or JPEG), from the archive or the disk; a missing file is fatal.
wSurface32 LoadPictureFile(const char* name) {
    wSurface32 picture;
    picture.Load(name);
    return picture;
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
    picture.Rectangle(kBarX + from, kBarY1, kBarX + to, kBarY2, kBarColour);
}
