/*
 * Mounts a tmpfs or a bind mount on the folder through the private mount helper, which keeps
 * success in mounted_ and the errno otherwise, for problem()'s skip message. remount changes the
 * read-only flag of the live mount, and unmount detaches it; the destructor calls unmount, which
 * does nothing once mounted_ is false.
 */
#include "tests/support/scoped_mount.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace zelvorn::testing {

ScopedMount::ScopedMount(const QString& folder, Tmpfs tmpfs)
    : folder_(QFile::encodeName(folder)), what_("mount a tmpfs") {
    // Source and type are both "tmpfs"; the options string, such as a size limit, goes to the
    // kernel unchanged.
    mount("tmpfs", "tmpfs", MS_NOSUID | MS_NODEV, tmpfs.options);
}

ScopedMount::ScopedMount(const QString& folder, Bind bind)
    : folder_(QFile::encodeName(folder)), what_("make a bind mount") {
    mount(QFile::encodeName(bind.source).constData(), nullptr, MS_BIND, nullptr);
}

void ScopedMount::mount(const char* source, const char* type, unsigned long flags, const char* options) {
    mounted_ = ::mount(source, folder_.constData(), type, flags, options) == 0;
    // errno is read straight after the failing call, before anything else can change it.
    error_ = mounted_ ? 0 : errno;
}

ScopedMount::~ScopedMount() { unmount(); }

std::string ScopedMount::problem() const {
    return std::string("cannot ") + what_ + " (" + std::strerror(error_) +
           "): faults on a real file system need root, or CAP_SYS_ADMIN";
}

int ScopedMount::remount(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    return ::mount(nullptr, folder_.constData(), nullptr, flags, nullptr) == 0 ? 0 : errno;
}

int ScopedMount::unmount() {
    if (!mounted_) return 0;
    // Detached even while something still holds a file open, so a failed test leaves no mount.
    if (::umount2(folder_.constData(), MNT_DETACH) != 0) return errno;
    // Cleared only on success, so after a failed detach the destructor tries again.
    mounted_ = false;
    return 0;
}

dev_t ScopedMount::device() const {
    struct stat st {};
    return ::stat(folder_.constData(), &st) == 0 ? st.st_dev : 0;
}

int64_t ScopedMount::freeBytes() const {
    struct statvfs fs {};
    if (::statvfs(folder_.constData(), &fs) != 0) return -1;
    return static_cast<int64_t>(fs.f_bfree) * static_cast<int64_t>(fs.f_frsize);
}

}  // namespace zelvorn::testing
