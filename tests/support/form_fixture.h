#pragma once
// A main window's logic over temporary drives, with a scripted message box.

#include "app/tool_win.h"
#include "platform/failure.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/recording_program_end.h"
#include "tests/support/recording_run_progress.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/scripted_progress.h"
#include "tests/support/scripted_questions.h"
#include "tests/support/temp_drives.h"
#include "tests/support/test_host.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace zelvorn::testing {

class CountingVersionWindow final : public VersionWindow {
public:
    void show() override { ++shown; }
    int shown = 0;
};

class FormFixture {
public:
    explicit FormFixture(const std::string& letters = "ce") : drives(letters) {}

    // The window's logic is made on first use, so a test can lay out its drives first.
    Tool_Win& form() {
        if (!form_) {
            runProgress.carrier = runs;
            form_ =
                std::make_unique<Tool_Win>(Services{drives.table(), messages, programEnd, fileSystem, *windowDialogs,
                                                    versionWindow, runProgress, ReadBack::OntoCards, *clock});
        }
        return *form_;
    }

    static inline const QString Error = QStringLiteral("ｴﾗｰ");
    static inline const QString MissingFolder =
        QStringLiteral("規定のﾃﾞｨﾚｸﾄﾘが見つからないため、ﾙｰﾄﾃﾞｨﾚｸﾄﾘを表示します");
    static inline const QString NotReady = QStringLiteral("ドライブの準備が出来ていません");
    static inline const QString Title = QStringLiteral("Zelvorn");
    // What a worn card's read error at a drive path is, as the host's failures name it.
    static Failure readError(const QString& drivePath) {
        return Failure(Cause::DeviceError, QString::fromLocal8Bit(std::strerror(EIO)) + QStringLiteral(" (") +
                                               drivePath + QLatin1Char(')'));
    }
    // Message 4, for a file whose size cannot be had while the guard box is on.
    static QString missingFile(const QString& path) {
        return QStringLiteral("MAIに対応したファイル") + path + QStringLiteral("ファイルが見つかりません");
    }

    TempDrives drives;
    ScriptedMessageBox messages;
    RecordingProgramEnd programEnd;
    FaultyFileSystem fileSystem;
    ScriptedQuestions questions;
    ScriptedDialogs dialogs;
    ScriptedProgress progress;
    CountingVersionWindow versionWindow;
    InPlaceRuns inPlace{messages, questions, progress, dialogs};
    // Where the runs go, written down on the way; a test of the real window's waits sets its own
    // carrier before form().
    RunCarrier* runs = &inPlace;
    RecordingRunProgress runProgress;
    // Where the window's own dialogs go; a test of the real dialogs sets its own before form().
    WindowDialogs* windowDialogs = &dialogs;
    // What the window measures a run's time by; a test that holds the time sets its own.
    const Clock* clock = &steadyClock();

private:
    std::unique_ptr<Tool_Win> form_;
};

}  // namespace zelvorn::testing
