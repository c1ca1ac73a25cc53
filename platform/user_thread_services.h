#pragma once
// The message box, the questions and the window's dialogs as a job's work reaches them: each shows on
// the user-interface thread. Once the program is ending nothing shows: a message is dropped, and a
// question is answered as closing its window would, キャンセル where it has one, else いいえ.

#include "platform/message_box.h"
#include "platform/questions.h"
#include "platform/run_job.h"
#include "platform/window_dialogs.h"

namespace zelvorn {

class UserThreadServices final : public MessageBoxService, public Questions, public WindowDialogs {
public:
    UserThreadServices(UserThread& ui, MessageBoxService& boxes, Questions& questions, WindowDialogs& dialogs)
        : ui_(ui), boxes_(boxes), questions_(questions), dialogs_(dialogs) {}

    MessageAnswer show(const QString& text, const QString& title, MessageButtons buttons) override;
    Answer ask(QuestionKind kind, const QString& text) override;
    void dialog_ques(ParamFile& param) override;
    void fm_mkDir(ParamFile& param) override;

private:
    UserThread& ui_;
    MessageBoxService& boxes_;
    Questions& questions_;
    WindowDialogs& dialogs_;
};

}  // namespace zelvorn
