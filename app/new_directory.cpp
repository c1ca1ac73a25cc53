#include "app/new_directory.h"

#include "platform/host_files.h"
#include "transfer/error_reporter.h"

namespace zelvorn {

void NewDirectory::cmd_mkdir_Click() {
    services.dialogs.fm_mkDir(param_file);
    if (!param_file.mkdir_name.isEmpty()) {
        mkdir_func(param_file.mkdir_name);
        // The list shows what is there now, whatever the folder's fate; a card pulled meanwhile
        // is told like any side that lost its drive.
        trapFailures(services.messages, QStringLiteral("cmd_mkdir_Click()"), [&] { Dir_Lb[1].refresh(); });
    }
    param_file.mkdir_name.clear();
}

uint8_t NewDirectory::mkdir_func(const QString& name) {
    uint8_t result = 1;
    trapFailures(services.messages, QStringLiteral("mkdir_func()"), [&] {
        // Another system's separator would make a folder somewhere else than asked.
        if (name.contains(QLatin1Char('/')))
            throw Failure(Cause::BadName, QStringLiteral("Bad file name (") + name + QLatin1Char(')'));
        makeFolder(services.drives, services.files, Dir_Lb[1].path() + QLatin1Char('\\') + name);
        result = 0;
    });
    return result;
}

}  // namespace zelvorn
