// What a crash or a pulled card left in a folder: our hidden files, put right before the next
// write there. Listing a folder writes nothing; only a run that writes into it gets here.

#include "transfer/file_operation.h"

#include <QFile>

namespace zelvorn {

void FileOperation::clearLeftovers(const FilePath& file) {
    if (file.resolved) clearFolder(file.resolved->hostFolder);
}

void FileOperation::clearFolder(const QByteArray& folder) {
    if (!cleared_.insert(folder).second) return;
    FileSystem& files = services_.files;
    QList<QByteArray> names;
    const int listed = files.listFolder(folder, [&](const char* name, EntryKind kind) {
        if (kind == EntryKind::File && isHiddenName(name)) names.append(name);
    });
    if (listed != 0) return;
    bool changed = false;
    for (const QByteArray& name : names) {
        const QByteArray path = folder + '/' + name;
        // One that another copy at work here is still writing is locked: it stays.
        Descriptor held(files);
        if (files.openForReading(path, held.out()) != 0 || files.lock(held.get()) != 0) continue;
        changed |= files.remove(path) == 0;
    }
    if (changed) files.syncFolder(folder);
}

}  // namespace zelvorn
