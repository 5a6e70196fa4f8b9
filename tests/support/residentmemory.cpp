/*
 * Reads a process's resident memory from its /proc status file.
 */
#include "support/residentmemory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace cx::test {
namespace {

long residentKiBOf(const char *statusFile)
{
    FILE *f = std::fopen(statusFile, "r");
    if (!f)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0)
            kib = std::atol(line + 6);
    std::fclose(f);
    return kib;
}

} // namespace

long residentKiB() { return residentKiBOf("/proc/self/status"); }

long residentKiB(pid_t pid) { return residentKiBOf(("/proc/" + std::to_string(pid) + "/status").c_str()); }

} // namespace cx::test
