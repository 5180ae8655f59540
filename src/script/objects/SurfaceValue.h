#pragma once
// Reading the values of picture objects: "taille(W;H)" and "file(PATH)".

#include <string>

// Largest side of a picture made with "taille(": a larger, zero or negative size in a
// script is a fault of the script, not a request for gigabytes.
inline constexpr int kMaxPictureSide = 4096;

// p points after "taille(": W and H are words converted like atoi, blanks allowed around
// ';'. A missing ';' is the fatal error (rest of the value, semicolonCaption); a side out
// of 1..kMaxPictureSide the fatal error (value, "taille de surface incorrecte").
void ParseTaille(const char* value, const char* p, const char* semicolonCaption, int& w, int& h);

// p points after "file(": the longest run of letters, digits and _ \ . : - ~ & |.
std::string ParseFilePath(const char* p);

// A file name given as a whole value ("val = name }"): the value without the blanks the
// script line leaves at its end.
std::string FileNameOf(const char* value);
