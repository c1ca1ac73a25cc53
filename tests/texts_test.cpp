// Every text of the logic, held against the words as the user must read them, written out here:
// a wrong verb, cause or question fails by its row's name.

#include "texts/texts.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <ctime>

namespace zelvorn {
namespace {

// Sample paths for the texts; each expected string repeats them verbatim, with one backslash per
// separator once the C++ escapes are read.
const QString Index = QStringLiteral("e:\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01\\A.MAI");
const QString Movie = QStringLiteral("e:\\MQ_ROOT\\100MQV01\\A.MQV");

// One row of the parameterised suite: name names the test and its printout, shown is the text as
// the code builds it, and expected is its UTF-8 literal.
struct Text {
    const char* name;
    QString shown;
    const char* expected;
};

// Prints only the row's name, so a failing row is reported by its name rather than by its QString
// contents.
void PrintTo(const Text& t, std::ostream* out) { *out << t.name; }

class Texts : public ::testing::TestWithParam<Text> {};

// The window's fixed texts, each paired with its literal and compared one by one.
TEST(WindowTexts, ReadAsWritten) {
    const WindowTexts& t = windowTexts();
    const std::pair<QString, const char*> texts[] = {
        {t.source, "転送元"},
        {t.destination, "転送先"},
        {t.copy, "コピー"},
        {t.move, "移動"},
        {t.remove, "削除"},
        {t.refresh, "更新"},
        {t.close, "閉じる"},
        {t.newFolder, "新規\r\n作成"},
        {t.copyTip, "選択されたファイルを転送先へコピーします"},
        {t.moveTip, "選択されたファイルを転送先へ移動します"},
        {t.removeTip, "選択したファイルを削除します"},
        {t.refreshTip, "ドライブの情報を更新します"},
        {t.newFolderTip, "転送先ドライブにディレクトリを作成します"},
        {t.cardFoldersTip, "CLIEの基本ディレクトリを指定します"},
        {t.selectedTotal, "選択したファイルの合計"},
        {t.freeSpace, "転送先の空容量"},
        {t.movieGuard, "MQV無しガード"},
        {t.selectionGuard, "初期選択誤操作防止用"},
        {t.status, "コピー中の状態表示"},
        {t.fileMenu, "ファイル"},
        {t.endProgram, "Zelvornの終了"},
        {t.settingsMenu, "設定"},
        {t.helpMenu, "ヘルプ"},
        {t.version, "バージョン情報"},
    };
    // The literals are UTF-8 byte strings, so each is decoded before it is compared.
    for (const auto& [shown, expected] : texts) EXPECT_EQ(shown, QString::fromUtf8(expected));
}

// Each instantiated row compares the built text with its literal, decoded from UTF-8.
TEST_P(Texts, ReadAsWritten) { EXPECT_EQ(GetParam().shown, QString::fromUtf8(GetParam().expected)); }

// Only the size and the whole seconds of the modification time are set; every other field keeps
// its default.
FileInfo fileOf(int64_t size, time_t modified) {
    FileInfo info;
    info.size = size;
    info.modified.tv_sec = modified;
    return info;
}

// The file dates of the replace question are local times: the test's zone is fixed.
QString replaceQuestionInUtc() {
    // TZ is set and tzset applied before replaceQuestion formats its local times, so the expected
    // dates hold on any machine. The setting stays in place for the rest of the process.
    qputenv("TZ", "UTC");
    tzset();
    // Worked: 946684800 seconds shows as 2000/01/01 00:00:00 and 2048 bytes as 02 KByte. 3 << 20
    // is 3,145,728 bytes, which is 3,072 KiB and shows as 3,072 KByte. 1000000000 seconds shows as
    // 2001/09/09 01:46:40.
    return replaceQuestion(Movie, fileOf(2048, 946684800), fileOf(3 << 20, 1000000000));
}

// The Values are built when the suite is instantiated, before any test runs, so each text, the UTC
// replace question included, is made once at that point. The last lambda names each test after its
// row.
INSTANTIATE_TEST_SUITE_P(
    Runs, Texts,
    ::testing::Values(
        Text{"CopyStatus", statusText(operationCode(Operation::Copy), 2, 5), "ファイルのコピー中です。( 2 / 5 )"},
        Text{"MoveStatus", statusText(operationCode(Operation::Move), 1, 1), "ファイルの移動中です。( 1 / 1 )"},
        Text{"DeleteStatus", statusText(operationCode(Operation::Delete), 3, 4), "ファイルの削除中です。( 3 / 4 )"},
        Text{"EndedStatus", statusText(Status_Ended, 3, 4), "終了しました。"}, Text{"ErrorTitle", errorTitle(), "ｴﾗｰ"},
        Text{"CancelledRun", cancelledText(), "ユーザーによるキャンセルのため処理を中断します。"},
        Text{"GoOnQuestion", goOnQuestion(), "引き続き処理を行いますか"},
        Text{"DeleteQuestion", deleteQuestion(QStringLiteral("A.MAI")), "A.MAI & .MQV ファイルを削除しますか？"},
        Text{"CopyTitle", wordsFor(Operation::Copy).title, "ファイルのコピー"},
        Text{"MoveTitle", wordsFor(Operation::Move).title, "ファイルの移動"},
        Text{"DeleteTitle", wordsFor(Operation::Delete).title, "ファイルの削除"},
        Text{"CreateFolderQuestion", createFolderQuestion(QStringLiteral("e:\\MQ_ROOT\\100MQV01")),
             "フォルダー e:\\MQ_ROOT\\100MQV01 がありません。作成しますか？"},
        Text{"ReplaceQuestion", replaceQuestionInUtc(),
             "ファイル e:\\MQ_ROOT\\100MQV01\\A.MQV は既にあります。置き換えますか？\r"
             "既存のファイル: 02 KByte  2000/01/01 00:00:00\r"
             "新しいファイル: 3,072 KByte  2001/09/09 01:46:40"},
        Text{"DeleteForGoodWhereTheTrashFreesNothing", deleteForGoodQuestion(QLatin1Char('e'), true),
             "e: のファイルはごみ箱に移しても、そのドライブの空き容量は増えません。\r"
             "完全に削除しますか？（削除したファイルは元に戻せません）"},
        Text{"DeleteForGoodWithoutATrash", deleteForGoodQuestion(QLatin1Char('e'), false),
             "ごみ箱を使えないため、e: のファイルをごみ箱に移せません。\r"
             "完全に削除しますか？（削除したファイルは元に戻せません）"},
        Text{"CopyFailedWithTheSystemsReason", failureText(Operation::Copy, Movie, Cause::DeviceError, EIO),
             "コピーできませんでした: e:\\MQ_ROOT\\100MQV01\\A.MQV\r"
             "読み書きできません。ドライブが取り外されたか、傷んでいる可能性があります。\r(Input/output error)"},
        Text{"MoveFailed", failureText(Operation::Move, Movie, Cause::AccessDenied, 0),
             "移動できませんでした: e:\\MQ_ROOT\\100MQV01\\A.MQV\rアクセスが許可されていません。"},
        Text{"DeleteFailed", failureText(Operation::Delete, Index, Cause::NotFound, 0),
             "削除できませんでした: e:\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01\\A.MAI\rファイルが見つかりません。"},
        Text{"FolderMissing", failureCause(Cause::NoFolder, 0), "\rフォルダーが見つかりません。"},
        Text{"WriteProtected", failureCause(Cause::ReadOnly, 0),
             "\r書き込み禁止か読み取り専用のため、書き込めません。"},
        Text{"ACardThatWent", failureCause(Cause::NotReady, 0), "\rドライブの準備が出来ていないか、取り外されました。"},
        Text{"KeptTheFileThere", failureCause(Cause::Exists, 0), "\r同じ名前のファイルがあります。"},
        Text{"DiskFull", failureCause(Cause::NoRoom, 0), "\r空き容量が足りません。"},
        Text{"SameFile", failureCause(Cause::SameFile, 0), "\r元のファイルと先のファイルが同じです。"},
        Text{"NameRefused", failureCause(Cause::BadName, 0), "\rこのドライブでは使えない名前です。"},
        Text{"TooLargeForFat", failureCause(Cause::TooLarge, 0),
             "\rカードのファイルシステム (FAT) は 4 GB 以上のファイルを保存できません。"},
        Text{"ReadBackDiffers", failureCause(Cause::ReadBackMismatch, 0),
             "\r転送先から読み戻した内容が、書き込んだ内容と一致しません。"},
        Text{"SourceChangedDuringTheCopy", failureCause(Cause::SourceChanged, 0),
             "\rコピーしている間に転送元のファイルが変わりました。"},
        Text{"AnyOtherFailure", failureCause(Cause::Other, 0), "\rファイルを処理できませんでした。"},
        Text{"DoneUnflushed", doneUnflushedText(Operation::Copy, Index, Cause::DeviceError, 0),
             "コピーしましたが、ドライブに書き込めたか確かめられませんでした: "
             "e:\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01\\A.MAI\r"
             "読み書きできません。ドライブが取り外されたか、傷んでいる可能性があります。"},
        Text{"DeletedUnflushed", doneUnflushedText(Operation::Delete, Index, Cause::DeviceError, 0),
             "削除しましたが、ドライブに書き込めたか確かめられませんでした: "
             "e:\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01\\A.MAI\r"
             "読み書きできません。ドライブが取り外されたか、傷んでいる可能性があります。"},
        Text{"LeftAtSource", leftAtSourceText(QStringLiteral("c:\\M\\A.MQV"), Cause::NotReady, 0),
             "転送先には移動しましたが、転送元のファイルを削除できませんでした: c:\\M\\A.MQV\r"
             "ドライブの準備が出来ていないか、取り外されました。"},
        Text{"SourceRemovalInDoubt", sourceRemovalInDoubtText(QStringLiteral("c:\\M\\A.MAI"), Cause::DeviceError, 0),
             "転送先には移動しましたが、転送元から削除できたか確かめられませんでした: c:\\M\\A.MAI\r"
             "読み書きできません。ドライブが取り外されたか、傷んでいる可能性があります。"},
        Text{"SourceKept", sourceKeptLine(QStringLiteral("c:\\M\\A.MQV")), "転送元に残しました: c:\\M\\A.MQV"},
        Text{"NotPutBack", notPutBackLine(Movie),
             "ファイルを元に戻せなかったため、転送先に残しました: e:\\MQ_ROOT\\100MQV01\\A.MQV"},
        Text{"TakeBackInDoubt", takeBackInDoubtLine(Index),
             "MAI ファイルを元に戻せたか確かめられませんでした: e:\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01\\A.MAI"},
        Text{"KeptForIndex", keptForIndexLine(Movie),
             "MAI ファイルを元に戻せたか確かめられないため、MQV ファイルを転送先に残しました: "
             "e:\\MQ_ROOT\\100MQV01\\A.MQV"},
        Text{"OlderIndexRemoved", olderIndexRemovedLine(Index),
             "転送先の古い MAI ファイルは取り除きました: e:\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01\\A.MAI"},
        Text{"SourceIndexKept", sourceIndexKeptLine(QStringLiteral("e:\\X\\A.MAI")),
             "転送元の MAI ファイルは残しました: e:\\X\\A.MAI"},
        Text{"MovieKept", movieKeptLine(Movie), "MQV ファイルは削除せずに残しました: e:\\MQ_ROOT\\100MQV01\\A.MQV"},
        Text{"MovieNotDeleted", movieNotDeletedLine(Movie),
             "MQV ファイルは削除していません: e:\\MQ_ROOT\\100MQV01\\A.MQV"},
        Text{"ReplacedMovieFile", replacedMovieLine(Movie),
             "転送先の MQV ファイルは新しいものに置き換わりました: e:\\MQ_ROOT\\100MQV01\\A.MQV"},
        Text{"ReplacedInDoubt", replacedInDoubtLine(Movie),
             "転送先の MQV ファイルが新しいものに置き換わったか確かめられませんでした: e:\\MQ_ROOT\\100MQV01\\A.MQV"},
        Text{"TrashKeptTheFile", failureCause(Cause::StillThere, 0),
             "\rごみ箱に移したはずのファイルが、元の場所に残っています。"}),
    [](const ::testing::TestParamInfo<Text>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zelvorn
