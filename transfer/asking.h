#pragma once
// The message box, the questions and the window's dialogs as a run's progress needs them: the time the user takes to
// answer is no work of the run, so it neither brings the progress window up nor slows the rate.

#include "platform/message_box.h"
#include "platform/questions.h"
#include "platform/run_progress.h"
#include "platform/window_dialogs.h"

namespace zelvorn {

class AskingMessageBox final : public MessageBoxService {
public:
    AskingMessageBox(MessageBoxService& boxes, RunProgress& progress) : boxes_(boxes), progress_(progress) {}
    MessageAnswer show(const QString& text, const QString& title, MessageButtons buttons) override;

private:
    MessageBoxService& boxes_;
    RunProgress& progress_;
};

class AskingQuestions final : public Questions {
public:
    AskingQuestions(Questions& questions, RunProgress& progress) : questions_(questions), progress_(progress) {}
    Answer ask(QuestionKind kind, const QString& text) override;

private:
    Questions& questions_;
    RunProgress& progress_;
};

class AskingDialogs final : public WindowDialogs {
public:
    AskingDialogs(WindowDialogs& dialogs, RunProgress& progress) : dialogs_(dialogs), progress_(progress) {}
    void dialog_ques(ParamFile& param) override;
    void fm_mkDir(ParamFile& param) override;

private:
    WindowDialogs& dialogs_;
    RunProgress& progress_;
};

}  // namespace zelvorn
