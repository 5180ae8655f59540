// Picture files: TGA read (15, 16, 24, 32 bits) and 24-bit TGA write, JPEG read through
// libjpeg. Every fault is a fatal error naming the file.

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

// libjpeg's headers need size_t and FILE declared first.
#include <jpeglib.h>
#include <jerror.h>

#include "gfx2d/Surface32.h"
#include "shell/Archive.h"
#include "shell/AtomicFile.h"
#include "shell/DiskPath.h"
#include "shell/Error.h"
#include "shell/FileBuf.h"

namespace {

constexpr size_t kTgaHeaderSize = 18;

// Largest JPEG we decode: a bound on what a damaged header can make us allocate.
constexpr unsigned kJpegMaxSide = 16384;
constexpr unsigned long kJpegMaxPixels = 1ul << 25;
// libjpeg's own working memory (progressive coefficient buffers and the like).
constexpr long kJpegMaxWorkingMemory = 256l << 20;
// More scans than any real progressive file has; stops files built to spin the decoder.
constexpr int kJpegMaxScans = 1000;

std::string Describe(const char* name) { return name ? name : "(null)"; }

bool EndsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

unsigned Le16(const unsigned char* p) { return p[0] | (unsigned(p[1]) << 8); }

// --- TGA pixel decoders: one pixel of the file to a wPixel32 with a = 0 ------------------

// 15/16 bits: v = byte0 + 256 * byte1, x1r5g5b5; each 5-bit field shifted left by 3.
wPixel32 TgaPixel16(const unsigned char* p) {
    const unsigned v = Le16(p);
    return wPixel32(int((v >> 10) & 31) << 3, int((v >> 5) & 31) << 3, int(v & 31) << 3);
}
wPixel32 TgaPixel24(const unsigned char* p) { return wPixel32(p[2], p[1], p[0]); }
// 32 bits: the stored fourth byte is dropped.
wPixel32 TgaPixel32(const unsigned char* p) { return wPixel32(p[2], p[1], p[0]); }

// Rows are stored bottom row first.
template <wPixel32 (*Decode)(const unsigned char*), int Bytes>
void DecodeTgaRows(wSurface32& s, const unsigned char* p) {
    for (int y = s.height - 1; y >= 0; --y) {
        wPixel32* row = s.Row(y);
        for (int x = 0; x < s.width; ++x, p += Bytes) row[x] = Decode(p);
    }
}

// --- libjpeg glue ----------------------------------------------------------------------

// libjpeg reports errors through error_exit, which must not return; ours jumps back to
// the decoder, which releases libjpeg's state and raises the fatal error with the
// library's message.
struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings stay silent, except a file that ends early: libjpeg would go on with a made-up
// end of image and show a grey picture; a truncated picture is an error here.
void JpegEmitMessage(j_common_ptr cinfo, int level) {
    if (level < 0) {
        if (cinfo->err->msg_code == JWRN_JPEG_EOF) JpegErrorExit(cinfo);
        cinfo->err->num_warnings++;
    }
}

void JpegOutputMessage(j_common_ptr) {}

void JpegProgress(j_common_ptr cinfo) {
    if (cinfo->is_decompressor) {
        auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
        if (d->input_scan_number > kJpegMaxScans) {
            std::snprintf(reinterpret_cast<JpegErrorManager*>(cinfo->err)->message, JMSG_LENGTH_MAX,
                          "more than %d scans", kJpegMaxScans);
            std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
        }
    }
}

// What the decoding part found wrong before libjpeg did (empty when all went well).
struct JpegOutcome {
    char fault[128];
};

// The decoding proper, kept out of the frame that holds the jump buffer: it owns no C++
// object, so a jump out of libjpeg skips no destructor. Scanlines live in libjpeg's
// image pool and go with jpeg_destroy_decompress.
[[gnu::noinline]] void DecodeJpegBody(jpeg_decompress_struct* cinfo, wSurface32& out, JpegOutcome* outcome) {
    jpeg_read_header(cinfo, TRUE);
    if (cinfo->image_width > kJpegMaxSide || cinfo->image_height > kJpegMaxSide ||
        static_cast<unsigned long>(cinfo->image_width) * cinfo->image_height > kJpegMaxPixels) {
        std::snprintf(outcome->fault, sizeof outcome->fault, "JPEG too large (%u x %u)",
                      cinfo->image_width, cinfo->image_height);
        return;
    }
    // Grey files come out as grey RGB.
    cinfo->out_color_space = JCS_RGB;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != 3) {
        std::snprintf(outcome->fault, sizeof outcome->fault, "JPEG with %d components",
                      cinfo->output_components);
        return;
    }
    const int w = static_cast<int>(cinfo->output_width), h = static_cast<int>(cinfo->output_height);
    JSAMPARRAY line = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                  static_cast<JDIMENSION>(w) * 3, 1);
    out.Allocate(w, h);
    while (cinfo->output_scanline < cinfo->output_height) {
        const int y = static_cast<int>(cinfo->output_scanline);
        if (jpeg_read_scanlines(cinfo, line, 1) != 1) {
            std::snprintf(outcome->fault, sizeof outcome->fault, "JPEG stopped at row %d", y);
            return;
        }
        wPixel32* row = out.Row(y);
        const JSAMPLE* p = line[0];
        for (int x = 0; x < w; ++x, p += 3) row[x] = wPixel32(p[0], p[1], p[2]);
    }
    jpeg_finish_decompress(cinfo);
}

}  // namespace

