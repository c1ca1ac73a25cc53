/*
 * Builds the message shown when a file operation fails. failureText joins the operation's verb,
 * the file as shown and failureCause. failureCause maps an OperationResult to a sentence in the
 * user's words and, when an errno is given, adds the system's own text for it.
 */
#include "transfer/failure_text.h"

#include <cerrno>
#include <cstring>

namespace zelvorn {

namespace {

// Only the eleven results listed here have a sentence of their own. Done, Cancelled,
// ReadBackMismatch, SourceChanged, StillThere, Failed and any other value fall to the general
// sentence at the end.
QString cause(OperationResult result) {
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
        return QStringLiteral("カードが取り外されたか、ドライブの準備ができていません。");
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
    case OperationResult::DeviceError:
        return QStringLiteral("読み書きできません。ドライブが取り外されたか、傷んでいる可能性があります。");
    default:
        return QStringLiteral("ファイルを処理できませんでした。");
    }
}

}  // namespace

QString failureText(Operation operation, const QString& file, OperationResult result, int err) {
    return wordsFor(operation).verb + QStringLiteral("できませんでした: ") + file + failureCause(result, err);
}

QString failureCause(OperationResult result, int err) {
    // Each part begins after a carriage return, so the cause and the reason follow the file on
    // lines of their own. An err of 0 adds no reason, so a failure the engine found by itself
    // shows only its cause.
    QString text = QLatin1Char('\r') + cause(result);
    if (err != 0) text += QStringLiteral("\r(") + QString::fromLocal8Bit(std::strerror(err)) + QLatin1Char(')');
    return text;
}

}  // namespace zelvorn
