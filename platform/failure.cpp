/*
 * Gives a Failure a text that std::exception readers see, and turns any exception in flight into a
 * Failure for the reporter.
 */
#include "platform/failure.h"

#include <filesystem>
#include <new>

namespace zelvorn {

Failure::Failure(Cause cause_, QString description_)
    : cause(cause_), description(std::move(description_)), what_(description.toUtf8()) {}

const char* Failure::what() const noexcept { return what_.constData(); }

Failure currentFailure() noexcept {
    try {
        // Rethrowing lets the catches below sort the exception; anything unknown becomes an
        // Internal failure.
        throw;
    } catch (const Failure& f) {
        return f;
    } catch (const std::bad_alloc&) {
        return Failure(Cause::OutOfMemory, QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        return Failure(Cause::Internal, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return Failure(Cause::Internal, QStringLiteral("Unknown failure"));
    }
}

}  // namespace zelvorn
