/*
 * Parses picture values: a taille size pair checked against kMaxPictureSide, a file path made of
 * the allowed characters, and a whole-value file name with trailing blanks removed.
 */
#include "script/objects/SurfaceValue.h"

#include <cstring>

#include "script/ScriptLocation.h"
#include "script/ScriptText.h"

void ParseTaille(const char* value, const char* p, const char* semicolonCaption, int& w, int& h) {
    const std::string ws(p, WordLength(p));
    p += ws.size();
    SkipBlanks(p);
    // Only the ';' is checked here; an empty word converts to 0 and then fails the size check.
    if (*p != ';') ScriptError(p, semicolonCaption);
    ++p;
    SkipBlanks(p);
    const std::string hs(p, WordLength(p));
    w = ToIntLikeAtoi(ws.c_str());
    h = ToIntLikeAtoi(hs.c_str());
    // For example, taille(0;10) or taille(5000;10) fails here.
    if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide) {
        ScriptError(value, "taille de surface incorrecte");
    }
}

std::string ParseFilePath(const char* p) {
    size_t n = 0;
    while (IsWordChar(p[n]) || (p[n] != 0 && std::strchr("\\:-~&|", p[n]))) ++n;
    return std::string(p, n);
}

std::string FileNameOf(const char* value) {
    std::string name(value);
    while (!name.empty() && IsBlank(name.back())) name.pop_back();
    return name;
}
