#pragma once
// A FAT card for the length of a test: a small FAT image made with mkfs.fat and mounted on a
// folder in user space by fusefat (real cards are FAT, and a kernel may have no vfat). Unmounted
// whatever way the test ends. Where the tools or /dev/fuse are missing, mounted() is false and
// problem() says why, for the test's skip message.

#include <sys/types.h>
#include <QString>
#include <QTemporaryDir>
#include <string>

namespace zelvorn::testing {

class FatCard {
public:
    // The folder must exist and be empty.
    FatCard(const QString& folder, int megabytes);
    ~FatCard();
    FatCard(const FatCard&) = delete;
    FatCard& operator=(const FatCard&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& problem() const { return problem_; }

private:
    QString folder_;
    QTemporaryDir imageDir_;
    pid_t server_ = -1;
    bool mounted_ = false;
    std::string problem_;
};

}  // namespace zelvorn::testing
