// Every cause, told in every place a failure is told: a run's message (a copy's, a move's, a
// delete's) and the error reporter's (the list's and every routine's). A cause added without words
// of its own shows up here, as the row it lacks.

#include "texts/texts.h"
#include "transfer/error_reporter.h"

#include <gtest/gtest.h>

namespace zelvorn {
namespace {

// Words shared by several causes; General is a run's line for each cause without words of its own.
const char* const General = "ファイルを処理できませんでした。";
const char* const Denied = "アクセスが許可されていません。";
const char* const NotReady = "ドライブの準備が出来ていないか、取り外されました。";

// One row per cause: the line a run's failure message ends with, and what the error reporter gives
// for the same cause.
struct Told {
    Cause cause;
    const char* run;                 // the cause's line in a run's message
    int32_t code;                    // the error reporter's code
    // Null: the reporter gives its general message, built from the code, the routine's name and
    // the failure's detail.
    const char* reported = nullptr;  // the reporter's fixed words; none: its general message
};

// In the enum's order, BadRecord last.
const Told Every_Cause[] = {
    {Cause::NotFound, "ファイルが見つかりません。", ErrorCode::FileNotFound, "MQVファイルが見つかりません"},
    {Cause::NoFolder, "フォルダーが見つかりません。", ErrorCode::PathNotFound,
     "規定のﾃﾞｨﾚｸﾄﾘが見つからないため、ﾙｰﾄﾃﾞｨﾚｸﾄﾘを表示します"},
    {Cause::IsAFolder, Denied, ErrorCode::PathFileAccessError},
    {Cause::AccessDenied, Denied, ErrorCode::PermissionDenied},
    {Cause::ReadOnly, "書き込み禁止か読み取り専用のため、書き込めません。", ErrorCode::PermissionDenied},
    {Cause::NotReady, NotReady, ErrorCode::DeviceUnavailable, "ドライブの準備が出来ていません"},
    {Cause::Exists, "同じ名前のファイルがあります。", ErrorCode::PathFileAccessError},
    {Cause::NotEmpty, General, ErrorCode::FileAlreadyExists},
    {Cause::NoRoom, "空き容量が足りません。", ErrorCode::DiskFull},
    {Cause::BadName, "このドライブでは使えない名前です。", ErrorCode::BadFileName},
    {Cause::Cancelled, General, ErrorCode::PathFileAccessError},
    {Cause::DeviceError, "読み書きできません。ドライブが取り外されたか、傷んでいる可能性があります。",
     ErrorCode::DeviceIoError},
    {Cause::OtherVolume, General, ErrorCode::PathFileAccessError},
    {Cause::Unsupported, General, ErrorCode::PathFileAccessError},
    {Cause::Other, General, ErrorCode::PathFileAccessError},
    {Cause::TooLarge, "カードのファイルシステム (FAT) は 4 GB 以上のファイルを保存できません。",
     ErrorCode::PathFileAccessError},
    {Cause::SameFile, "元のファイルと先のファイルが同じです。", ErrorCode::PathFileAccessError},
    {Cause::ReadBackMismatch, "転送先から読み戻した内容が、書き込んだ内容と一致しません。",
     ErrorCode::PathFileAccessError},
    {Cause::SourceChanged, "コピーしている間に転送元のファイルが変わりました。", ErrorCode::PathFileAccessError},
    {Cause::StillThere, "ごみ箱に移したはずのファイルが、元の場所に残っています。", ErrorCode::PathFileAccessError},
    {Cause::NotAFile, General, ErrorCode::PathFileAccessError},
    {Cause::InvalidCall, General, ErrorCode::InvalidCall},
    {Cause::Overflow, General, ErrorCode::Overflow},
    {Cause::OutOfMemory, General, ErrorCode::OutOfMemory},
    {Cause::Internal, General, ErrorCode::InternalError},
    {Cause::PastEnd, General, ErrorCode::InputPastEnd},
    {Cause::BadRecord, General, ErrorCode::BadRecordNumber},
};

// With BadRecord the enum's last value, the count check catches a missing row and the index check
// a row out of place: row i must hold cause i.
TEST(CauseWords, EveryCauseHasItsRow) {
    ASSERT_EQ(std::size(Every_Cause), static_cast<size_t>(Cause::BadRecord) + 1);
    for (size_t i = 0; i < std::size(Every_Cause); ++i) EXPECT_EQ(static_cast<size_t>(Every_Cause[i].cause), i);
}

TEST(CauseWords, EachPlaceTellsACauseInItsOwnWords) {
    const QString file = QStringLiteral("e:\\MQ_ROOT\\100MQV01\\A.MQV");
    for (const Told& t : Every_Cause) {
        // Tags every expectation in the loop with the cause's number, since many rows give the
        // same words.
        SCOPED_TRACE(static_cast<int>(t.cause));
        // A run's message is the operation's heading, the file, then a carriage return before the
        // cause's line; between copy, move and delete only the heading differs.
        const QString line = QLatin1Char('\r') + QString::fromUtf8(t.run);
        EXPECT_EQ(failureText(Operation::Copy, file, t.cause, 0),
                  QStringLiteral("コピーできませんでした: ") + file + line);
        EXPECT_EQ(failureText(Operation::Move, file, t.cause, 0),
                  QStringLiteral("移動できませんでした: ") + file + line);
        EXPECT_EQ(failureText(Operation::Delete, file, t.cause, 0),
                  QStringLiteral("削除できませんでした: ") + file + line);

        // The failure's detail D is what the general message shows after its carriage return.
        const Failure failure(t.cause, QStringLiteral("D"));
        EXPECT_EQ(reporterCode(failure), t.code);
        // For a row without reported words, the code from the table and the routine
        // ListView_list(0) give this message; a row with reported words expects those words alone,
        // with no code and no detail.
        const QString general = QStringLiteral("ｴﾗｰ番号 %1 ListView_list(0) でｴﾗｰが発生しました。\rD").arg(t.code);
        EXPECT_EQ(File_Module::errorText(QStringLiteral("ListView_list(0)"), failure),
                  t.reported ? QString::fromUtf8(t.reported) : general);
    }
}

}  // namespace
}  // namespace zelvorn
