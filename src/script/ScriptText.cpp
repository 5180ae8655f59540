#include "script/ScriptText.h"

#include <climits>
#include <cstdlib>

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string FoldedCopy(std::string_view text) {
    std::string s(text);
    for (char& c : s) c = FoldCase(c);
    return s;
}

int ToIntLikeAtoi(const char* text) {
    // atoi skips the blanks of isspace; the script only ever has spaces and tabs there,
    // but follow the library so a value reads the same everywhere.
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (v <= static_cast<long long>(INT_MAX) + 1) v = v * 10 + (*p - '0');
    }
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double ToDoubleLikeAtof(const char* text) { return std::strtod(text, nullptr); }
