/*
 * Built at compile time; constinit refuses any dynamic initialisation.
 */
#include "gfx2d/Transparence.h"

constinit const wTransparence gTransparence;
