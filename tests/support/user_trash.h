#pragma once
// The user's home, trash and working folder inside a temporary folder for the length of a test, so
// that a delete never reaches the real trash. Qt picks the home trash by the disk of HOME, and puts
// a trash it cannot make into the working folder, so all three move.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace zelvorn::testing {

class UserTrash {
public:
    // XDG_DATA_HOME is left unmade, as on a fresh account.
    UserTrash();
    ~UserTrash();
    UserTrash(const UserTrash&) = delete;
    UserTrash& operator=(const UserTrash&) = delete;

    QString home() const { return home_.path(); }
    QString dataHome() const { return home_.filePath(QStringLiteral(".local/share")); }
    QString folder() const { return dataHome() + QStringLiteral("/Trash"); }
    // The names in the trash's files/ and info/ folders.
    QStringList files() const;
    QStringList infos() const;
    QByteArray trashedBytes(const QString& name) const;
    QByteArray info(const QString& name) const;
    // Empties the trash.
    void clear();

private:
    QTemporaryDir home_;
    std::optional<QByteArray> oldHome_;
    std::optional<QByteArray> oldDataHome_;
    QString oldWorkingFolder_;
};

}  // namespace zelvorn::testing
