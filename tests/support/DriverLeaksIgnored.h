#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testing_support {

// Mesa's llvmpipe keeps allocations (option strings, compiled shader state) for the life of the
// process, which the leak checker reports; allocations made while a GL test holds one of these
// are not ours to judge.
struct DriverLeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
    DriverLeaksIgnored() {
        __lsan_disable();
    }
    ~DriverLeaksIgnored() {
        __lsan_enable();
    }
    DriverLeaksIgnored(const DriverLeaksIgnored&) = delete;
    DriverLeaksIgnored& operator=(const DriverLeaksIgnored&) = delete;
#endif
};

}  // namespace testing_support
