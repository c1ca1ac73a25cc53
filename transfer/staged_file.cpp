/*
 * Names and releases what a staged transfer holds: a working name is built from a digest of the
 * file's name and a try number, makeUnderWorkingName walks the try numbers until one is free, and
 * Descriptor and abandon let go of the hidden file and its descriptor.
 */
#include "transfer/staged_file.h"

#include "platform/cause.h"

#include <QCryptographicHash>
#include <QFile>
#include <utility>

namespace zelvorn {

namespace {

constexpr char Hidden_Suffix[] = ".zelvorn-part";

}  // namespace

Descriptor::Descriptor(Descriptor&& other) noexcept : files_(other.files_), fd_(std::exchange(other.fd_, -1)) {}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        close();
        files_ = other.files_;
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

int Descriptor::close() {
    if (fd_ < 0 || !files_) return 0;
    // fd_ is set to -1 before the call, so the descriptor counts as released even when close
    // fails.
    return files_->close(std::exchange(fd_, -1));
}

void StagedFile::abandon() {
    if (!committed && !hidden.isEmpty() && files) files->remove(hidden);
    hiddenFile.close();
    // Clearing hidden means a second abandon, such as the destructor's after an explicit one,
    // removes nothing.
    hidden.clear();
}

QByteArray workingFileName(const QString& name, int attempt) {
    const QByteArray digest = QCryptographicHash::hash(QFile::encodeName(name), QCryptographicHash::Sha256);
    // Sixteen hex digits of the digest and a two-digit try number, so try 7 gives "07" and every
    // name has the same length.
    return '.' + digest.left(8).toHex() + '-' +
           QByteArray::number(attempt % Working_Name_Tries).rightJustified(2, '0') + Hidden_Suffix;
}

QByteArray hiddenName(const QByteArray& folder, const QString& name, int attempt) {
    return folder + '/' + workingFileName(name, attempt);
}

int makeUnderWorkingName(const QByteArray& folder, const QString& name,
                         const std::function<int(const QByteArray&)>& make, QByteArray& taken) {
    int err = 0;
    for (int attempt = 0; attempt < Working_Name_Tries; ++attempt) {
        const QByteArray working = hiddenName(folder, name, attempt);
        err = make(working);
        if (err == 0) taken = working;
        // Stops at success or at any cause but Exists; taken is left untouched unless a try
        // succeeded.
        if (causeOf(err) != Cause::Exists) break;
    }
    return err;
}

bool isHiddenName(const QByteArray& name) {
    return name.size() > qsizetype(sizeof Hidden_Suffix) && name.startsWith('.') && name.endsWith(Hidden_Suffix);
}

}  // namespace zelvorn
