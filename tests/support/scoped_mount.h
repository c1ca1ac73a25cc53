#pragma once
// A file system mounted on a folder for the length of a test, and unmounted whatever way the test
// ends: a size-limited tmpfs stands for a small card, a bind mount for a folder linked elsewhere.
// Mounting needs root; where it is not allowed, mounted() is false and problem() says why, for the
// test's skip message.

#include <sys/types.h>
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace zelvorn::testing {

class ScopedMount {
public:
    struct Tmpfs {
        const char* options;  // such as "size=2m"
    };
    struct Bind {
        QString source;  // the folder to show again at the mount's folder
    };

    // The folder must exist.
    ScopedMount(const QString& folder, Tmpfs tmpfs);
    ScopedMount(const QString& folder, Bind bind);
    ~ScopedMount();
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;

    bool mounted() const { return mounted_; }
    std::string problem() const;

    // A write-protected card, or one writable again. 0 or the errno of the failing call.
    int remount(bool readOnly);
    // The card taken out: the folder stays behind, empty, on the disk that holds it.
    int unmount();

    dev_t device() const;
    // The bytes the file system has free, counted by its own blocks.
    int64_t freeBytes() const;

private:
    void mount(const char* source, const char* type, unsigned long flags, const char* options);

    QByteArray folder_;
    const char* what_ = "";
    bool mounted_ = false;
    int error_ = 0;
};

}  // namespace zelvorn::testing
