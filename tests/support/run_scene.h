#pragma once
// A run's scene: pairs A, B, C... side by side in c:\M, and a plain folder e:\MOV to take them.

#include "app/tool_win.h"
#include "movies/movie_pairs.h"
#include "tests/support/index_file.h"
#include "tests/support/temp_drives.h"

#include <vector>

namespace zelvorn::testing {

inline const QString Run_Source = QStringLiteral("c:\\M");
inline const QString Run_Destination = QStringLiteral("e:\\MOV");
// The bytes of each pair's index file.
inline constexpr int Run_Index_Bytes = 305;

inline QString runPath(const QString& folder, const QString& name) { return folder + QLatin1Char('\\') + name; }

// A pair for each movie file size, named A, B, C... in turn; a size of 0 leaves the movie file out.
inline void writeRunPairs(TempDrives& drives, const std::vector<qint64>& movieBytes) {
    drives.makeDir(QStringLiteral("c:") + Base_Movie_Dir);
    drives.makeDir(Run_Destination);
    drives.workIn(QStringLiteral("c:\\"));
    for (size_t i = 0; i < movieBytes.size(); ++i) {
        const QString base(QChar(u'A' + int(i)));
        drives.writeFile(runPath(Run_Source, base + QStringLiteral(".MAI")),
                         indexFile(0x120, 0x124, 0x11F, base.toLatin1()));
        if (movieBytes[i] > 0) drives.writeSized(runPath(Run_Source, base + QStringLiteral(".MQV")), movieBytes[i]);
    }
}

// The window started, c:\M as the source and e:\MOV the destination, every pair selected.
inline void selectRunPairs(Tool_Win& form) {
    form.Form_Load();
    form.Chk_ClieDir[1].setValue(0);
    form.Drive_Lb[1].setDrive(QStringLiteral("e:"));
    form.Dir_Lb[1].setPath(Run_Destination);
    form.Dir_Lb[0].setPath(Run_Source);
    for (int row = 0; row < form.List_Count; ++row) form.ListView1.setSelected(row, true);
    form.ListView1.click();
}

}  // namespace zelvorn::testing
