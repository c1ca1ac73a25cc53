#pragma once
// The index file's reader as the list calls it, beside the common error reporter.

#include "app/services.h"
#include "transfer/error_reporter.h"

#include <QString>

namespace zelvorn {

namespace File_Module {

// The source name recorded in the index file at path (a drive path), or the empty text; a file
// that cannot be read is reported under "get_data2()".
QString get_data2(const Services& services, const QString& path);

}  // namespace File_Module

}  // namespace zelvorn
