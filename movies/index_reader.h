#pragma once
// The index file's source name: the one file format this program reads.

#include "platform/drive_table.h"

#include <QByteArrayView>
#include <QString>

namespace zelvorn {

// The source name that an index file's bytes record, or the empty text where they record none.
// A damaged header throws the reporter's failure: 6 for a header number of 0x8000 or more, 63
// for a marker place before the file, 62 for a name that runs past the end.
QString readSourceName(QByteArrayView bytes);

// The same from the file at a drive path, read through files; a file that cannot be read throws
// the host's failure.
QString readSourceName(const DriveTable& drives, FileSystem& files, const QString& path);

}  // namespace zelvorn
