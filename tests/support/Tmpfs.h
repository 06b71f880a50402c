#pragma once

// A small tmpfs mounted over a folder, for a real full disk: only in a child process, which
// takes a mount namespace of its own (and a user namespace when it is not root), so that the
// mount is gone with the child.

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// Mounts a tmpfs with `optionen` ("size=64k") over `ordner`; false where the system lets no
// test do so (the caller then skips).
inline bool tmpfsEinhaengen(const std::filesystem::path& ordner, const char* optionen) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWNS | (uid == 0 ? 0 : CLONE_NEWUSER)) != 0) {
        return false;
    }
    if (uid != 0) {
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " + std::to_string(uid) + " 1";
        std::ofstream("/proc/self/gid_map") << "0 " + std::to_string(gid) + " 1";
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", ordner.c_str(), "tmpfs", 0, optionen) == 0;
}
