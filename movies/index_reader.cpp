#include "movies/index_reader.h"

#include "app/tool_win.h"

namespace zelvorn {

namespace File_Module {

QString get_data2(const Services& services, const QString& path) {
    static_cast<void>(services);
    static_cast<void>(path);
    return QString();
}

}  // namespace File_Module

QString Tool_Win::Source_Name_Func(const QString& path) { return File_Module::get_data2(services, path); }

}  // namespace zelvorn
