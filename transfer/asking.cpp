#include "transfer/asking.h"

namespace zelvorn {

namespace {

// The user is asked from here to the end of the scope, however it is left.
class Asking {
public:
    explicit Asking(RunProgress& progress) : progress_(progress) { progress_.asking(); }
    ~Asking() { progress_.answered(); }
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;

private:
    RunProgress& progress_;
};

}  // namespace

MessageAnswer AskingMessageBox::show(const QString& text, const QString& title, MessageButtons buttons) {
    const Asking asking(progress_);
    return boxes_.show(text, title, buttons);
}

Answer AskingQuestions::ask(QuestionKind kind, const QString& text) {
    const Asking asking(progress_);
    return questions_.ask(kind, text);
}

void AskingDialogs::dialog_ques(ParamFile& param) {
    const Asking asking(progress_);
    dialogs_.dialog_ques(param);
}

void AskingDialogs::fm_mkDir(ParamFile& param) {
    const Asking asking(progress_);
    dialogs_.fm_mkDir(param);
}

}  // namespace zelvorn
