#pragma once
// The pictures, the font and the editor's skin that the asset generator (qmassets) makes
// for the bundled production, generated once into the build folder and shared by every
// test process; they are made again when qmassets is newer than they are.

#include <filesystem>

// The folder qmassets wrote (font/, editor/, gfx/, ...). A generator that fails is a test
// failure reported by the caller: the folder then does not exist.
const std::filesystem::path& GeneratedAssetsDir();
