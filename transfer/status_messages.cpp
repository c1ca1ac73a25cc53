/*
 * Puts a run's state on the window's status line, and shows its numbered messages in a box with
 * only an OK button under the program's title.
 */
#include "app/app_info.h"
#include "app/tool_win.h"
#include "transfer/kinds.h"

namespace zelvorn {

void Tool_Win::Status_Disp(uint8_t kind, int16_t count, int32_t total) {
    QString text;
    // Copy, Move and Delete carry the pair count, as in "( 3 / 10 )". Ended and unknown kinds set
    // their caption and return without a count.
    switch (kind) {
    case TransferKind::Copy:
        text = QStringLiteral("ファイルのコピー中です。");
        break;
    case TransferKind::Move:
        text = QStringLiteral("ファイルの移動中です。");
        break;
    case TransferKind::Delete:
        text = QStringLiteral("ファイルの削除中です。");
        break;
    case TransferKind::Ended:
        lbl_sts.setCaption(QStringLiteral("終了しました。"));
        return;
    default:
        lbl_sts.setCaption(QString());
        return;
    }
    lbl_sts.setCaption(text + QStringLiteral("( ") + QString::number(count) + QStringLiteral(" / ") +
                       QString::number(total) + QStringLiteral(" )"));
}

void Tool_Win::Msg_Disp(int16_t number, const QString& name) {
    QString text;
    switch (number) {
    case MessageNumber::NotEnoughSpace:
        text = QStringLiteral("空容量が足りません");
        break;
    case MessageNumber::SameLocation:
        text = QStringLiteral("転送先のドライブまたはディレクトリを変更してください");
        break;
    case MessageNumber::FileMissing:
        // The file name sits inside the sentence, between its two halves.
        text = QStringLiteral("MAIに対応したファイル") + name + QStringLiteral("ファイルが見つかりません");
        break;
    default:
        // No message has another number; an empty box would tell the user nothing.
        return;
    }
    services.messages.show(text, App::Title, MessageButtons::Ok);
}

}  // namespace zelvorn
