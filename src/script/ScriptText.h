#pragma once
// Small text helpers shared by the script reader and the objects that read their own
// values. Script keywords and type words are case-insensitive prefixes; object and
// parameter names compare case-insensitively. Case folding is ASCII only: bytes of the
// upper half of Windows-1252 compare as they are.

#include <string>
#include <string_view>

// ASCII lower case of one byte; other bytes unchanged.
inline char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// True when a and b are equal ignoring ASCII case.
bool EqualsNoCase(std::string_view a, std::string_view b);

// True when text begins with prefix, ignoring ASCII case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// The ASCII lower-case copy of text (the key of case-insensitive lookups).
std::string FoldedCopy(std::string_view text);

// Blanks are space and tab only.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Characters of a word: ASCII letters, digits, '_' and '.'.
inline bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
}

// Moves p past blanks (p points into a zero-terminated text).
inline void SkipBlanks(const char*& p) {
    while (IsBlank(*p)) ++p;
}
inline void SkipBlanks(char*& p) {
    while (IsBlank(*p)) ++p;
}

// Length of the word (possibly empty) that starts at p.
inline size_t WordLength(const char* p) {
    size_t n = 0;
    while (IsWordChar(p[n])) ++n;
    return n;
}

// Integer conversion like atoi, without its undefined behaviour: leading blanks, an
// optional sign, decimal digits; a value out of the int range saturates.
int ToIntLikeAtoi(const char* text);

// Floating conversion like atof (decimal and exponent forms, C locale).
double ToDoubleLikeAtof(const char* text);
