/*
 * Wraps one libxmp context as a tick-by-tick player. The constructor creates the context, Load
 * fills it with a module, Start begins rendering, and each RenderTick plays one frame and reports
 * its audio and song position. Release frees the module but keeps the context for the next Load.
 * The song counts as ended when a frame fails, the loop counter moves, or a frame gives less than
 * one stereo frame. RenderStampedTick links the player to a HeardPosition.
 */
#include "platform/ModulePlayer.h"

#include <xmp.h>

namespace platform {
namespace {

xmp_context Ctx(void* p) { return static_cast<xmp_context>(p); }

// libxmp returns negative error codes, so the code is negated before matching; the fallback text
// keeps the code as returned, sign included.
std::string XmpReason(int code) {
    switch (-code) {
        case XMP_ERROR_FORMAT: return "unknown module format";
        case XMP_ERROR_LOAD: return "damaged or truncated module";
        case XMP_ERROR_DEPACK: return "cannot unpack the module";
        case XMP_ERROR_SYSTEM: return "cannot read the file";
        case XMP_ERROR_INVALID: return "invalid parameter";
        case XMP_ERROR_STATE: return "player in the wrong state";
        default: return "module player error " + std::to_string(code);
    }
}

}  // namespace

ModulePlayer::ModulePlayer() : context_(xmp_create_context()) {}

ModulePlayer::~ModulePlayer() {
    Release();
    if (context_) xmp_free_context(Ctx(context_));
}

bool ModulePlayer::Load(const std::string& path, std::string& why) {
    Release();
    if (!context_) {
        why = "cannot create the module player";
        return false;
    }
    const int r = xmp_load_module(Ctx(context_), path.c_str());
    if (r != 0) {
        why = XmpReason(r);
        return false;
    }
    loaded_ = true;
    xmp_module_info info;
    xmp_get_module_info(Ctx(context_), &info);
    // Missing module data gives zero orders, which is rejected just below.
    orderCount_ = info.mod ? info.mod->len : 0;
    if (orderCount_ <= 0) {
        why = "module without orders";
        // Release clears loaded_, so a module rejected here is freed and Start refuses to run it.
        Release();
        return false;
    }
    return true;
}

bool ModulePlayer::Start(int sampleRate, std::string& why) {
    if (!loaded_) {
        why = "no module loaded";
        return false;
    }
    // Ending a running player first lets Start begin the same module again from order 0.
    if (playing_) xmp_end_player(Ctx(context_));
    playing_ = false;
    const int r = xmp_start_player(Ctx(context_), sampleRate, 0);  // 16-bit signed stereo
    if (r != 0) {
        why = XmpReason(r);
        return false;
    }
    // A module is not looped: the tick where the player wraps around to the restart position
    // is the end of the song.
    xmp_frame_info fi;
    xmp_get_frame_info(Ctx(context_), &fi);
    // The loop count right after starting is the baseline that RenderTick compares each frame
    // against.
    loopCount_ = fi.loop_count;
    currentOrder_ = 0;
    playing_ = true;
    ended_ = false;
    return true;
}

void ModulePlayer::Release() {
    if (!context_) return;
    if (playing_) xmp_end_player(Ctx(context_));
    if (loaded_) xmp_release_module(Ctx(context_));
    playing_ = loaded_ = ended_ = false;
    orderCount_ = 0;
}

bool ModulePlayer::RenderTick(RenderedTick& out) {
    out = RenderedTick{};
    if (!playing_ || ended_) return false;
    if (xmp_play_frame(Ctx(context_)) != 0) {
        ended_ = true;
        return false;
    }
    xmp_frame_info fi;
    xmp_get_frame_info(Ctx(context_), &fi);
    if (fi.loop_count != loopCount_) {
        ended_ = true;
        return false;
    }
    if (fi.buffer_size < 4) {
        // A tick without sound would stall every loop that renders up to a sample.
        ended_ = true;
        return false;
    }
    out.samples = static_cast<const std::int16_t*>(fi.buffer);
    // Each stereo frame is two 16-bit values, four bytes, so a 4096-byte buffer gives 1024 frames.
    out.frames = fi.buffer_size / 4;
    out.order = fi.pos;
    currentOrder_ = fi.pos;
    out.row = fi.row;
    out.tick = fi.frame;
    out.speed = fi.speed;
    return true;
}

bool ModulePlayer::JumpToOrder(int order) {
    if (!playing_ || order < 0 || order >= orderCount_) return false;
    xmp_set_position(Ctx(context_), order);
    // The player ignores a jump to the order it is playing (except order 0, which it treats
    // as a restart); setting the row as well starts that order again from row 0.
    if (order != 0 && order == currentOrder_ && !ended_) xmp_set_row(Ctx(context_), 0);
    xmp_frame_info fi;
    xmp_get_frame_info(Ctx(context_), &fi);
    // The jump can move the loop counter, so the new value becomes the baseline; clearing ended_
    // lets a jump made after the end resume play.
    loopCount_ = fi.loop_count;
    ended_ = false;
    return true;
}

bool RenderStampedTick(ModulePlayer& player, HeardPosition& heard, std::int64_t start, RenderedTick& tick) {
    if (!player.RenderTick(tick)) {
        // The end is marked where the next tick would have started, so positions from that sample
        // on read as the order count.
        heard.MarkEnd(start, player.OrderCount());
        return false;
    }
    TickStamp s;
    s.start = start;
    s.length = tick.frames;
    s.order = tick.order;
    s.row = tick.row;
    s.tick = tick.tick;
    s.speed = tick.speed;
    heard.AddTick(s);
    return true;
}

}  // namespace platform
