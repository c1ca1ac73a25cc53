/*
 * Turns a pending failure into a message box: errorText gives a fixed text for three codes,
 * otherwise the code, the routine's name and the description. Err_Disp shows it with only an OK
 * button, and not at all when nothing is pending.
 */
#include "platform/error_reporter.h"

namespace zelvorn::File_Module {

QString errorText(const QString& name, const Failure& pending) {
    switch (pending.code) {
    case ErrorCode::FileNotFound:
        return QStringLiteral("MQVファイルが見つかりません");
    case ErrorCode::DeviceUnavailable:
        return QStringLiteral("ドライブの準備が出来ていません");
    case ErrorCode::PathNotFound:
        return QStringLiteral("規定のﾃﾞｨﾚｸﾄﾘが見つからないため、ﾙｰﾄﾃﾞｨﾚｸﾄﾘを表示します");
    default:
        // A carriage return, QChar(13), puts the description on a line of its own after the
        // general message.
        return QStringLiteral("ｴﾗｰ番号 ") + QString::number(pending.code) + QLatin1Char(' ') + name +
               QStringLiteral(" でｴﾗｰが発生しました。") + QChar(13) + pending.description;
    }
}

void Err_Disp(MessageBoxService& messages, const QString& name, const Failure& pending) {
    if (pending.code == ErrorCode::None) return;
    // The box has no help button, so the help reference goes nowhere.
    messages.show(errorText(name, pending), errorTitle, MessageButtons::Ok);
}

}  // namespace zelvorn::File_Module
