/*
 * Makes a FAT image with mkfs.fat in a temporary folder, then forks a fusefat server that mounts
 * it on the test's folder. The constructor waits until the folder reports a device other than its
 * parent's. Each early return leaves mounted_ false with problem_ set. The destructor detaches the
 * mount before it waits on the server, then gives the server a while to end and kills it if it is
 * still there.
 */
#include "tests/support/fat_card.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <thread>

namespace zelvorn::testing {

namespace {

// Searches only the sbin and bin folders given here, not PATH; an empty string when the tool is in
// none of them.
QString tool(const char* name) {
    return QStandardPaths::findExecutable(
        QString::fromLatin1(name),
        {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

// 0 when stat fails.
dev_t deviceOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : 0;
}

}  // namespace

FatCard::FatCard(const QString& folder, int megabytes) : folder_(folder) {
    const QString mkfs = tool("mkfs.fat");
    const QString fusefat = tool("fusefat");
    if (mkfs.isEmpty() || fusefat.isEmpty()) {
        problem_ = "mkfs.fat or fusefat is not installed (packages dosfstools, fusefat)";
        return;
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        problem_ = "/dev/fuse cannot be opened: no file systems in user space here";
        return;
    }
    const QString image = imageDir_.filePath(QStringLiteral("card.img"));
    QProcess make;
    // The -C size counts kibibytes: 16 megabytes gives 16384.
    make.start(mkfs, {QStringLiteral("-C"), image, QString::number(megabytes * 1024)});
    if (!make.waitForFinished(30000) || make.exitCode() != 0) {
        problem_ = "mkfs.fat failed: " + make.readAllStandardError().toStdString();
        return;
    }
    // Encoded before the fork, so the child does no Qt work between fork and exec.
    const QByteArray program = QFile::encodeName(fusefat);
    const QByteArray imageBytes = QFile::encodeName(image);
    const QByteArray folderBytes = QFile::encodeName(folder);
    server_ = ::fork();
    // -f keeps fusefat in the foreground, so server_ is the server itself and waitpid sees it end.
    if (server_ == 0) {
        // fusefat talks at length on its console: quiet here.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execl(program.constData(), "fusefat", "-f", "-o", "rw+", imageBytes.constData(), folderBytes.constData(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Mounted once the folder is a volume of its own; the server gets a generous while to start.
    const dev_t parent = deviceOf(QFileInfo(folder).path());
    // 400 tries of 25 ms: about ten seconds.
    for (int i = 0; i < 400 && !mounted_; ++i) {
        int status = 0;
        // A server that has already ended is reaped here; server_ goes to -1 so the destructor
        // does not wait on it.
        if (::waitpid(server_, &status, WNOHANG) == server_) {
            server_ = -1;
            problem_ = "fusefat could not mount the image";
            return;
        }
        mounted_ = deviceOf(folder) != parent;
        if (!mounted_) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    if (!mounted_) problem_ = "fusefat did not mount the image in time";
}

FatCard::~FatCard() {
    // MNT_DETACH unmounts even when the folder is still in use.
    if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    if (server_ > 0) {
        int status = 0;
        // 200 waits of 25 ms give the server about five seconds to end after the unmount, then it
        // is killed and reaped.
        for (int i = 0; i < 200; ++i) {
            if (::waitpid(server_, &status, WNOHANG) == server_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        ::kill(server_, SIGKILL);
        ::waitpid(server_, &status, 0);
    }
}

}  // namespace zelvorn::testing
