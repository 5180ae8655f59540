// Spline files: text, one header line ("SplineSingle", "Spline2d" or "SplineMvt"), a line
// "count loop period", then two lines per key in time order:
//   "time extra0 extra1 extra2 type"
//   the key's values, one number per component.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "script/Spline.h"
#include "shell/AtomicFile.h"
#include "shell/DiskPath.h"
#include "shell/Error.h"
#include "shell/FileBuf.h"

namespace {

constexpr int kLineCap = 1024;

struct Header {
    const char* word;
    int dimension;
};
constexpr Header kHeaders[] = {{"SplineSingle", 1}, {"Spline2d", 2}, {"SplineMvt", 9}};

const char* HeaderFor(int dimension) {
    for (const Header& h : kHeaders) {
        if (h.dimension == dimension) return h.word;
    }
    return nullptr;
}

// The next line of the file into line; false at the end of the data. A line too long for
// the buffer is a format error of that line, not a silently shortened one.
bool NextLine(wFileBuf& buf, char (&line)[kLineCap], const char* fault, const std::string& file) {
    bool tooLong = false;
    if (!buf.ReadLine(line, kLineCap, &tooLong)) return false;
    if (tooLong) FileError(file, fault);
    return true;
}

// Reads up to n floats separated by blanks; answers how many were read.
int ScanFloats(const char* line, float* out, int n) {
    const char* p = line;
    for (int i = 0; i < n; ++i) {
        char* end = nullptr;
        out[i] = std::strtof(p, &end);
        if (end == p) return i;
        p = end;
    }
    return n;
}

}  // namespace

void wSpline::Load(const char* file) {
    wFileBuf buf;
    buf.Load(file);
    LoadFrom(buf, file);
}

void wSpline::LoadFrom(wFileBuf& buf, const char* file) {
    const std::string name = file;
    if (!buf.IsInitialised()) FileError(name, "wFileBuf mal initialis\xe9");
    char line[kLineCap];
    int fileDimension = 0;
    if (NextLine(buf, line, "fichier de spline: entete incorrect", name)) {
        for (const Header& h : kHeaders) {
            if (strncasecmp(line, h.word, std::strlen(h.word)) == 0) {
                fileDimension = h.dimension;
                break;
            }
        }
    }
    if (fileDimension == 0) FileError(name, "fichier de spline: entete incorrect");

    int count = 0, loopFlag = 0;
    float per = 0.0f;
    if (!NextLine(buf, line, "fichier de spline: entete incorrectt", name) ||
        std::sscanf(line, "%d %d %f", &count, &loopFlag, &per) != 3) {
        FileError(name, "fichier de spline: entete incorrectt");
    }
    // A damaged count or period must not size an allocation or divide by zero later on.
    if (count < 0) FileError(name, "fichier de spline: nombre de cl\xe9s n\xe9gatif");
    if (loopFlag == 1 && !(per > 0.0f && std::isfinite(per))) {
        FileError(name, "fichier de spline: p\xe9riode nulle ou n\xe9gative pour une spline qui boucle");
    }

    dimension = fileDimension;
    filename = name;
    loop = loopFlag;
    period = per;
    invperiod = 1.0f / per;
    cursor = 0;
    currenttime = 0.0f;
    ClearKeys();

    // Keys are added as their lines are read, so a count larger than the file holds meets a
    // missing line before it costs any memory.
    for (int k = 0; k < count; ++k) {
        if (!NextLine(buf, line, "fichier de spline: format incorrect1", name)) {
            FileError(name, "fichier de spline: format incorrect1");
        }
        float head[4];
        int type = 0;
        if (std::sscanf(line, "%f %f %f %f %d", &head[0], &head[1], &head[2], &head[3], &type) != 5) {
            FileError(name, "fichier de spline: format incorrect1");
        }
        AppendKey(head[0], head + 1, type);

        if (!NextLine(buf, line, "fichier de spline: format incorrect2", name)) {
            FileError(name, "fichier de spline: format incorrect2");
        }
        float values[9];
        if (ScanFloats(line, values, fileDimension) != fileDimension) {
            FileError(name, "fichier de spline: format incorrect2");
        }
        for (int c = 0; c < fileDimension; ++c) SetKeyValue(k, c, values[c]);
    }
    PreCalc();
}

void wSpline::Save() const {
    const char* header = HeaderFor(dimension);
    if (!header || dimension > Components()) Error("impossible de sauvegarder spline", filename);

    const std::string path = ResolveDiskPath(Tofullpath(filename.c_str()));
    wAtomicFile file;
    if (!file.Open(path, true)) Error("impossible d'ouvrir fichier spline", filename);
    std::FILE* f = file.Stream();

    bool ok = std::fprintf(f, "%s\n%d %d %f\n", header, KeyCount(), loop, period) > 0;
    for (int k = 0; ok && k < KeyCount(); ++k) {
        const float* extra = KeyExtra(k);
        ok = std::fprintf(f, "%f %f %f %f %d\n", KeyTime(k), extra[0], extra[1], extra[2], KeyType(k)) > 0;
        for (int c = 0; ok && c < dimension; ++c) {
            ok = std::fprintf(f, c + 1 < dimension ? "%f " : "%f\n", KeyValue(k, c)) > 0;
        }
    }
    if (!ok || std::fflush(f) != 0) {
        file.Abandon();
        Error("impossible d'\xe9" "crire fichier spline", filename);
    }
    if (!file.Commit()) Error("impossible de remplacer fichier spline", filename);
}
