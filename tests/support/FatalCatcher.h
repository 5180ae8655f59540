#pragma once
// Catching fatal errors in-process: while a ScopedFatalCatcher lives, a fatal error throws
// wFatalError instead of ending the process. Code under test holds its memory in owners,
// so the unwinding leaks nothing.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "shell/Error.h"

struct wFatalError : std::runtime_error {
    explicit wFatalError(const wFatalReport& r) : std::runtime_error(r.text), report(r) {}
    wFatalReport report;
};

class ScopedFatalCatcher {
public:
    ScopedFatalCatcher();
    ~ScopedFatalCatcher();
    ScopedFatalCatcher(const ScopedFatalCatcher&) = delete;
    ScopedFatalCatcher& operator=(const ScopedFatalCatcher&) = delete;

private:
    wFatalHandler previous_;
};

// Runs fn, which must raise a fatal error, and returns what it reported. A test failure is
// recorded when fn returns normally.
template <class Fn>
wFatalReport CatchFatal(Fn&& fn) {
    ScopedFatalCatcher catcher;
    try {
        fn();
    } catch (const wFatalError& e) {
        return e.report;
    }
    ADD_FAILURE() << "expected a fatal error";
    return {};
}

// EXPECT_FATAL(statement, text): the statement raises a fatal error whose text is text.
#define EXPECT_FATAL(statement, expected_text) \
    EXPECT_EQ(CatchFatal([&] { statement; }).text, std::string(expected_text))
