/*
 * Wraps another file system and slows only reads, copies and removals. Each goes through step or
 * removal, which first lets the test look on the user-interface thread, then makes the call, then
 * moves the test's manual clock on. Every other call passes straight to the wrapped file system.
 */
#include "tests/support/throttled_file_system.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

namespace zelvorn::testing {

namespace {

// The test looks on the user-interface thread, where the windows are, while the call waits.
void lookOnTheUserThread(const std::function<void()>& look) {
    if (!look) return;
    // Called directly on the user-interface thread, since a blocking queued call to its own thread
    // would never return; from another thread, the caller waits until look has run.
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        look();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), look, Qt::BlockingQueuedConnection);
}

}  // namespace

int ThrottledFileSystem::step(size_t& most, const std::function<int(size_t)>& call, const size_t& moved) {
    lookOnTheUserThread(look_);
    ++steps_;
    const int err = call(std::min(most, stepBytes_));
    // moved is read after the call, so the clock follows the bytes actually moved: 4096 bytes at
    // 8192 per second add 500 ms.
    clock_.advance(std::chrono::milliseconds(static_cast<int64_t>(moved) * 1000 / bytesPerSecond_));
    return err;
}

int ThrottledFileSystem::removal(const std::function<int()>& call) {
    lookOnTheUserThread(lookAtRemoval_);
    const int err = call();
    clock_.advance(removal_);
    return err;
}

int ThrottledFileSystem::remove(const QByteArray& path) {
    return removal([&] { return files_.remove(path); });
}

int ThrottledFileSystem::moveToTrash(const QByteArray& path) {
    return removal([&] { return files_.moveToTrash(path); });
}

int ThrottledFileSystem::copyRange(int from, int to, size_t most, size_t& copied) {
    return step(
        most, [&](size_t bytes) { return files_.copyRange(from, to, bytes, copied); }, copied);
}

int ThrottledFileSystem::read(int fd, char* buffer, size_t most, size_t& got) {
    return step(
        most, [&](size_t bytes) { return files_.read(fd, buffer, bytes, got); }, got);
}

}  // namespace zelvorn::testing
