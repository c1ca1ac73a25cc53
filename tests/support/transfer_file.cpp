#include "tests/support/transfer_file.h"

#include "platform/app_info.h"
#include "transfer/file_steps.h"
#include "transfer/texts.h"

namespace zelvorn::testing {

namespace {

class LoneCommit {
public:
    LoneCommit(const FileOperationServices& services, StagedFile& staged)
        : context_(services, staged.operation, doubt_), staged_(staged), steps_(context_, staged) {
        context_.hold();
    }

    OperationResult run() {
        OperationResult result = steps_.commit();
        unflushed_ = staged_.committed && !staged_.arrived;
        // Arrived, and only its source's folder could not be flushed: the file is whole here.
        if (result != OperationResult::Done) return staged_.arrived ? leftAtSource(result) : undo(result);
        result = steps_.finish();
        if (result == OperationResult::Done) return result;
        return staged_.sourceGone ? leftAtSource(result) : undo(result);
    }

private:
    OperationResult undo(OperationResult result) {
        // A file that replaced another cannot go back: the older one is gone.
        if (staged_.committed && staged_.replacing)
            return unflushed_ ? tell(result, leftUnflushedLine(false, staged_.to.shown())) : tell(result);
        if (staged_.committed) {
            steps_.takeBack();
            if (staged_.committed) return tell(result, notPutBackLine(staged_.to.shown()));
        }
        return tell(result);
    }

    OperationResult leftAtSource(OperationResult result) {
        if (const auto& failure = context_.held())
            context_.services.messages.show(leftAtSourceText(staged_.from.shown(), failure->result, failure->err),
                                            App::Title, MessageButtons::Ok);
        return result;
    }

    OperationResult tell(OperationResult result, const QString& left = {}) {
        const auto& failure = context_.held();
        QString text =
            failure ? failureText(context_.operation, failure->file, failure->result, failure->err) : QString();
        if (!left.isEmpty()) text += (text.isEmpty() ? QString() : QStringLiteral("\r")) + left;
        if (!text.isEmpty()) context_.services.messages.show(text, App::Title, MessageButtons::Ok);
        return result;
    }

    std::set<QByteArray> doubt_;  // only a stage makes folders
    OperationContext context_;
    StagedFile& staged_;
    FileSteps steps_;
    bool unflushed_ = false;
};

}  // namespace

OperationResult commitLone(FileOperation& engine, StagedFile& staged) {
    return LoneCommit(engine.services(), staged).run();
}

}  // namespace zelvorn::testing
