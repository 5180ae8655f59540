/*
 * While a catcher lives, fatal errors throw wFatalError, and the previous handler comes back on
 * destruction.
 */
#include "FatalCatcher.h"

namespace {
[[noreturn]] void ThrowingHandler(const wFatalReport& report) { throw wFatalError(report); }
}  // namespace

ScopedFatalCatcher::ScopedFatalCatcher() : previous_(SetFatalHandler(&ThrowingHandler)) {}
ScopedFatalCatcher::~ScopedFatalCatcher() { SetFatalHandler(previous_); }
