#pragma once
// The user of a run that is only watched: Yes to every question and dialog, no cancel, every message kept.
// For runs that many crash points repeat, where a script of each question would be the test's
// bulk rather than its point.

#include "transfer/message_box.h"
#include "transfer/questions.h"
#include "transfer/run_host.h"
#include "transfer/window_dialogs.h"

#include <QStringList>

namespace zelvorn::testing {

class AgreeingQuestions final : public Questions {
public:
    Answer ask(QuestionKind, const QString& text) override {
        asked << text;
        return Answer::Yes;
    }

    QStringList asked;
};

// Yes to all at the first delete question; no name for a new folder.
class AgreeingDialogs final : public WindowDialogs {
public:
    void dialog_ques(ParamFile& param) override {
        asked << param.ques_msg;
        param.ques_ans = QuesAnswer::YesToAll;
    }
    void fm_mkDir(ParamFile& param) override { param.mkdir_name.clear(); }

    QStringList asked;
};

// The data moves at once on the caller's thread.
class DirectProgress final : public Progress {
public:
    int run(const ProgressTask&, const DataWork& work) override {
        return work([](int64_t) { return true; });
    }
};

// A Yes/No box is answered Yes: the run goes on.
class KeptMessages final : public MessageBoxService {
public:
    MessageAnswer show(const QString& text, const QString&, MessageButtons buttons) override {
        shown << text;
        return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }

    QStringList shown;
};

}  // namespace zelvorn::testing
