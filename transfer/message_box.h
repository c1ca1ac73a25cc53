#pragma once
// The message box: a text, a title and OK or Yes/No, never an icon. Modal: show() returns the
// answer once the user has closed the box.

#include <QString>

namespace zelvorn {

enum class MessageButtons { Ok, YesNo };

// The box's own answer numbers, which callers may compare against.
enum class MessageAnswer : int { Ok = 1, Yes = 6, No = 7 };

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MessageAnswer show(const QString& text, const QString& title, MessageButtons buttons) = 0;
};

}  // namespace zelvorn
