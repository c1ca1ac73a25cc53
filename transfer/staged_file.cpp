#include "transfer/staged_file.h"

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
    return files_->close(std::exchange(fd_, -1));
}

void StagedFile::abandon() {
    if (!committed && !hidden.isEmpty() && files) files->remove(hidden);
    hiddenFile.close();
    hidden.clear();
}

QByteArray hiddenName(const QByteArray& folder, const QString& name) {
    return folder + "/." + QFile::encodeName(name) + Hidden_Suffix;
}

bool isHiddenName(const QByteArray& name) {
    return name.size() > qsizetype(sizeof Hidden_Suffix) && name.startsWith('.') && name.endsWith(Hidden_Suffix);
}

}  // namespace zelvorn
