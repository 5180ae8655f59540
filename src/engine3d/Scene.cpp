#include "engine3d/Scene.h"

#include "engine3d/RenderContext.h"
#include "gfx2d/Surface32.h"
#include "shell/Error.h"

namespace {

// Holds the queue's lock for one frame, and gives it back however the frame ends (a fatal
// error caught by a test or a fuzz target unwinds through here).
class wQueueLock {
public:
    explicit wQueueLock(w3dItemSortList& list) : list_(list) {
        if (list_.locked) Error("impossible de locker la liste");
        list_.locked = true;
    }
    ~wQueueLock() { list_.locked = false; }
    wQueueLock(const wQueueLock&) = delete;
    wQueueLock& operator=(const wQueueLock&) = delete;

private:
    w3dItemSortList& list_;
};

}  // namespace

void scene::Init() {
    RenderContext();  // the queue and the clip pool are made now, before the first frame
    WalkGraph(root, [](w3dObject* node) { node->InitOnce(); }, [](w3dObject*, w3dObject*) {});
}

void scene::Run(const wSurface32& dest, float time, float zoom, int centreX, int centreY) {
    w3dRenderContext& ctx = RenderContext();
    ctx.BeginFrame(dest, time, zoom, centreX, centreY);
    wQueueLock lock(ctx.sortList);
    ctx.sortList.Clear();
    WalkGraph(
        root,
        [&ctx](w3dObject* node) {
            ctx.objectMatrix = &node->world;
            ctx.normalMatrix = &node->worldNormal;
            node->Run();
        },
        [](w3dObject* parent, w3dObject* child) {
            child->world = parent->world * child->local;
            child->worldNormal = parent->worldNormal * child->localNormal;
        });
    if (sortEnabled) ctx.sortList.Sort();
    if (!dest.Empty()) ctx.sortList.Draw(dest);
}
