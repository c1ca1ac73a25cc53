#include "platform/failure.h"

#include <filesystem>
#include <new>

namespace zelvorn {

Failure::Failure(int32_t code_, QString description_)
    : code(code_), description(std::move(description_)), what_(description.toUtf8()) {}

const char* Failure::what() const noexcept { return what_.constData(); }

Failure currentFailure() noexcept {
    try {
        throw;
    } catch (const Failure& f) {
        return f;
    } catch (const std::bad_alloc&) {
        return Failure(ErrorCode::OutOfMemory, QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        return Failure(ErrorCode::InternalError, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return Failure(ErrorCode::InternalError, QStringLiteral("Unknown failure"));
    }
}

}  // namespace zelvorn
