/*
 * Writes a 16-bit PCM WAV file to path.tmp. Open writes a header with a zero data size; Write
 * appends samples little-endian in 4096-byte chunks and counts the bytes. Finish rewrites the
 * header with the real size, closes the file and renames it onto the target. A failed Open or
 * Finish, Abandon and the destructor all remove the temporary file.
 */
#include "platform/WavWriter.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// RIFF sizes are 32-bit: the data chunk may not exceed this.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

// Stores the bytes least significant first whatever the host byte order.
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
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, static_cast<unsigned>(channels));
    Put32(h + 24, static_cast<std::uint32_t>(rate));
    // The byte rate is rate x channels x 2 and the block size is channels x 2: 44100 Hz stereo
    // gives 176400 and 4.
    Put32(h + 28, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(h + 32, static_cast<unsigned>(channels * 2));
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
}

}  // namespace

WavWriter::~WavWriter() { Abandon(); }

bool WavWriter::Open(const std::string& path, int sampleRate, int channels, std::string& why) {
    Abandon();
    if (sampleRate <= 0 || channels <= 0 || channels > 8) {
        why = path + ": bad sound format";
        return false;
    }
    path_ = path;
    temp_ = path + ".tmp";
    sampleRate_ = sampleRate;
    channels_ = channels;
    dataBytes_ = 0;
    file_ = std::fopen(temp_.c_str(), "wb");
    if (!file_) {
        why = "cannot write " + temp_;
        return false;
    }
    std::uint8_t header[44];
    MakeHeader(header, sampleRate_, channels_, 0);
    if (std::fwrite(header, 1, sizeof header, file_) != sizeof header) {
        why = "cannot write " + temp_;
        Abandon();
        return false;
    }
    return true;
}

bool WavWriter::Write(const std::int16_t* samples, std::size_t count, std::string& why) {
    if (!file_) {
        why = "sound file not open";
        return false;
    }
    // Checked before anything is written, so an oversized call leaves the file and dataBytes_
    // untouched.
    if (dataBytes_ + count * 2 > kMaxDataBytes) {
        why = temp_ + ": sound longer than a WAV file can hold";
        return false;
    }
    std::uint8_t chunk[4096];
    std::size_t done = 0;
    while (done < count) {
        // A chunk holds at most 2048 samples.
        const std::size_t n = std::min<std::size_t>(count - done, sizeof chunk / 2);
        // The cast to uint16 keeps the two's-complement bits, so -1 is written as the bytes FF FF.
        for (std::size_t i = 0; i < n; ++i) Put16(chunk + 2 * i, static_cast<std::uint16_t>(samples[done + i]));
        if (std::fwrite(chunk, 2, n, file_) != n) {
            why = "cannot write " + temp_;
            return false;
        }
        done += n;
    }
    dataBytes_ += count * 2;
    return true;
}

bool WavWriter::Finish(std::string& why) {
    if (!file_) {
        why = "sound file not open";
        return false;
    }
    std::uint8_t header[44];
    MakeHeader(header, sampleRate_, channels_, static_cast<std::uint32_t>(dataBytes_));
    // fclose runs even when the seek or header write failed, so the file is closed on every path.
    bool ok = std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(header, 1, sizeof header, file_) == sizeof header;
    ok = (std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    if (!ok) {
        why = "cannot write " + temp_;
        std::remove(temp_.c_str());
        return false;
    }
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
        why = "cannot rename " + temp_ + " to " + path_;
        std::remove(temp_.c_str());
        return false;
    }
    return true;
}

void WavWriter::Abandon() {
    // After Finish, file_ is null, so Abandon and the destructor leave the finished file alone.
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    std::remove(temp_.c_str());
}

}  // namespace platform
