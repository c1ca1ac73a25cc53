#include "transfer/leftovers.h"

#include "transfer/staged_file.h"

namespace zelvorn {

void Leftovers::clear(const QByteArray& folder) {
    if (!cleared_.insert(folder).second) return;
    FileSystem& files = files_;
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
