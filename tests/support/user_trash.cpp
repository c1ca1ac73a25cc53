/*
 * Moves HOME, XDG_DATA_HOME and the working folder into one temporary folder for as long as the
 * object lives, and restores them in reverse order when it is destroyed. The read helpers look
 * into the files/ and info/ folders of the trash under that data home.
 */
#include "tests/support/user_trash.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace zelvorn::testing {

namespace {

// Returns the earlier value, or nothing when the variable was unset, so that restoring can unset a
// variable that was absent rather than leave it set to an empty value.
std::optional<QByteArray> swapEnvironment(const char* name, const QString& value) {
    std::optional<QByteArray> old;
    if (qEnvironmentVariableIsSet(name)) old = qgetenv(name);
    qputenv(name, QFile::encodeName(value));
    return old;
}

void restoreEnvironment(const char* name, const std::optional<QByteArray>& old) {
    if (old)
        qputenv(name, *old);
    else
        qunsetenv(name);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as a marker text, so a comparison shows it as missing
    // rather than as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

QStringList names(const QString& folder) {
    // Hidden and system entries are listed too, and names are sorted, so two lists compare in a
    // fixed order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// The old working folder is taken in the initialiser list, before the body moves into the
// temporary home.
UserTrash::UserTrash() : oldWorkingFolder_(QDir::currentPath()) {
    EXPECT_TRUE(home_.isValid());
    oldHome_ = swapEnvironment("HOME", home());
    oldDataHome_ = swapEnvironment("XDG_DATA_HOME", dataHome());
    EXPECT_TRUE(QDir::setCurrent(home()));
}

UserTrash::~UserTrash() {
    QDir::setCurrent(oldWorkingFolder_);
    restoreEnvironment("XDG_DATA_HOME", oldDataHome_);
    restoreEnvironment("HOME", oldHome_);
}

QStringList UserTrash::files() const { return names(folder() + QStringLiteral("/files")); }

QStringList UserTrash::infos() const { return names(folder() + QStringLiteral("/info")); }

QByteArray UserTrash::trashedBytes(const QString& name) const {
    return readAll(folder() + QStringLiteral("/files/") + name);
}

QByteArray UserTrash::info(const QString& name) const {
    return readAll(folder() + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
}

// Removes the whole Trash folder, its files/ and info/ folders included; the data home above it
// stays.
void UserTrash::clear() { QDir(folder()).removeRecursively(); }

}  // namespace zelvorn::testing
