/*
 * Builds every user-facing text of the copy, move and delete runs from fixed Japanese phrases.
 * cause turns an operation result into a sentence, and failureCause appends it, with the system's
 * reason, as '\r'-separated lines. The failure, done-but-unflushed and left-at-source messages all
 * end with those lines after the file's name. fileLine lays out a file's size and time for the
 * replace question.
 */
#include "transfer/texts.h"

#include "movies/sizes.h"
#include "platform/cause.h"

#include <QDateTime>
#include <cerrno>

namespace zelvorn {

namespace {

QString cause(OperationResult result) {
    // Any result not listed here, including a value outside the enum, gets the general sentence
    // that the file could not be handled.
    switch (result) {
    case OperationResult::FileNotFound:
        return QStringLiteral("ファイルが見つかりません。");
    case OperationResult::PathNotFound:
        return QStringLiteral("フォルダーが見つかりません。");
    case OperationResult::AccessDenied:
        return QStringLiteral("アクセスが許可されていません。");
    case OperationResult::WriteProtected:
        return QStringLiteral("書き込み禁止か読み取り専用のため、書き込めません。");
    case OperationResult::NotReady:
        return QStringLiteral("ドライブの準備が出来ていないか、取り外されました。");
    case OperationResult::FileExists:
        return QStringLiteral("同じ名前のファイルがあります。");
    case OperationResult::DiskFull:
        return QStringLiteral("空き容量が足りません。");
    case OperationResult::SameFile:
        return QStringLiteral("元のファイルと先のファイルが同じです。");
    case OperationResult::InvalidName:
        return QStringLiteral("このドライブでは使えない名前です。");
    case OperationResult::FileTooLarge:
        return QStringLiteral("カードのファイルシステム (FAT) は 4 GB 以上のファイルを保存できません。");
    case OperationResult::ReadBackMismatch:
        return QStringLiteral("転送先から読み戻した内容が、書き込んだ内容と一致しません。");
    case OperationResult::SourceChanged:
        return QStringLiteral("コピーしている間に転送元のファイルが変わりました。");
    case OperationResult::StillThere:
        return QStringLiteral("ごみ箱に移したはずのファイルが、元の場所に残っています。");
    case OperationResult::DeviceError:
        return QStringLiteral("読み書きできません。ドライブが取り外されたか、傷んでいる可能性があります。");
    default:
        return QStringLiteral("ファイルを処理できませんでした。");
    }
}

QString fileLine(const QString& what, const FileInfo& info) {
    // The modification second is shown in local time, and fractions of a second are dropped.
    const QString when =
        QDateTime::fromSecsSinceEpoch(info.modified.tv_sec).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    // The size goes through kilobyteText and gets KByte_Suffix, then two spaces separate it from
    // the time.
    return what + kilobyteText(info.size) + KByte_Suffix + QStringLiteral("  ") + when;
}

}  // namespace

const OperationWords& wordsFor(Operation operation) {
    // These are static locals: each set is built once, and every call returns a reference to the
    // same object.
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
        break;
    }
    // Delete, and any Operation value the switch does not name, gets the delete words.
    return erase;
}

QString failureText(Operation operation, const QString& file, OperationResult result, int err) {
    // For Copy, DiskFull and a nonzero err, this gives the copy verb with "できませんでした: ", then the
    // file, then one line with the disk-full sentence and one with the system's reason in
    // parentheses.
    return wordsFor(operation).verb + QStringLiteral("できませんでした: ") + file + failureCause(result, err);
}

QString failureCause(OperationResult result, int err) {
    // The leading '\r' puts the cause on its own line, below whatever the caller wrote before it.
    QString text = QLatin1Char('\r') + cause(result);
    // An err of 0 means there is no system reason, so no parenthesised line is added.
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
    // The two file lines follow on their own '\r'-separated lines, the existing file's first.
    return QStringLiteral("ファイル ") + file + QStringLiteral(" は既にあります。置き換えますか？\r") +
           fileLine(QStringLiteral("既存のファイル: "), existing) + QLatin1Char('\r') +
           fileLine(QStringLiteral("新しいファイル: "), incoming);
}

QString deleteForGoodQuestion(QChar drive, bool trashElsewhere) {
    // A drive letter such as 'E' becomes "E:" in either sentence.
    const QString name = QString(drive) + QLatin1Char(':');
    // trashElsewhere picks the reason: trashing would free no space on that drive, or the trash
    // cannot be used at all. Both end with the same question about deleting for good.
    const QString why =
        trashElsewhere
            ? name + QStringLiteral(" のファイルはごみ箱に移しても、そのドライブの空き容量は増えません。")
            : QStringLiteral("ごみ箱を使えないため、") + name + QStringLiteral(" のファイルをごみ箱に移せません。");
    return why + QStringLiteral("\r完全に削除しますか？（削除したファイルは元に戻せません）");
}

QString doneUnflushedText(Operation operation, const QString& file, OperationResult result, int err) {
    // It shares failureText's tail, so the cause and the system's reason follow the file's name.
    return wordsFor(operation).verb + QStringLiteral("しましたが、ドライブに書き込めたか確かめられませんでした: ") +
           file + failureCause(result, err);
}

QString leftAtSourceText(const QString& file, OperationResult result, int err) {
    return QStringLiteral("転送先には移動しましたが、転送元のファイルを削除できませんでした: ") + file +
           failureCause(result, err);
}

QString sourceRemovalInDoubtText(const QString& file, OperationResult result, int err) {
    return QStringLiteral("転送先には移動しましたが、転送元から削除できたか確かめられませんでした: ") + file +
           failureCause(result, err);
}

QString sourceKeptLine(const QString& file) { return QStringLiteral("転送元に残しました: ") + file; }

QString notPutBackLine(const QString& file) {
    return QStringLiteral("ファイルを元に戻せなかったため、転送先に残しました: ") + file;
}

QString takeBackInDoubtLine(const QString& index) {
    return QStringLiteral("MAI ファイルを元に戻せたか確かめられませんでした: ") + index;
}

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

QString movieKeptLine(const QString& movie) { return QStringLiteral("MQV ファイルは削除せずに残しました: ") + movie; }

QString movieNotDeletedLine(const QString& movie) { return QStringLiteral("MQV ファイルは削除していません: ") + movie; }

}  // namespace zelvorn
