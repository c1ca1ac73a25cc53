#pragma once
// The index file's source name: the one file format this program reads.

#include "app/services.h"

#include <QString>

namespace zelvorn::File_Module {

// The source name recorded in the index file at path (a drive path), or the empty text.
QString get_data2(const Services& services, const QString& path);

}  // namespace zelvorn::File_Module
