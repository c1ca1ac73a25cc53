#include "ui/qt_questions.h"

#include "texts/app_info.h"
#include "ui/qt_message_box.h"
#include "ui/texts.h"

namespace zelvorn {

Answer QtQuestions::ask(QuestionKind kind, const QString& text) {
    std::vector<BoxButton> buttons{{view_texts::yesButton(), QMessageBox::YesRole},
                                   {view_texts::noButton(), QMessageBox::NoRole}};
    const bool cancels = kind == QuestionKind::ReplaceFile;
    if (cancels) buttons.push_back({view_texts::cancelButton(), QMessageBox::RejectRole});
    // Deleting for good cannot be taken back, so a stray Enter must not do it. The window's close
    // button and Esc answer as Cancel where there is one, else as No.
    const size_t pressed =
        showBox(App::Title, text, buttons, kind == QuestionKind::DeletePermanently ? 1 : 0, cancels ? 2 : 1);
    return pressed == 0 ? Answer::Yes : pressed == 1 ? Answer::No : Answer::Cancel;
}

}  // namespace zelvorn
