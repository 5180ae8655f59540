#include "driver/LiveReload.h"

#include <utility>

#include "script/DemoScript.h"
#include "script/LoadingScreen.h"
#include "shell/Error.h"

namespace {

// No loading picture while the production plays on; the presenter comes back however the
// load ends.
class NoLoadingScreen {
public:
    NoLoadingScreen() : saved_(SetLoadingScreenPresenter({})) {}
    ~NoLoadingScreen() { SetLoadingScreenPresenter(std::move(saved_)); }
    NoLoadingScreen(const NoLoadingScreen&) = delete;
    NoLoadingScreen& operator=(const NoLoadingScreen&) = delete;

private:
    wLoadingPresenter saved_;
};

}  // namespace

void wLiveReload::Watch(const std::vector<wDiskFileRead>& files) { files_ = files; }

std::string wLiveReload::Changed() const {
    for (const wDiskFileRead& f : files_) {
        if (!(StampDiskFile(f.path) == f.stamp)) return f.path;
    }
    return {};
}

void wLiveReload::Refresh(const std::string& path) {
    for (wDiskFileRead& f : files_) {
        if (f.path == path) f.stamp = StampDiskFile(path);
    }
}

bool wLiveReload::Reload(wDemoScript& live, const char* name, std::unique_ptr<wDemoScript>& retired) {
    retired.reset();
    failure_.clear();
    bool loaded = true;
    std::vector<wDiskFileRead> read;
    {
        wDiskReadLog log;
        NoLoadingScreen quiet;
        // Making a script makes it the current one: the playing one is made current again
        // below, whatever happens.
        auto fresh = std::make_unique<wDemoScript>();
        try {
            wFatalTrap trap;
            fresh->Load(name);
        } catch (const wTrappedFatal& e) {
            failure_ = DescribeFatal(e.report);
            loaded = false;
        }
        if (loaded) {
            live.Swap(*fresh);
            retired = std::move(fresh);
        }
        read = log.Files();
    }
    SetCurrentScript(&live);
    SetCurrentPart(live.CurrentPart());
    SetCurrentObject(nullptr);

    // After a failure the earlier files this attempt did not reach stay watched, stamped as
    // they are now (their changes so far went into this attempt's outcome): the playing
    // production still uses them.
    for (const wDiskFileRead& old : loaded ? std::vector<wDiskFileRead>() : files_) {
        bool again = false;
        for (const wDiskFileRead& f : read) again = again || f.path == old.path;
        if (!again) read.push_back({old.path, StampDiskFile(old.path)});
    }
    files_ = std::move(read);
    return loaded;
}
