/*
 * Reads the source name from an index file; a failure is reported under "get_data2()" and the
 * empty text is returned.
 */
#include "app/file_module.h"

#include "movies/index_reader.h"

namespace zelvorn {

namespace File_Module {

QString get_data2(const Services& services, const QString& path) {
    QString result;
    trapFailures(services.messages, QStringLiteral("get_data2()"),
                 [&] { result = readSourceName(services.drives, services.files, path); });
    return result;
}

}  // namespace File_Module

}  // namespace zelvorn
