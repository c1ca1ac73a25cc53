#pragma once
// A message box that a test scripts: each expected box with its text, title, buttons and the
// answer to give. Any other box, and any expected box that never came, fails the test.

#include "tests/support/print_qstring.h"
#include "transfer/message_box.h"

#include <deque>

namespace zelvorn::testing {

class ScriptedMessageBox final : public MessageBoxService {
public:
    ~ScriptedMessageBox() override;

    ScriptedMessageBox& expect(const QString& text, const QString& title, MessageButtons buttons = MessageButtons::Ok,
                               MessageAnswer answer = MessageAnswer::Ok);
    MessageAnswer show(const QString& text, const QString& title, MessageButtons buttons) override;

    // Checks that every expected box has been shown, and forgets them.
    void verify();
    int shownCount() const { return shown_; }

private:
    struct Expected {
        QString text;
        QString title;
        MessageButtons buttons;
        MessageAnswer answer;
    };
    std::deque<Expected> expected_;
    int shown_ = 0;
};

}  // namespace zelvorn::testing
