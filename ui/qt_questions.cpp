#include "ui/qt_questions.h"

#include "platform/app_info.h"
#include "platform/display_text.h"
#include "ui/dialog_ques.h"
#include "ui/fm_mkdir.h"

#include <QMessageBox>
#include <QPushButton>

namespace zelvorn {

Answer QtQuestions::ask(QuestionKind kind, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, App::Title, displayText(text));
    box.setTextFormat(Qt::PlainText);
    box.setAccessibleName(box.windowTitle());
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    QPushButton* cancel = kind == QuestionKind::ReplaceFile
                              ? box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole)
                              : nullptr;
    // Deleting for good cannot be taken back, so a stray Enter must not do it.
    box.setDefaultButton(kind == QuestionKind::DeletePermanently ? no : yes);
    // The window's close button and Esc press the escape button.
    box.setEscapeButton(cancel ? cancel : no);
    box.exec();

    const QAbstractButton* pressed = box.clickedButton();
    if (pressed == yes) return Answer::Yes;
    if (pressed == no) return Answer::No;
    // Cancel, or a box closed under us (the program ending): whatever closing the window means.
    return cancel ? Answer::Cancel : Answer::No;
}

void QtQuestions::dialog_ques(ParamFile& param) {
    // A new window for every showing, so each one loads afresh.
    zelvorn::dialog_ques dialog(param);
    dialog.exec();
}

void QtQuestions::fm_mkDir(ParamFile& param) {
    zelvorn::fm_mkDir dialog(param);
    dialog.exec();
}

}  // namespace zelvorn
