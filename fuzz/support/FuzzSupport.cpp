/*
 * On the first call a static object installs a handler that turns each fatal report into a thrown
 * FuzzFatal, which RunCatchingFatal catches, ending only that call.
 */
#include "FuzzSupport.h"

#include "shell/Error.h"

namespace {
struct FuzzFatal {};
[[noreturn]] void ThrowingHandler(const wFatalReport&) { throw FuzzFatal{}; }

struct Setup {
    Setup() { SetFatalHandler(&ThrowingHandler); }
};
}  // namespace

void RunCatchingFatal(const std::function<void()>& fn) {
    static Setup setup;
    try {
        fn();
    } catch (const FuzzFatal&) {
    }
}
