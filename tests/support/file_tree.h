#pragma once
// What a set of folders holds, as paths and bytes: the state a crash test checks, whether a model
// of the disk built it or it was read back from a real one.

#include <QByteArray>
#include <QList>
#include <map>
#include <set>

namespace zelvorn::testing {

struct FileTree {
    std::map<QByteArray, QByteArray> files;  // host path: bytes
    std::set<QByteArray> folders;            // host paths, the roots among them

    auto operator<=>(const FileTree&) const = default;
};

// The last part of a path, after its last "/".
QByteArray nameOf(const QByteArray& path);
QByteArray folderOf(const QByteArray& path);
// Hidden: a name that starts with a dot, as every temporary file of ours does.
bool isHidden(const QByteArray& path);

// Everything below each root on the real disk, hidden files included.
FileTree readTree(const QList<QByteArray>& roots);
// Writes a tree below its roots, which must exist; the folders first.
void writeTree(const FileTree& tree);

}  // namespace zelvorn::testing
