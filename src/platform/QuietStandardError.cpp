/*
 * Points descriptor 2 at /dev/null for the object's lifetime and restores the saved descriptor on
 * destruction, flushing stderr first so buffered text lands where intended.
 */
#include "platform/QuietStandardError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

QuietStandardError::QuietStandardError() {
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;  // nothing to quiet with: the messages show
    saved_ = ::dup(2);
    if (saved_ >= 0) ::dup2(null, 2);
    ::close(null);
}

QuietStandardError::~QuietStandardError() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
}

}  // namespace platform
