#pragma once
#include <sys/types.h>

namespace cx::test {

// The resident memory of this process, or of process pid, in KiB (VmRSS);
// -1 when it cannot be read (the process has ended).
long residentKiB();
long residentKiB(pid_t pid);

} // namespace cx::test
