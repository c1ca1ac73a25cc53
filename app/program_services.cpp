/*
 * Builds the program's real services over the given drive table and file system, and hands them
 * out as one Services value of references.
 */
#include "app/program_services.h"

#include "app/command_line.h"

namespace zelvorn {

ProgramServices::ProgramServices(const QStringList& arguments, DriveTable& drives, FileSystem& files)
    : drives_(drives), files_(files), readBack_(noReadBack(arguments) ? ReadBack::Never : ReadBack::OntoCards) {}

// Every call returns references to the same members, so the result is usable only while this
// object lives.
Services ProgramServices::services() {
    return {drives_, boxes_, programEnd_, files_, dialogs_, versionWindow_, runs_, readBack_};
}

}  // namespace zelvorn
