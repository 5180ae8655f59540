#include "shell/IniFile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "shell/Error.h"
#include "shell/FileBuf.h"

namespace {

// Reads lines from a buffer, counting them for error messages.
class LineReader {
public:
    LineReader(wFileBuf& buf, const std::string& fileName) : buf_(buf), fileName_(fileName) {
        buf_.SetReadPosition(0);
    }

    // The next line as C text (it ends at a 0 byte, as the system's texts do), or false at
    // the end of the data.
    bool Next(std::string& line) {
        bool tooLong = false;
        if (!buf_.ReadLine(text_, sizeof text_, &tooLong)) return false;
        ++number_;
        if (tooLong) {
            Error(fileName_ + ": line " + std::to_string(number_) + " is longer than " +
                  std::to_string(wIniFile::kMaxLine) + " bytes");
        }
        line.assign(text_);
        return true;
    }

private:
    wFileBuf& buf_;
    const std::string& fileName_;
    char text_[wIniFile::kMaxLine + 1];
    int number_ = 0;
};

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

float IniTextToNumber(const char* text) {
    if (!text) return 0.0f;
    const char* p = text;
    while (IsBlank(*p)) ++p;
    // Take the longest prefix of the form [sign] digits [. digits] [e [sign] digits], so
    // no other notation (hexadecimal, inf, nan) is accepted.
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    int digits = 0;
    while (IsDigit(*p)) ++p, ++digits;
    if (*p == '.') {
        ++p;
        while (IsDigit(*p)) ++p, ++digits;
    }
    if (digits == 0) return 0.0f;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (IsDigit(*q)) {
            while (IsDigit(*q)) ++q;
            p = q;
        }
    }
    const std::string number(start, p);
    const double d = std::strtod(number.c_str(), nullptr);
    // Out of the float range gives an infinity, as the conversion of the hardware does.
    if (std::fabs(d) > std::numeric_limits<float>::max())
        return d < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

int wIniFile::LoadFromFile(const char* file) {
    wFileBuf buf(file);
    return LoadFromBuffer(buf, file);
}

int wIniFile::LoadFromBuffer(wFileBuf& buf, const char* name) {
    fileName_ = name ? name : "";
    Count(buf, fileName_);
    entries_.assign(static_cast<size_t>(keyCount_), Entry{});
    for (int i = 0; i < keyCount_; ++i) entries_[static_cast<size_t>(i)].index = i;
    Fill(buf);
    return 0;
}

int wIniFile::CountIniObjects(const char* file) {
    const std::string name = file ? file : "";
    wFileBuf buf(name.c_str());
    Count(buf, name);
    return keyCount_;
}

void wIniFile::Count(wFileBuf& buf, const std::string& name) {
    keyCount_ = commentCount_ = 0;
    LineReader lines(buf, name);
    std::string line;
    while (lines.Next(line)) {
        if (line[0] == '[') ++keyCount_;
        else if (line[0] == ';') ++commentCount_;
    }
}

void wIniFile::Fill(wFileBuf& buf) {
    LineReader lines(buf, fileName_);
    std::string line;
    for (Entry& slot : entries_) {
        do {
            if (!lines.Next(line)) return;
        } while (line[0] == ';');
        slot.key = line;
        if (!lines.Next(line)) return;  // a key without its value line: the pair is left out
        slot.value = line;
        slot.filled = true;
    }
}

const char* wIniFile::GetString(const char* key) const {
    if (!key) return nullptr;
    for (const Entry& e : entries_) {
        if (e.filled && e.key == key) return e.value.c_str();
    }
    return nullptr;
}

float wIniFile::GetNumber(const char* key) const {
    const char* value = GetString(key);
    return value ? IniTextToNumber(value) : 0.0f;
}
