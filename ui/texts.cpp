/*
 * Gives the texts the windows show as Japanese literals, each function making a fresh QString;
 * those taking arguments join them to a fixed word or fill them into a fixed pattern.
 */
#include "ui/texts.h"

namespace zelvorn::view_texts {

QString cancelButton() { return QStringLiteral("キャンセル"); }

// The ampersand before Y and N makes those letters the buttons' keyboard mnemonics.
QString yesButton() { return QStringLiteral("はい(&Y)"); }
QString noButton() { return QStringLiteral("いいえ(&N)"); }

QString questionTitle() { return QStringLiteral("確認"); }
QString questionYes() { return QStringLiteral("はい"); }
QString questionNo() { return QStringLiteral("いいえ"); }
QString questionYesToAll() { return QStringLiteral("全てはい"); }

QString newFolderTitle() { return QStringLiteral("ディレクトリの作成"); }
QString newFolderPrompt() { return QStringLiteral("ディレクトリ名を入力して下さい。"); }
QString newFolderSet() { return QStringLiteral("設定"); }

// Half-width katakana and the ideographic space are as the window has always shown them.
QString versionTitle(const QString& program) { return program + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"); }
QString versionLine(const QString& version) { return QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + version; }
QString latestInfoFrom() { return QStringLiteral("最新の情報は　ハルタ工房"); }
QString obtainIt() { return QStringLiteral("から入手してください。"); }

QString pairHeading() { return QStringLiteral("ムービー"); }
QString fileNameHeading() { return QStringLiteral("ファイル名"); }
QString doneBytesHeading() { return QStringLiteral("転送済み"); }
QString rateHeading() { return QStringLiteral("転送速度"); }
QString timeLeftHeading() { return QStringLiteral("残り時間"); }
QString progressBarName() { return QStringLiteral("進行状況"); }
// The unit follows the size exactly as given: "2 MB" becomes "2 MB/秒".
QString perSecond(const QString& size) { return size + QStringLiteral("/秒"); }
QString calculating() { return QStringLiteral("計算中"); }
// Used while a file is read back to be checked: the file name comes first, then the fixed phrase.
QString readingBack(const QString& fileName) { return fileName + QStringLiteral(" を読み戻して確かめています"); }
// %1 takes the number as given, with no rounding or range applied here: aboutSeconds(42) gives 約
// 42 秒.
QString aboutSeconds(int64_t seconds) { return QStringLiteral("約 %1 秒").arg(seconds); }
QString aboutMinutes(int64_t minutes) { return QStringLiteral("約 %1 分").arg(minutes); }
// The chained arg() calls fill %1 and then %2: minutes 3 and seconds 5 give 約 3 分 5 秒.
QString aboutMinutesSeconds(int64_t minutes, int64_t seconds) {
    return QStringLiteral("約 %1 分 %2 秒").arg(minutes).arg(seconds);
}
QString aboutHours(int64_t hours) { return QStringLiteral("約 %1 時間").arg(hours); }
QString aboutHoursMinutes(int64_t hours, int64_t minutes) {
    return QStringLiteral("約 %1 時間 %2 分").arg(hours).arg(minutes);
}

QString sourceSide() { return QStringLiteral("転送元"); }
QString destinationSide() { return QStringLiteral("転送先"); }
// The side's word comes first, then a space, then the list's word, so each list name pairs a side
// with its kind of list.
QString driveListName(const QString& side) { return side + QStringLiteral(" ドライブ"); }
QString folderListName(const QString& side) { return side + QStringLiteral(" フォルダー"); }
QString fileListName(const QString& side) { return side + QStringLiteral(" ファイル"); }
QString movieListName() { return QStringLiteral("ムービー一覧"); }
QString statusName() { return QStringLiteral("状態表示"); }

}  // namespace zelvorn::view_texts
