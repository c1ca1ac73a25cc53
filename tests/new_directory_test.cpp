// 新規作成: one folder made in the destination side's folder, as typed.

#include "movies/movie_pairs.h"
#include "tests/support/form_fixture.h"

#include <gtest/gtest.h>
#include <QFileInfo>

namespace zelvorn {
namespace {

// Builds the general error text: the code and the routine name on one line, a carriage return,
// then the description. Each case supplies its own code.
QString generalMessage(int code, const QString& description) {
    return QStringLiteral("ｴﾗｰ番号 %1 mkdir_func() でｴﾗｰが発生しました。").arg(code) + QChar(13) + description;
}

// The typed name is joined to the destination folder exactly as given, spaces included. A missing
// middle folder gives MissingFolder, and a slash gives a bad-name error. An empty answer makes
// nothing and fires no refresh. Any other answer refreshes the destination list once, whether or
// not a folder was made.
TEST(NewDirectory, TheTypedNameIsMadeInTheDestinationFolderAndTheListShowsIt) {
    const QString card = QStringLiteral("e:") + Base_Movie_Dir;
    const struct {
        const char* what;
        QString destination;
        QString typed;
        QString made;  // empty: nothing is made
        QString message;
        bool refreshed;
    } cases[] = {
        {"キャンセル, closing, or 設定 with an empty box", card, QString(), QString(), QString(), false},
        {"in the base movie directory of a card", card, QStringLiteral("OLD"), card + QStringLiteral("\\OLD"),
         QString(), true},
        {"at a root", QStringLiteral("e:\\"), QStringLiteral("NEW"), QStringLiteral("e:\\NEW"), QString(), true},
        {"with spaces, exactly as typed", QStringLiteral("e:\\"), QStringLiteral(" A B "), QStringLiteral("e:\\ A B "),
         QString(), true},
        {"a name that is taken", card, QStringLiteral("TAKEN"), QString(),
         generalMessage(75, QStringLiteral("File exists (e:") + Base_Movie_Dir + QStringLiteral("\\TAKEN)")), true},
        {"A\\B without A", QStringLiteral("e:\\"), QStringLiteral("A\\B"), QString(),
         testing::FormFixture::MissingFolder, true},
        {"A\\B with A", QStringLiteral("e:\\HAS"), QStringLiteral("A\\B"), QStringLiteral("e:\\HAS\\A\\B"), QString(),
         true},
        {"a slash, which would be a separator here", QStringLiteral("e:\\"), QStringLiteral("a/b"), QString(),
         generalMessage(52, QStringLiteral("Bad file name (a/b)")), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::FormFixture t;
        // Each row starts from a fresh fixture. e: holds the base directory with TAKEN in it, and
        // also e:\HAS\A, which the A\B cases need.
        t.drives.makeDir(QStringLiteral("c:") + Base_Movie_Dir);
        t.drives.makeDir(card + QStringLiteral("\\TAKEN"));
        t.drives.makeDir(QStringLiteral("e:\\HAS\\A"));
        t.drives.workIn(QStringLiteral("c:\\"));
        Tool_Win& f = t.form();
        f.Form_Load();
        f.Drive_Lb[1].setDrive(QStringLiteral("e:"));
        f.Dir_Lb[1].setPath(c.destination);
        const QString sourceBefore = f.Dir_Lb[0].path();
        int refreshes = 0;
        // Counts the destination folder list's changed signals only from here on, so the setup's
        // own folder changes are not included.
        QObject::connect(&f.Dir_Lb[1], &Control::changed, [&refreshes] { ++refreshes; });
        t.dialogs.expectMkDir(c.typed);
        if (!c.message.isEmpty()) t.messages.expect(c.message, testing::FormFixture::Error);

        f.cmd_mkdir.click();

        t.messages.verify();
        if (!c.made.isEmpty()) {
            EXPECT_TRUE(QFileInfo(t.drives.hostPath(c.made)).isDir());
            // Takes the first folder below the destination, which is the entry the list shows. For
            // e:\HAS\A\B it is A.
            const QString name =
                c.made.mid(c.destination.size()).section(QLatin1Char('\\'), 0, 0, QString::SectionSkipEmpty);
            EXPECT_TRUE(f.Dir_Lb[1].subfolders().contains(name)) << "the list shows it at once";
        }
        EXPECT_EQ(refreshes, c.refreshed ? 1 : 0);
        EXPECT_EQ(f.Dir_Lb[0].path(), sourceBefore) << "the source side is untouched";
        // Whatever the outcome, the typed name is not left in param_file once the command ends.
        EXPECT_TRUE(f.param_file.mkdir_name.isEmpty());
    }
}

}  // namespace
}  // namespace zelvorn
