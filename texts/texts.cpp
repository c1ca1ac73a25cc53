/*
 * Builds every user-facing text of the program's logic from fixed Japanese words, the file names
 * and the causes passed in, using '\r' as the line break inside a message. A private table,
 * causeWords, gives each Cause two texts: one that failureCause appends to every run's failure
 * message, and one that reportedText shows in place of its general message. wordsFor holds the
 * copy, move and delete titles, verbs and status words, and statusText and the failure texts build
 * on them. The window captions and the operation words are each built once, on first call, and
 * handed out by reference.
 */
#include "texts/texts.h"

#include "movies/sizes.h"
#include "platform/cause.h"
#include "texts/app_info.h"

#include <QDateTime>

namespace zelvorn {

namespace {

// What the user reads of a cause: in a run's message, and where the error reporter has fixed
// words for it (else it gives its general message).
struct CauseWords {
    // told is appended after the file in every failure message; an empty reported tells
    // reportedText to fall back to its general message.
    QString told;
    QString reported;
};

// IsAFolder shares AccessDenied's words, and any cause not listed gets the general "could not
// process" text with no reported words.
CauseWords causeWords(Cause cause) {
    switch (cause) {
    case Cause::NotFound:
        return {QStringLiteral("ファイルが見つかりません。"), QStringLiteral("MQVファイルが見つかりません")};
    case Cause::NoFolder:
        return {QStringLiteral("フォルダーが見つかりません。"),
                QStringLiteral("規定のﾃﾞｨﾚｸﾄﾘが見つからないため、ﾙｰﾄﾃﾞｨﾚｸﾄﾘを表示します")};
    case Cause::IsAFolder:
    case Cause::AccessDenied:
        return {QStringLiteral("アクセスが許可されていません。"), {}};
    case Cause::ReadOnly:
        return {QStringLiteral("書き込み禁止か読み取り専用のため、書き込めません。"), {}};
    case Cause::NotReady:
        return {QStringLiteral("ドライブの準備が出来ていないか、取り外されました。"),
                QStringLiteral("ドライブの準備が出来ていません")};
    case Cause::Exists:
        return {QStringLiteral("同じ名前のファイルがあります。"), {}};
    case Cause::NoRoom:
        return {QStringLiteral("空き容量が足りません。"), {}};
    case Cause::SameFile:
        return {QStringLiteral("元のファイルと先のファイルが同じです。"), {}};
    case Cause::BadName:
        return {QStringLiteral("このドライブでは使えない名前です。"), {}};
    case Cause::TooLarge:
        return {QStringLiteral("カードのファイルシステム (FAT) は 4 GB 以上のファイルを保存できません。"), {}};
    case Cause::ReadBackMismatch:
        return {QStringLiteral("転送先から読み戻した内容が、書き込んだ内容と一致しません。"), {}};
    case Cause::SourceChanged:
        return {QStringLiteral("コピーしている間に転送元のファイルが変わりました。"), {}};
    case Cause::StillThere:
        return {QStringLiteral("ごみ箱に移したはずのファイルが、元の場所に残っています。"), {}};
    case Cause::DeviceError:
        return {QStringLiteral("読み書きできません。ドライブが取り外されたか、傷んでいる可能性があります。"), {}};
    default:
        return {QStringLiteral("ファイルを処理できませんでした。"), {}};
    }
}

// One line of the replace question: the label, the size in kilobytes with the suffix, two spaces,
// then the modification time to the second; the sub-second part of modified is dropped.
QString fileLine(const QString& what, const FileInfo& info) {
    const QString when =
        QDateTime::fromSecsSinceEpoch(info.modified.tv_sec).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    return what + kilobyteText(info.size) + KByte_Suffix + QStringLiteral("  ") + when;
}

}  // namespace

const WindowTexts& windowTexts() {
    // A function-local static, so it is built on the first call and the returned reference stays
    // valid for the rest of the program; newFolder holds "\r\n" so its caption spans two lines.
    static const WindowTexts texts{
        .source = QStringLiteral("転送元"),
        .destination = QStringLiteral("転送先"),
        .copy = QStringLiteral("コピー"),
        .move = QStringLiteral("移動"),
        .remove = QStringLiteral("削除"),
        .refresh = QStringLiteral("更新"),
        .close = QStringLiteral("閉じる"),
        .newFolder = QStringLiteral("新規\r\n作成"),
        .copyTip = QStringLiteral("選択されたファイルを転送先へコピーします"),
        .moveTip = QStringLiteral("選択されたファイルを転送先へ移動します"),
        .removeTip = QStringLiteral("選択したファイルを削除します"),
        .refreshTip = QStringLiteral("ドライブの情報を更新します"),
        .newFolderTip = QStringLiteral("転送先ドライブにディレクトリを作成します"),
        .cardFoldersTip = QStringLiteral("CLIEの基本ディレクトリを指定します"),
        .selectedTotal = QStringLiteral("選択したファイルの合計"),
        .freeSpace = QStringLiteral("転送先の空容量"),
        .movieGuard = QStringLiteral("MQV無しガード"),
        .selectionGuard = QStringLiteral("初期選択誤操作防止用"),
        .status = QStringLiteral("コピー中の状態表示"),
        .fileMenu = QStringLiteral("ファイル"),
        .endProgram = App::Title + QStringLiteral("の終了"),
        .settingsMenu = QStringLiteral("設定"),
        .helpMenu = QStringLiteral("ヘルプ"),
        .version = QStringLiteral("バージョン情報"),
    };
    return texts;
}

QString statusText(uint8_t kind, int16_t count, int32_t total) {
    // Checked first, because 255 lies outside the operations' range tested next.
    if (kind == Status_Ended) return QStringLiteral("終了しました。");
    // Any kind outside the codes from Move to Delete gets the empty text; for a copy at 3 of 10
    // files the result is the copy status followed by "( 3 / 10 )".
    if (kind < operationCode(Operation::Move) || kind > operationCode(Operation::Delete)) return {};
    return wordsFor(static_cast<Operation>(kind)).status + QStringLiteral("( ") + QString::number(count) +
           QStringLiteral(" / ") + QString::number(total) + QStringLiteral(" )");
}

// Only numbers 2, 3 and 4 have text; the nullopt for any other lets the caller tell an unknown
// number from an empty message.
std::optional<QString> messageText(int16_t number, const QString& name) {
    switch (number) {
    case MessageNumber::NotEnoughSpace:
        return QStringLiteral("空容量が足りません");
    case MessageNumber::SameLocation:
        return QStringLiteral("転送先のドライブまたはディレクトリを変更してください");
    case MessageNumber::FileMissing:
        // The file name sits between the two fixed phrases with no space around it.
        return QStringLiteral("MAIに対応したファイル") + name + QStringLiteral("ファイルが見つかりません");
    default:
        return std::nullopt;
    }
}

QString errorTitle() { return QStringLiteral("ｴﾗｰ"); }

QString reportedText(Cause cause, int32_t code, const QString& name, const QString& description) {
    // Fixed words win outright: code, name and description are then ignored.
    if (QString fixed = causeWords(cause).reported; !fixed.isEmpty()) return fixed;
    // The general form: error number, code, routine name, the fixed tail, then a carriage return
    // and the description.
    return QStringLiteral("ｴﾗｰ番号 ") + QString::number(code) + QLatin1Char(' ') + name +
           QStringLiteral(" でｴﾗｰが発生しました。") + QChar(13) + description;
}

// Each of the three is a static built once.
const OperationWords& wordsFor(Operation operation) {
    static const OperationWords move{QStringLiteral("ファイルの移動"), QStringLiteral("移動"),
                                     QStringLiteral("ファイルの移動中です。")};
    static const OperationWords copy{QStringLiteral("ファイルのコピー"), QStringLiteral("コピー"),
                                     QStringLiteral("ファイルのコピー中です。")};
    static const OperationWords erase{QStringLiteral("ファイルの削除"), QStringLiteral("削除"),
                                      QStringLiteral("ファイルの削除中です。")};
    switch (operation) {
    case Operation::Move:
        return move;
    case Operation::Copy:
        return copy;
    case Operation::Delete:
        // Delete breaks out to the final return, so any value outside the switch's cases also gets
        // the delete words.
        break;
    }
    return erase;
}

QString failureText(Operation operation, const QString& file, Cause cause, int err) {
    // The verb comes first, e.g. "コピー" gives "コピーできませんでした: " followed by the file and the cause
    // lines.
    return wordsFor(operation).verb + QStringLiteral("できませんでした: ") + file + failureCause(cause, err);
}

QString failureCause(Cause cause, int err) {
    // The leading '\r' puts the cause on its own line under the file name.
    QString text = QLatin1Char('\r') + causeWords(cause).told;
    // err 0 means there is no system error, so no parenthesised reason line is added.
    if (err != 0) text += QStringLiteral("\r(") + systemReason(err) + QLatin1Char(')');
    return text;
}

QString cancelledText() { return QStringLiteral("ユーザーによるキャンセルのため処理を中断します。"); }

QString goOnQuestion() { return QStringLiteral("引き続き処理を行いますか"); }

QString deleteQuestion(const QString& indexName) {
    return indexName + QStringLiteral(" & .MQV ファイルを削除しますか？");
}

QString createFolderQuestion(const QString& folder) {
    return QStringLiteral("フォルダー ") + folder + QStringLiteral(" がありません。作成しますか？");
}

QString replaceQuestion(const QString& file, const FileInfo& existing, const FileInfo& incoming) {
    return QStringLiteral("ファイル ") + file + QStringLiteral(" は既にあります。置き換えますか？\r") +
           fileLine(QStringLiteral("既存のファイル: "), existing) + QLatin1Char('\r') +
           fileLine(QStringLiteral("新しいファイル: "), incoming);
}

// drive 'E' becomes "E:"; trashElsewhere picks the "trash frees no space there" reason over the
// "trash cannot be used" one, and both end with the same permanent-delete question on a new line.
QString deleteForGoodQuestion(QChar drive, bool trashElsewhere) {
    const QString name = QString(drive) + QLatin1Char(':');
    const QString why =
        trashElsewhere
            ? name + QStringLiteral(" のファイルはごみ箱に移しても、そのドライブの空き容量は増えません。")
            : QStringLiteral("ごみ箱を使えないため、") + name + QStringLiteral(" のファイルをごみ箱に移せません。");
    return why + QStringLiteral("\r完全に削除しますか？（削除したファイルは元に戻せません）");
}

// Shares failureText's shape, verb, file and cause lines, but tells the user the work itself was
// done.
QString doneUnflushedText(Operation operation, const QString& file, Cause cause, int err) {
    return wordsFor(operation).verb + QStringLiteral("しましたが、ドライブに書き込めたか確かめられませんでした: ") +
           file + failureCause(cause, err);
}

// Used when the destination is complete and the source file is still there; the cause lines say
// why removal failed.
QString leftAtSourceText(const QString& file, Cause cause, int err) {
    return QStringLiteral("転送先には移動しましたが、転送元のファイルを削除できませんでした: ") + file +
           failureCause(cause, err);
}

// The in-doubt case: whether the source was removed cannot be told.
QString sourceRemovalInDoubtText(const QString& file, Cause cause, int err) {
    return QStringLiteral("転送先には移動しましたが、転送元から削除できたか確かめられませんでした: ") + file +
           failureCause(cause, err);
}

// These lines go under a failure message to say where each file was left.
QString sourceKeptLine(const QString& file) { return QStringLiteral("転送元に残しました: ") + file; }

QString notPutBackLine(const QString& file) {
    return QStringLiteral("ファイルを元に戻せなかったため、転送先に残しました: ") + file;
}

QString takeBackInDoubtLine(const QString& index) {
    return QStringLiteral("MAI ファイルを元に戻せたか確かめられませんでした: ") + index;
}

// The movie file stays at the destination because whether its index file came back cannot be told.
QString keptForIndexLine(const QString& movie) {
    return QStringLiteral("MAI ファイルを元に戻せたか確かめられないため、MQV ファイルを転送先に残しました: ") + movie;
}

QString replacedMovieLine(const QString& movie) {
    return QStringLiteral("転送先の MQV ファイルは新しいものに置き換わりました: ") + movie;
}

QString replacedInDoubtLine(const QString& movie) {
    return QStringLiteral("転送先の MQV ファイルが新しいものに置き換わったか確かめられませんでした: ") + movie;
}

QString olderIndexRemovedLine(const QString& index) {
    return QStringLiteral("転送先の古い MAI ファイルは取り除きました: ") + index;
}

QString sourceIndexKeptLine(const QString& index) {
    return QStringLiteral("転送元の MAI ファイルは残しました: ") + index;
}

// movieKeptLine is for a movie file known to be kept; movieNotDeletedLine for one whose presence
// could not be told.
QString movieKeptLine(const QString& movie) { return QStringLiteral("MQV ファイルは削除せずに残しました: ") + movie; }

QString movieNotDeletedLine(const QString& movie) { return QStringLiteral("MQV ファイルは削除していません: ") + movie; }

}  // namespace zelvorn
