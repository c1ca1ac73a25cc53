/*
 * Builds the status line and the numbered messages' texts from plain codes, giving the empty text
 * or no text at all where a code is outside the known ones.
 */
#include "transfer/messages.h"

#include "platform/operation.h"
#include "transfer/texts.h"

namespace zelvorn {

QString statusText(uint8_t kind, int16_t count, int32_t total) {
    if (kind == Status_Ended) return QStringLiteral("終了しました。");
    // Codes outside the span from Move's code to Delete's give the empty text here, before the
    // cast to Operation is reached.
    if (kind < operationCode(Operation::Move) || kind > operationCode(Operation::Delete)) return {};
    return wordsFor(static_cast<Operation>(kind)).status + QStringLiteral("( ") + QString::number(count) +
           QStringLiteral(" / ") + QString::number(total) + QStringLiteral(" )");
}

std::optional<QString> messageText(int16_t number, const QString& name) {
    switch (number) {
    case MessageNumber::NotEnoughSpace:
        return QStringLiteral("空容量が足りません");
    case MessageNumber::SameLocation:
        return QStringLiteral("転送先のドライブまたはディレクトリを変更してください");
    case MessageNumber::FileMissing:
        return QStringLiteral("MAIに対応したファイル") + name + QStringLiteral("ファイルが見つかりません");
    default:
        return std::nullopt;
    }
}

}  // namespace zelvorn
