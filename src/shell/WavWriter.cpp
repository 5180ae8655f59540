/*
 * Writes a WAV file in three calls: Open puts a header with data size 0, Write appends samples
 * little-endian and counts their bytes, and Finish seeks back to rewrite the header with that
 * count and commits the file.
 */
#include "shell/WavWriter.h"

#include <algorithm>
#include <cstring>

namespace {

// RIFF sizes are 32-bit: the data chunk may not exceed this.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

void Put16(std::uint8_t* p, unsigned v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}

// The 44-byte header of a PCM file with dataBytes of samples.
void MakeHeader(std::uint8_t h[44], int rate, int channels, std::uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    // The RIFF size counts what follows its own 8 bytes: the 36 remaining header bytes plus the
    // data.
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, static_cast<unsigned>(channels));
    Put32(h + 24, static_cast<std::uint32_t>(rate));
    // Bytes a second at two bytes a sample: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    Put32(h + 28, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(h + 32, static_cast<unsigned>(channels * 2));
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
}

}  // namespace

bool wWavWriter::Open(int sampleRate, int channels, std::string& why) {
    // Whatever an earlier Open left open is abandoned first, so a failed or repeated Open never
    // keeps it.
    file_.Abandon();
    if (sampleRate <= 0 || channels <= 0 || channels > 8) {
        why = path_ + ": bad sound format";
        return false;
    }
    sampleRate_ = sampleRate;
    channels_ = channels;
    dataBytes_ = 0;
    std::uint8_t header[44];
    MakeHeader(header, sampleRate_, channels_, 0);
    if (!file_.Open(path_) || !file_.Write(header, sizeof header)) {
        why = "cannot write " + file_.Why();
        return false;
    }
    return true;
}

bool wWavWriter::Write(const std::int16_t* samples, std::size_t count, std::string& why) {
    if (!file_.IsOpen()) {
        why = "sound file not open";
        return false;
    }
    // Checked before any byte goes out, so a refused call leaves the file and the count unchanged.
    if (dataBytes_ + count * 2 > kMaxDataBytes) {
        why = file_.TemporaryPath() + ": sound longer than a WAV file can hold";
        return false;
    }
    std::uint8_t chunk[4096];
    std::size_t done = 0;
    while (done < count) {
        // The 4096-byte buffer takes 2048 samples, so 5000 samples go out as 2048, 2048 and 904.
        const std::size_t n = std::min<std::size_t>(count - done, sizeof chunk / 2);
        // The cast to uint16 keeps a negative sample's two's-complement bits: -1 is written as FF
        // FF.
        for (std::size_t i = 0; i < n; ++i) Put16(chunk + 2 * i, static_cast<std::uint16_t>(samples[done + i]));
        if (!file_.Write(chunk, 2 * n)) {
            why = "cannot write " + file_.Why();
            return false;
        }
        done += n;
    }
    dataBytes_ += count * 2;
    return true;
}

bool wWavWriter::Finish(std::string& why) {
    if (!file_.IsOpen()) {
        why = "sound file not open";
        return false;
    }
    std::uint8_t header[44];
    MakeHeader(header, sampleRate_, channels_, static_cast<std::uint32_t>(dataBytes_));
    const bool headerWritten = std::fseek(file_.Stream(), 0, SEEK_SET) == 0 && file_.Write(header, sizeof header);
    if (!headerWritten || !file_.Commit()) {
        why = "cannot write " + file_.Why();
        file_.Abandon();
        return false;
    }
    return true;
}
