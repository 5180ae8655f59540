#pragma once
#include "OutputFiles.h"

// The editor's skin, under "|editor\": the skin configuration editor.ini, the button list
// interface.ini, one file and three pictures (normal, over, clic) per button in buttons\,
// the up and left panel backgrounds, the help picture and the cursor souris.tga. The
// information lines and the labels use the player's font in "|font\".
//
// The player balances the colours of the panel and button pictures with [SkinR], [SkinV]
// and [SkinB] (256 each here), which also makes red and blue trade places; those pictures
// are therefore written with red and blue swapped, so that they show as drawn. The cursor
// and the help picture are not balanced and are written as drawn.
void WriteEditorSkin(OutputFiles& out);

// The layout, in panel pixels: the up panel is 640 x 224, the left panel 128 x 256, and
// the player draws its spline view into [230, 625) x [30, 210) of the up panel.
inline constexpr int kSkinUpWidth = 640, kSkinUpHeight = 224;
inline constexpr int kSkinLeftWidth = 128, kSkinLeftHeight = 256;
inline constexpr int kSkinViewLeft = 230, kSkinViewTop = 30, kSkinViewRight = 625, kSkinViewBottom = 210;
