/*
 * Answers message boxes from a queue of expectations in the order expect added them, checking each
 * box's text, title and buttons. Every showing, expected or not, is counted in shown_. verify,
 * also run by the destructor, reports the expectations left and clears them.
 */
#include "tests/support/scripted_message_box.h"

#include <gtest/gtest.h>

namespace zelvorn::testing {

namespace {

// Only Ok and anything else are told apart; the names let EXPECT_STREQ print a readable mismatch.
const char* buttonsName(MessageButtons b) { return b == MessageButtons::Ok ? "OK" : "Yes/No"; }

}  // namespace

ScriptedMessageBox::~ScriptedMessageBox() { verify(); }

ScriptedMessageBox& ScriptedMessageBox::expect(const QString& text, const QString& title, MessageButtons buttons,
                                               MessageAnswer answer) {
    expected_.push_back({text, title, buttons, answer});
    return *this;
}

MessageAnswer ScriptedMessageBox::show(const QString& text, const QString& title, MessageButtons buttons) {
    ++shown_;
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected message box \"" << title.toStdString() << "\": " << text.toStdString();
        // An unexpected box gets Ok when Ok is its only button, and No on a Yes/No box.
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
    }
    const Expected e = expected_.front();
    expected_.pop_front();
    EXPECT_EQ(text.toStdString(), e.text.toStdString()) << "message box text";
    EXPECT_EQ(title.toStdString(), e.title.toStdString()) << "message box title";
    EXPECT_STREQ(buttonsName(buttons), buttonsName(e.buttons)) << "message box buttons";
    return e.answer;
}

void ScriptedMessageBox::verify() {
    for (const Expected& e : expected_)
        ADD_FAILURE() << "expected message box never shown: \"" << e.title.toStdString()
                      << "\": " << e.text.toStdString();
    expected_.clear();
}

}  // namespace zelvorn::testing
