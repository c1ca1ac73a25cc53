#pragma once
// The progress of one file operation's data. The real one moves the data off the user-interface
// thread and shows a window with a Cancel button once the work takes more than about half a
// second; the caller sees one blocking call either way.

#include <QString>
#include <cstdint>
#include <functional>

namespace zelvorn {

struct ProgressTask {
    QString operation;  // what the window's title says is going on, such as "ファイルのコピー"
    QString fileName;   // the file being moved, as the user knows it
    int64_t totalBytes = 0;
    // From this many bytes done on, the file is being checked: read back and compared.
    int64_t checkedFrom = -1;
};

// Told the bytes done so far; answers false once the user has cancelled. Safe from any thread.
using ProgressReport = std::function<bool(int64_t doneBytes)>;

// The data phase: moves the bytes, reporting as it goes, and returns 0 or an errno (ECANCELED
// after the report said stop). It touches nothing but its own files, so it may run on any thread.
using DataWork = std::function<int(const ProgressReport& report)>;

class Progress {
public:
    virtual ~Progress() = default;
    // Runs work to its end and returns what it returned.
    virtual int run(const ProgressTask& task, const DataWork& work) = 0;
};

}  // namespace zelvorn
