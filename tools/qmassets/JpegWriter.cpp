/*
 * Encodes a surface with libjpeg into a file opened through wAtomicFile, so the file at the path
 * changes only on Commit. WriteJpeg rejects an empty surface, creates the parent folders, opens
 * the file, compresses into it and commits. Every failure, including a libjpeg error, ends in
 * Error.
 */
#include "JpegWriter.h"

#include <jpeglib.h>

#include <cstdio>
#include <vector>

#include "OutputFiles.h"
#include "shell/AtomicFile.h"
#include "shell/Error.h"

namespace {

// libjpeg reports errors through a callback that must not return; ours ends the program
// with the library's message and the file name.
struct JpegFailure {
    // Must stay the first member, because OnJpegError casts the library's error-manager pointer
    // back to JpegFailure.
    jpeg_error_mgr manager;
    const std::string* path;
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    const auto* failure = reinterpret_cast<JpegFailure*>(info->err);
    Error(*failure->path + ": " + message, std::string("qmassets: JPEG not written"));
}

void Compress(const wSurface32& s, FILE* file, const std::string& path, int quality) {
    jpeg_compress_struct info{};
    JpegFailure failure{};
    failure.path = &path;
    // The handler is installed before jpeg_create_compress, so errors from every later call reach
    // it.
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = OnJpegError;
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(s.width);
    info.image_height = static_cast<JDIMENSION>(s.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space must be set before it.
    jpeg_set_defaults(&info);
    info.dct_method = JDCT_ISLOW;
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One RGB scanline is reused for every row; alpha is dropped.
    std::vector<JSAMPLE> row(static_cast<size_t>(s.width) * 3);
    for (int y = 0; y < s.height; ++y) {
        const wPixel32* src = s.Row(y);
        for (int x = 0; x < s.width; ++x) {
            row[3 * x] = src[x].r;
            row[3 * x + 1] = src[x].g;
            row[3 * x + 2] = src[x].b;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

}  // namespace

void WriteJpeg(const wSurface32& s, const std::string& path, int quality) {
    if (s.Empty()) Error(path + ": empty picture", std::string("qmassets: JPEG not written"));
    MakeParentFolders(path);
    wAtomicFile file;
    if (!file.Open(path)) Error(file.Why(), std::string("qmassets: cannot write"));
    // Error messages name the temporary file that is actually being written.
    Compress(s, file.Stream(), file.TemporaryPath(), quality);
    if (!file.Commit()) Error(file.Why(), std::string("qmassets: cannot write"));
}
