#pragma once
// A trapped failure as the error reporter reads it: its cause and the failure's own text.

#include "platform/cause.h"

#include <QString>
#include <exception>
#include <optional>

namespace zelvorn {

class Failure : public std::exception {
public:
    Failure() = default;  // nothing pending
    Failure(Cause cause, QString description);

    std::optional<Cause> cause;
    QString description;

    const char* what() const noexcept override;

private:
    QByteArray what_;
};

// The exception in flight as a Failure; call only inside a catch block.
Failure currentFailure() noexcept;

}  // namespace zelvorn