void wSurface32::Load(const char* name) {
    const std::string n = Describe(name);
    if (EndsWith(n, "tga")) {
        loadtga(name);
    } else if (EndsWith(n, "jpg")) {
        LoadJpg(name);
    } else {
        Error(n, "File format not supported");
    }
}

void wSurface32::loadtga(const char* name) {
    wFileBuf buf;
    buf.Load(name);
    loadtga(std::move(buf), name);
}

void wSurface32::loadtga(wFileBuf buf, const char* name) {
    loadtga(buf.GetData(), static_cast<size_t>(buf.GetSize()), name);
}

void wSurface32::loadtga(const unsigned char* data, size_t size, const char* name) {
    MakeEmpty();
    if (!data || size < kTgaHeaderSize) Error(Describe(name), "TGA file truncated: no header");
    const int w = static_cast<int>(Le16(data + 12));
    const int h = static_cast<int>(Le16(data + 14));
    const int bits = data[16];
    // An 8-bit (colour-mapped or grey) picture is not decoded: the empty surface.
    if (bits == 8) return;
    int bytes;
    switch (bits) {
        case 15: case 16: bytes = 2; break;
        case 24: bytes = 3; break;
        case 32: bytes = 4; break;
        default:
            Error(Describe(name), "TGA depth not supported (" + std::to_string(bits) + " bits)");
    }
    if (w == 0 || h == 0) {
        Error(Describe(name), "TGA of size " + std::to_string(w) + " x " + std::to_string(h));
    }
    const size_t need = kTgaHeaderSize + static_cast<size_t>(w) * static_cast<size_t>(h) * bytes;
    if (size < need) {
        Error(Describe(name), "TGA file truncated: " + std::to_string(w) + " x " + std::to_string(h) +
                                  " x " + std::to_string(bits) + " bits need " + std::to_string(need) +
                                  " bytes, the file holds " + std::to_string(size));
    }
    Allocate(w, h);
    const unsigned char* p = data + kTgaHeaderSize;
    switch (bytes) {
        case 2: DecodeTgaRows<TgaPixel16, 2>(*this, p); break;
        case 3: DecodeTgaRows<TgaPixel24, 3>(*this, p); break;
        default: DecodeTgaRows<TgaPixel32, 4>(*this, p); break;
    }
}

void wSurface32::LoadJpg(const char* name) {
    const std::string full = Tofullpath(Describe(name).c_str());
    if (const wArchiveEntry* entry = FindArchiveEntry(full.c_str())) {
        // JPEG entries are stored raw: the stored bytes are the file.
        std::vector<unsigned char> bytes;
        if (!ReadArchiveEntryBytes(*entry, bytes)) Error("can't open datafile", ArchiveFileName());
        LoadJpg(bytes.data(), bytes.size(), full.c_str());
        return;
    }
    wFileBuf buf;
    buf.Loadrealfile(name);
    LoadJpg(buf.GetData(), static_cast<size_t>(buf.GetSize()), full.c_str());
}

void wSurface32::LoadJpg(const unsigned char* data, size_t size, const char* name) {
    MakeEmpty();
    // Everything the error path touches lives here, before setjmp, and is only changed
    // through pointers afterwards.
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    JpegErrorManager err;
    jpeg_progress_mgr progress;
    JpegOutcome outcome;
    outcome.fault[0] = 0;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = JpegErrorExit;
    err.pub.emit_message = JpegEmitMessage;
    err.pub.output_message = JpegOutputMessage;
    err.message[0] = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        MakeEmpty();
        Error(Describe(name), std::string("JPEG error: ") + err.message);
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kJpegMaxWorkingMemory;
    progress.progress_monitor = JpegProgress;
    cinfo.progress = &progress;
    static const unsigned char kNothing[1] = {0};
    jpeg_mem_src(&cinfo, size ? data : kNothing, static_cast<unsigned long>(size));
    try {
        DecodeJpegBody(&cinfo, *this, &outcome);
    } catch (...) {  // a fatal error of the pixel allocation
        jpeg_destroy_decompress(&cinfo);
        throw;
    }
    jpeg_destroy_decompress(&cinfo);
    if (outcome.fault[0]) {
        MakeEmpty();
        Error(Describe(name), outcome.fault);
    }
}

void wSurface32::SaveTga(const char* name) const {
    const std::string target = ResolveDiskPath(Describe(name));
    const std::string cantSave = "sauvegarde du Fichier TGA impossible : " + Describe(name);
    if (width < 0 || height < 0 || width > 65535 || height > 65535) Error(cantSave);

    std::vector<unsigned char> row;
    try {
        row.resize(static_cast<size_t>(width) * 3);
    } catch (const std::bad_alloc&) {
        Error(" allocation memoire utile a la l eciture du fichier tga.");
    }

    wAtomicFile file;
    if (!file.Open(target)) Error(cantSave);
    unsigned char header[kTgaHeaderSize] = {};
    header[2] = 2;  // uncompressed true-colour
    header[12] = static_cast<unsigned char>(width & 255);
    header[13] = static_cast<unsigned char>(width >> 8);
    header[14] = static_cast<unsigned char>(height & 255);
    header[15] = static_cast<unsigned char>(height >> 8);
    header[16] = 24;
    bool ok = file.Write(header, sizeof header);
    for (int y = height - 1; y >= 0 && ok; --y) {
        const wPixel32* p = Row(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = p[x].b;
            row[3 * x + 1] = p[x].g;
            row[3 * x + 2] = p[x].r;
        }
        ok = file.Write(row.data(), row.size());
    }
    if (!ok || !file.Commit()) Error(cantSave);
}
