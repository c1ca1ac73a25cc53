/*
 * Moves a FileTree to and from the real disk. readTree walks every root recursively and records
 * each folder and the bytes of each other entry, hidden ones included. writeTree makes every
 * folder and then writes every file. The path helpers split a path at its last slash.
 */
#include "tests/support/file_tree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace zelvorn::testing {

// With no slash, lastIndexOf gives -1, so the whole path is the name.
QByteArray nameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

QByteArray folderOf(const QByteArray& path) { return path.left(path.lastIndexOf('/')); }

bool isHidden(const QByteArray& path) { return nameOf(path).startsWith('.'); }

FileTree readTree(const QList<QByteArray>& roots) {
    FileTree tree;
    for (const QByteArray& root : roots) {
        tree.folders.insert(root);
        QDirIterator it(QFile::decodeName(root), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info = it.nextFileInfo();
            const QByteArray path = QFile::encodeName(info.filePath());
            if (info.isDir()) {
                tree.folders.insert(path);
                continue;
            }
            QFile file(info.filePath());
            // A file that cannot be opened still appears in the tree, holding marker text in place
            // of its bytes.
            tree.files[path] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
        }
    }
    return tree;
}

void writeTree(const FileTree& tree) {
    // mkpath also makes any missing parents, so folders are made before the files that need them.
    for (const QByteArray& folder : tree.folders) QDir().mkpath(QFile::decodeName(folder));
    for (const auto& [path, bytes] : tree.files) {
        QFile file(QFile::decodeName(path));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
    }
}

}  // namespace zelvorn::testing
