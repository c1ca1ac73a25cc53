#pragma once
// The message box, the questions and the window's dialogs as a job's work reaches them: each shows on
// the user-interface thread. Once the program is ending nothing shows: a message is dropped, and a
// question is answered as closing its window would, キャンセル where it has one, else いいえ.

#include "platform/message_box.h"
#include "platform/questions.h"
#include "platform/run_job.h"
#include "platform/window_dialogs.h"

namespace zelvorn {

class UserThreadMessages final : public MessageBoxService {
public:
    UserThreadMessages(UserThread& ui, MessageBoxService& boxes) : ui_(ui), boxes_(boxes) {}
    MessageAnswer show(const QString& text, const QString& title, MessageButtons buttons) override;

private:
    UserThread& ui_;
    MessageBoxService& boxes_;
};

class UserThreadQuestions final : public Questions {
public:
    UserThreadQuestions(UserThread& ui, Questions& questions) : ui_(ui), questions_(questions) {}
    Answer ask(QuestionKind kind, const QString& text) override;

private:
    UserThread& ui_;
    Questions& questions_;
};

class UserThreadDialogs final : public WindowDialogs {
public:
    UserThreadDialogs(UserThread& ui, WindowDialogs& dialogs) : ui_(ui), dialogs_(dialogs) {}
    void dialog_ques(ParamFile& param) override;
    void fm_mkDir(ParamFile& param) override;

private:
    UserThread& ui_;
    WindowDialogs& dialogs_;
};

// All three over one user-interface thread.
struct UserThreadServices {
    UserThreadServices(UserThread& ui, MessageBoxService& boxes, Questions& asked, WindowDialogs& shown)
        : messages(ui, boxes), questions(ui, asked), dialogs(ui, shown) {}
    UserThreadMessages messages;
    UserThreadQuestions questions;
    UserThreadDialogs dialogs;
};

}  // namespace zelvorn
