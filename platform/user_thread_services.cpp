/*
 * Each service runs its wrapped counterpart inside ui_.call and gets the answer back through a
 * captured reference. The answer is preset before the call, so when call returns false because the
 * program is ending, the preset stands: No for a YesNo box, else Ok; Cancel for a replace-file
 * question, else No.
 */
#include "platform/user_thread_services.h"

namespace zelvorn {

MessageAnswer UserThreadServices::show(const QString& text, const QString& title, MessageButtons buttons) {
    MessageAnswer answer = buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    ui_.call([&] { answer = boxes_.show(text, title, buttons); });
    return answer;
}

Answer UserThreadServices::ask(QuestionKind kind, const QString& text) {
    Answer answer = kind == QuestionKind::ReplaceFile ? Answer::Cancel : Answer::No;
    ui_.call([&] { answer = questions_.ask(kind, text); });
    return answer;
}

// The dialogs have no answer to preset, so a false call leaves the param as a cancelled dialog
// would.
void UserThreadServices::dialog_ques(ParamFile& param) {
    if (!ui_.call([&] { dialogs_.dialog_ques(param); })) param.ques_ans = QuesAnswer::Cancel;
}

void UserThreadServices::fm_mkDir(ParamFile& param) {
    if (!ui_.call([&] { dialogs_.fm_mkDir(param); })) param.mkdir_name.clear();
}

}  // namespace zelvorn
