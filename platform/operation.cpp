#include "platform/operation.h"

#include "platform/failure.h"

namespace zelvorn {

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
        break;
    }
    return erase;
}

Operation requireTransfer(uint8_t code) {
    if (code == operationCode(Operation::Move)) return Operation::Move;
    if (code == operationCode(Operation::Copy)) return Operation::Copy;
    throw Failure(ErrorCode::InvalidCall, QStringLiteral("Invalid operation %1").arg(code));
}

}  // namespace zelvorn
