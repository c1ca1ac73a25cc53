// The model file system forgets exactly what a power cut may take: a crash test over it proves
// nothing if it keeps more than a disk would.

#include "tests/support/model_file_system.h"

#include <gtest/gtest.h>
#include <functional>
#include <set>

namespace zelvorn {
namespace {

using testing::ModelFileSystem;

// The volumes the tests mount; the second is built with true, and on it link is refused with EPERM
// as on FAT.
const QByteArray Root = "/v";
const QByteArray Other = "/w";

// A state as "path:size" for each file, the folders as "path/", sorted, paths below the volumes.
QString summary(const testing::FileTree& tree) {
    // Volume roots are dropped and the leading slash is cut. An empty tree and a tree of bare
    // volumes both give "", and folder "/v/d" with a 10-byte file "/v/d/f" gives "v/d/ v/d/f:10".
    QStringList parts;
    for (const QByteArray& folder : tree.folders)
        if (folder != Root && folder != Other) parts << QString::fromUtf8(folder.mid(1)) + QLatin1Char('/');
    for (const auto& [path, bytes] : tree.files)
        parts << QString::fromUtf8(path.mid(1)) + QLatin1Char(':') + QString::number(bytes.size());
    return parts.join(QLatin1Char(' '));
}

std::set<QString> states(const ModelFileSystem& fs) {
    // A set, so crash states whose files differ only in content of the same size count once.
    std::set<QString> all;
    for (const auto& state : fs.crashStates()) all.insert(summary(state.tree));
    return all;
}

// A new file of 10 bytes at /v/d/f, its folder already durable.
int writeNew(ModelFileSystem& fs, const QByteArray& path = "/v/d/f") {
    int fd = -1;
    // Both calls are expected to succeed; the descriptor is left open and unflushed for the caller
    // to sync, write back or ignore.
    EXPECT_EQ(fs.createNew(path, fd), 0);
    EXPECT_EQ(fs.write(fd, "0123456789", 10), 0);
    return fd;
}

TEST(ModelFileSystem, KeepsOnlyWhatWasFlushedThroughAPowerCut) {
    testing::FileTree folderD, withOld, nothing;
    folderD.folders = {"/v/d"};
    withOld.folders = {"/v/d", "/v/e"};
    withOld.files = {{"/v/d/old", "old"}};
    const struct {
        const char* what;
        const testing::FileTree& start;
        std::function<void(ModelFileSystem&)> steps;
        std::set<QString> states;
    } cases[] = {
        {"a new file neither flushed nor named durably: gone, or any prefix of its data",
         folderD,
         [](auto& fs) { writeNew(fs); },
         {"v/d/", "v/d/ v/d/f:0", "v/d/ v/d/f:5", "v/d/ v/d/f:10"}},
        {"a waited write-back is no flush",
         folderD,
         [](auto& fs) { fs.writeBack(writeNew(fs), 0, 10, true); },
         {"v/d/", "v/d/ v/d/f:0", "v/d/ v/d/f:5", "v/d/ v/d/f:10"}},
        {"data flushed, the name not: all of it or none of the file",
         folderD,
         [](auto& fs) { fs.sync(writeNew(fs)); },
         {"v/d/", "v/d/ v/d/f:10"}},
        {"the name flushed, the data not: the file with any prefix",
         folderD,
         [](auto& fs) {
             writeNew(fs);
             fs.syncFolder("/v/d");
         },
         {"v/d/ v/d/f:0", "v/d/ v/d/f:5", "v/d/ v/d/f:10"}},
        {"both flushed: the whole file",
         folderD,
         [](auto& fs) {
             fs.sync(writeNew(fs));
             fs.syncFolder("/v/d");
         },
         {"v/d/ v/d/f:10"}},
        {"a rename across folders needs both flushed",
         withOld,
         [](auto& fs) {
             // Only the destination folder is flushed, so a crash leaves the file under exactly
             // one of its two names, never both or neither.
             fs.rename("/v/d/old", "/v/e/new", RenameMode::NoReplace);
             fs.syncFolder("/v/e");
         },
         {"v/d/ v/e/ v/d/old:3", "v/d/ v/e/ v/e/new:3"}},
        {"a rename whose folders are both flushed is durable",
         withOld,
         [](auto& fs) {
             fs.rename("/v/d/old", "/v/e/new", RenameMode::Replace);
             fs.syncFolder("/v/e");
             fs.syncFolder("/v/d");
         },
         {"v/d/ v/e/ v/e/new:3"}},
        {"a removal until its folder is flushed",
         withOld,
         [](auto& fs) { fs.remove("/v/d/old"); },
         {"v/d/ v/e/ v/d/old:3", "v/d/ v/e/"}},
        {"a second name until its folder is flushed",
         withOld,
         [](auto& fs) { fs.link("/v/d/old", "/v/e/new"); },
         {"v/d/ v/e/ v/d/old:3", "v/d/ v/e/ v/d/old:3 v/e/new:3"}},
        {"a file in a folder whose own name was lost is lost with it",
         nothing,
         [](auto& fs) {
             // /v itself is never flushed, so /v/n may vanish along with everything flushed inside
             // it; that is why the empty state "" is allowed.
             fs.makeFolder("/v/n");
             fs.sync(writeNew(fs, "/v/n/f"));
             fs.syncFolder("/v/n");
         },
         {"", "v/n/ v/n/f:10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh model for each case, so no pending step of one case leaks into the next.
        ModelFileSystem fs({{Root, false}, {Other, true}});
        fs.load(c.start);
        c.steps(fs);
        EXPECT_EQ(states(fs), c.states);
    }
}

// Beyond the exhaustive bound the choice narrows, yet keeps the extremes and each step alone.
TEST(ModelFileSystem, ManyPendingStepsGiveABoundedChoice) {
    ModelFileSystem fs({{Root, false}});
    testing::FileTree tree;
    tree.folders = {"/v/d"};
    fs.load(tree);
    // With Exhaustive_Steps + 2 unflushed creations, listing every subset would give 2^files
    // states. The check below allows fewer than 4 per file, and that set must still include the
    // state with nothing kept and the state with only file "5" created empty.
    const int files = ModelFileSystem::Exhaustive_Steps + 2;
    for (int i = 0; i < files; ++i) {
        int fd = -1;
        ASSERT_EQ(fs.createNew("/v/d/" + QByteArray::number(i), fd), 0);
        // Closing without a sync leaves each creation pending.
        fs.close(fd);
    }
    const std::set<QString> all = states(fs);
    EXPECT_LT(all.size(), 4u * files) << "no 2^n subsets";
    EXPECT_TRUE(all.count("v/d/")) << "every step lost";
    EXPECT_TRUE(all.count("v/d/ v/d/5:0")) << "one step alone kept";
    EXPECT_EQ(fs.boundedPoints(), 1);
}

TEST(ModelFileSystem, RefusesWhatTheRealCallsRefuse) {
    ModelFileSystem fs({{Root, false}, {Other, true}});
    testing::FileTree tree;
    tree.folders = {"/v/d", "/w/d"};
    tree.files = {{"/v/d/a", "a"}, {"/v/d/b", "b"}, {"/w/d/a", "a"}};
    fs.load(tree);
    // Refusals are checked against the files as loaded: b exists for the no-replace rename, /w is
    // another volume, and /w is the volume where hard links are refused.
    EXPECT_EQ(fs.rename("/v/d/a", "/v/d/b", RenameMode::NoReplace), EEXIST);
    EXPECT_EQ(fs.rename("/v/d/a", "/w/d/c", RenameMode::NoReplace), EXDEV);
    EXPECT_EQ(fs.link("/w/d/a", "/w/d/c"), EPERM) << "FAT has no hard links";
    EXPECT_EQ(fs.link("/v/d/a", "/v/d/b"), EEXIST);
    int first = -1, second = -1;
    ASSERT_EQ(fs.openForReading("/v/d/a", first), 0);
    ASSERT_EQ(fs.openForReading("/v/d/a", second), 0);
    // Both descriptors open the same file, so the lock taken through the first blocks the second
    // until that descriptor closes.
    EXPECT_EQ(fs.lock(first), 0);
    EXPECT_EQ(fs.lock(second), EWOULDBLOCK) << "as flock: another open of the file holds it";
    fs.close(first);
    EXPECT_EQ(fs.lock(second), 0);
    // After the link, a and c are names of one file, so the replacing rename leaves all three
    // names in place, each one byte long.
    ASSERT_EQ(fs.link("/v/d/a", "/v/d/c"), 0);
    EXPECT_EQ(fs.rename("/v/d/a", "/v/d/c", RenameMode::Replace), 0);
    EXPECT_EQ(summary(fs.tree()), "v/d/ w/d/ v/d/a:1 v/d/b:1 v/d/c:1 w/d/a:1")
        << "a rename between two names of one file does nothing";
}

// A card that fails at a counted call: once, read-only from there on, or gone from there on,
// while the other volume goes on as before.
TEST(ModelFileSystem, FailsACallByItsNumberAsACardWould) {
    using Fault = ModelFileSystem::Fault;
    testing::FileTree tree;
    tree.folders = {"/v/d", "/w/d"};
    tree.files = {{"/w/d/a", "a"}, {"/v/d/a", "a"}};
    // Loads the tree, spends call 0 on opening /w/d/a, then arms the fault for call 1, so the
    // test's next call is the one that fails.
    const auto startOn = [&](ModelFileSystem& fs, Fault fault, int err, int& fd) {
        fs.load(tree);
        ASSERT_EQ(fs.openForReading("/w/d/a", fd), 0);  // call 0
        fs.failCallNumber(1, fault, err);
    };
    FileInfo info;
    VolumeInfo volume;
    int fd = -1, made = -1;
    {
        SCOPED_TRACE("once");
        ModelFileSystem fs({{Root, false}, {Other, true}});
        startOn(fs, Fault::Once, ENOSPC, fd);
        // The armed call fails with the given error. The status check and the retry show that a
        // Once fault leaves no trace and does not strike again.
        EXPECT_EQ(fs.createNew("/w/d/b", made), ENOSPC);
        EXPECT_TRUE(fs.faultStruck());
        EXPECT_EQ(fs.status("/w/d/b", info), ENOENT) << "the failed call made nothing";
        EXPECT_EQ(fs.createNew("/w/d/b", made), 0);
    }
    {
        SCOPED_TRACE("read-only from there on");
        ModelFileSystem fs({{Root, false}, {Other, true}});
        startOn(fs, Fault::ReadOnly, 0, fd);
        // Every write-like call on /w now answers EROFS, even a sync of a descriptor opened for
        // reading, while reading through that descriptor still works.
        EXPECT_EQ(fs.remove("/w/d/a"), EROFS);
        EXPECT_EQ(fs.createNew("/w/d/b", made), EROFS);
        EXPECT_EQ(fs.syncFolder("/w/d"), EROFS);
        EXPECT_EQ(fs.sync(fd), EROFS);
        char byte = 0;
        size_t got = 0;
        EXPECT_EQ(fs.read(fd, &byte, 1, got), 0) << "reads go on";
        ASSERT_EQ(fs.volumeOf("/w/d", volume), 0);
        EXPECT_TRUE(volume.readOnly);
        EXPECT_EQ(fs.remove("/v/d/a"), 0) << "the other volume is writable";
    }
    {
        SCOPED_TRACE("gone from there on");
        ModelFileSystem fs({{Root, false}, {Other, true}});
        startOn(fs, Fault::Gone, 0, fd);
        // After the fault the whole volume reads as absent, and the descriptor opened before it
        // answers EIO for both read and close, while /v still answers status.
        EXPECT_EQ(fs.status("/w/d/a", info), ENOENT);
        EXPECT_EQ(fs.status("/w", info), ENOENT) << "its root too: the drive is not ready";
        char byte = 0;
        size_t got = 0;
        EXPECT_EQ(fs.read(fd, &byte, 1, got), EIO);
        EXPECT_EQ(fs.close(fd), EIO);
        EXPECT_EQ(fs.status("/v/d/a", info), 0) << "the disk is still there";
    }
    {
        SCOPED_TRACE("a call never reached");
        ModelFileSystem fs({{Root, false}});
        // Only call 0 is made, so the fault armed for call 5 never fires.
        fs.failCallNumber(5, Fault::Once, EIO);
        EXPECT_EQ(fs.status("/v", info), 0);
        EXPECT_FALSE(fs.faultStruck());
    }
}

}  // namespace
}  // namespace zelvorn
