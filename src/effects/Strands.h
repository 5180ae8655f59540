#pragma once
// Waving strands ("Filament"): three strands wind across the destination, each drawn
// column by column by adding a column of a picture (its full height) with per-byte
// saturation, so a picture of a glowing vertical line makes a glowing curve.
//
// With T = time / 7.95, h = the picture's height and, for each column i below the smaller
// of the two widths:
//   a = sin(i / 45 + T) 3 + T;  base = sin(a) 20 - h / 2
//   c = sin(i / (sin(T) 3 + 10) + T) 0.2 + (i / 20 - 5 T);  amplitude = sin(T + i / 20) 15 + 17
//   strand k = 0, 1, 2 at row int(sin(c + k 2pi/3) amplitude + base) + 128
// (single precision where values are stored). Rows that fall off the destination are cut.
//
// With a bar picture as well, three more strands braid between the first three: at
// the same column, half the amplitude and a phase shifted by pi/3 (midway between two
// strands), drawn with the bar picture's column i. So the strands of the main picture
// swing wide while the bar's strands weave through the middle of the braid: six column
// additions per column. The bar's columns run over the smaller of the three widths.

class wSurface32;

void DrawStrands(wSurface32& dest, const wSurface32& strand, const wSurface32* bar, float time);

// Adds column column of src, all its rows, onto column column of dest with its top at row
// top, clipped to dest: every byte min(255, d + s). DrawStrands runs the SSE2 version (a
// saturating add of one pixel at a time) unless the blend kernels are forced to scalar;
// the plain per-byte version is the reference a test holds it to.
void AddColumn(wSurface32& dest, const wSurface32& src, int column, int top);
void AddColumnSse2(wSurface32& dest, const wSurface32& src, int column, int top);
