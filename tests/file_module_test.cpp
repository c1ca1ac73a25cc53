/*
 * Checks how File_Module::Err_Disp reports a Failure through a scripted message box, titled with
 * the error title. Some causes get a fixed text. The others get a general message built from an
 * error number and the routine's name, followed by a carriage return and the failure's detail ("D"
 * here). A default Failure shows no box. trapFailures stops its callable at the first escaping
 * exception, reports it under the routine name and returns false; a callable that throws nothing
 * makes it return true.
 */
#include "app/file_module.h"
#include "tests/support/scripted_message_box.h"

#include <gtest/gtest.h>

namespace zelvorn {
namespace {

TEST(Err_Disp, ShowsTheFixedTextOrTheGeneralMessageTitledError) {
    const QString cr(QChar(13));
    const struct {
        Cause cause;
        const char* name;
        const char* text;
    } cases[] = {
        {Cause::NotFound, "get_data2()", "MQVファイルが見つかりません"},
        {Cause::NotReady, "Drive_Lb_Change(1)", "ドライブの準備が出来ていません"},
        {Cause::NoFolder, "cmd_mai_click()", "規定のﾃﾞｨﾚｸﾄﾘが見つからないため、ﾙｰﾄﾃﾞｨﾚｸﾄﾘを表示します"},
        {Cause::InvalidCall, "mkdir_func()", "ｴﾗｰ番号 5 mkdir_func() でｴﾗｰが発生しました。\rD"},
        {Cause::AccessDenied, "DelFileFunc()", "ｴﾗｰ番号 70 DelFileFunc() でｴﾗｰが発生しました。\rD"},
        // A folder made where one is already: the access error, as for every cause without a code.
        {Cause::Exists, "mkdir_func()", "ｴﾗｰ番号 75 mkdir_func() でｴﾗｰが発生しました。\rD"},
    };
    for (const auto& c : cases) {
        // Each case gets its own box, so each one expects exactly one message.
        testing::ScriptedMessageBox box;
        box.expect(QString::fromUtf8(c.text), QStringLiteral("ｴﾗｰ"));
        File_Module::Err_Disp(box, QString::fromUtf8(c.name), Failure(c.cause, QStringLiteral("D")));
    }
}

TEST(Err_Disp, ShowsNothingWithoutAPendingFailure) {
    testing::ScriptedMessageBox box;
    // A default-constructed Failure carries no cause, so nothing is shown.
    File_Module::Err_Disp(box, QStringLiteral("mkdir_func()"), Failure());
    EXPECT_EQ(box.shownCount(), 0);
}

TEST(Err_Disp, TrapReportsAnyEscapingFailureUnderTheRoutineName) {
    testing::ScriptedMessageBox box;
    box.expect(QStringLiteral("ｴﾗｰ番号 7 x() でｴﾗｰが発生しました。\rOut of memory"), QStringLiteral("ｴﾗｰ"));
    bool after = false;
    EXPECT_FALSE(trapFailures(box, QStringLiteral("x()"), [&] {
        throw std::bad_alloc();
        after = true;
    }));
    // The throw ends the callable before the assignment, so after stays false.
    EXPECT_FALSE(after);
    // Nothing is thrown here, so no box is expected and the result is true.
    EXPECT_TRUE(trapFailures(box, QStringLiteral("x()"), [] {}));
}

}  // namespace
}  // namespace zelvorn
