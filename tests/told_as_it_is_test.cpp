// What the user reads after an error, in the folders where a path or a file is out of the
// ordinary: a drive's root, a movie file left alone by a crash, a pair without its movie file, a
// card that refuses every write, and a trash that keeps what it was given. Each case holds the
// exact messages, in order.

#include "movies/movie_pairs.h"
#include "tests/support/form_fixture.h"
#include "tests/support/index_file.h"
#include "tests/support/user_trash.h"
#include "texts/texts.h"
#include "transfer/staged_file.h"

#include <gtest/gtest.h>
#include <QFile>
#include <functional>

namespace zelvorn {
namespace {

using testing::Other_Device;
using testing::Step;

const QString CardIndex = QStringLiteral("e:") + Base_Movie_Dir;
const QString CardMovie = QStringLiteral("e:") + Movie_Data_Dir;
constexpr int64_t Index_Bytes = 305;

enum class Command { Copy, Move, Delete };

struct ToldCase {
    const char* name;
    Command command;
    QString source;  // the source folder, holding pairs A and B, both selected
    // The faults, the answers to the questions and the messages expected, in order.
    std::function<void(testing::FormFixture&)> plant;
    QStringList untouched = {};  // files that must be as they were
};

void PrintTo(const ToldCase& c, std::ostream* out) { *out << c.name; }

class ToldAsItIs : public ::testing::TestWithParam<ToldCase>, public testing::FormFixture {};

TEST_P(ToldAsItIs, SaysWhatTheDiskHolds) {
    const ToldCase& c = GetParam();
    const testing::UserTrash trash;
    drives.makeDir(QStringLiteral("c:") + Base_Movie_Dir);
    drives.makeDir(CardIndex);
    drives.makeDir(CardMovie);
    drives.workIn(QStringLiteral("c:\\"));
    for (const char* base : {"A", "B"}) {
        const QString at = c.source.endsWith(QLatin1Char('\\')) ? c.source : c.source + QLatin1Char('\\');
        drives.writeFile(at + QLatin1String(base) + QStringLiteral(".MAI"),
                         testing::indexFile(0x120, 0x124, 0x11F, base));
        drives.writeSized(at + QLatin1String(base) + QStringLiteral(".MQV"), 3000);
    }
    Tool_Win& f = form();
    f.Form_Load();
    f.Drive_Lb[1].setDrive(QStringLiteral("e:"));
    f.Drive_Lb[0].setDrive(c.source.left(2));
    f.Dir_Lb[0].setPath(c.source);
    for (int row = 0; row < f.List_Count; ++row) f.ListView1.setSelected(row, true);
    f.ListView1.click();
    std::map<QString, QByteArray> before;
    c.plant(*this);
    for (const QString& file : c.untouched) before[file] = drives.contents(file);

    (c.command == Command::Copy ? f.cmdCopy : c.command == Command::Move ? f.cmd_mov : f.cmd_del).click();

    messages.verify();
    questions.verify();
    dialogs.verify();
    for (const auto& [file, bytes] : before) EXPECT_EQ(drives.contents(file), bytes) << file.toStdString();
}

QString title() { return testing::FormFixture::Title; }

INSTANTIATE_TEST_SUITE_P(
    InEveryFolder, ToldAsItIs,
    ::testing::Values(
        // The root's paths are named as every other folder's, so the headline says what failed.
        ToldCase{"AMoveFromADriveRootWhoseMovieFileCannotGo",
                 Command::Move,
                 QStringLiteral("c:\\"),
                 [](testing::FormFixture& at) {
                     at.fileSystem.pretendDevice(QFile::encodeName(at.drives.hostPath(QStringLiteral("e:\\"))),
                                                 Other_Device);
                     at.fileSystem.failStepOn(Step::Remove, EACCES, "/c/A.MQV");
                     at.progress.expect(QStringLiteral("A.MAI"), Index_Bytes).expect(QStringLiteral("A.MQV"), 3000);
                     at.messages.expect(leftAtSourceText(QStringLiteral("c:\\A.MQV"), Cause::AccessDenied, EACCES),
                                        title());
                     at.messages.expect(goOnQuestion(), title(), MessageButtons::YesNo, MessageAnswer::No);
                 },
                 {QStringLiteral("c:\\A.MQV"), QStringLiteral("c:\\B.MAI")}},
        // A movie file that a crash left alone is replaced; the index file then fails: no older
        // index file is there to be spoken of.
        ToldCase{"ACopyOverALoneMovieFileWhoseIndexFileCannotTakeItsName",
                 Command::Copy,
                 QStringLiteral("c:\\M"),
                 [](testing::FormFixture& at) {
                     at.drives.writeFile(CardMovie + QStringLiteral("\\A.MQV"), "left by a crash");
                     at.fileSystem.failStepOn(Step::Rename, EIO, workingFileName(QStringLiteral("A.MAI")));
                     at.questions.expect(QuestionKind::ReplaceFile, Answer::Yes);
                     at.progress.expect(QStringLiteral("A.MAI"), Index_Bytes).expect(QStringLiteral("A.MQV"), 3000);
                     at.messages.expect(
                         failureText(Operation::Copy, CardIndex + QStringLiteral("\\A.MAI"), Cause::DeviceError, EIO) +
                             QLatin1Char('\r') + replacedMovieLine(CardMovie + QStringLiteral("\\A.MQV")),
                         title());
                     at.messages.expect(goOnQuestion(), title(), MessageButtons::YesNo, MessageAnswer::No);
                 },
                 {CardIndex + QStringLiteral("\\A.MAI")}},
        // The same movie file replaced, but its folder cannot be flushed: the index file does not
        // follow, and the one message says the replace may not have reached the card, not that it did.
        ToldCase{"ACopyOverALoneMovieFileWhoseFolderCannotBeFlushed",
                 Command::Copy,
                 QStringLiteral("c:\\M"),
                 [](testing::FormFixture& at) {
                     at.drives.writeFile(CardMovie + QStringLiteral("\\A.MQV"), "left by a crash");
                     at.fileSystem.failStepOn(Step::SyncFolder, EIO, "MQ_ROOT/100MQV01");
                     at.fileSystem.failStepOn(Step::SyncFolder, EIO, "MQ_ROOT/100MQV01");
                     at.questions.expect(QuestionKind::ReplaceFile, Answer::Yes);
                     at.progress.expect(QStringLiteral("A.MAI"), Index_Bytes).expect(QStringLiteral("A.MQV"), 3000);
                     at.messages.expect(
                         failureText(Operation::Copy, CardMovie + QStringLiteral("\\A.MQV"), Cause::DeviceError, EIO) +
                             QLatin1Char('\r') + replacedInDoubtLine(CardMovie + QStringLiteral("\\A.MQV")),
                         title());
                     at.messages.expect(goOnQuestion(), title(), MessageButtons::YesNo, MessageAnswer::No);
                 },
                 {CardIndex + QStringLiteral("\\A.MAI")}},
        // A pair without its movie file, whose index file's removal is in doubt: no movie file is
        // said to be kept.
        ToldCase{"ADeleteOfAPairWithoutItsMovieFileInDoubt", Command::Delete, QStringLiteral("c:\\M"),
                 [](testing::FormFixture& at) {
                     QFile::remove(at.drives.hostPath(QStringLiteral("c:\\M\\A.MQV")));
                     at.form().ListView1.setSelected(1, false);
                     at.dialogs.expectDialog(deleteQuestion(QStringLiteral("A.MAI")), QuesAnswer::Yes);
                     at.fileSystem.failStepOn(Step::SyncFolder, EIO, "/c/M");
                     at.messages.expect(
                         doneUnflushedText(Operation::Delete, QStringLiteral("c:\\M\\A.MAI"), Cause::DeviceError, EIO),
                         title());
                 }},
        // The same in a drive's root, with its movie file there: kept, and named as it is.
        ToldCase{"ADeleteInADriveRootInDoubt",
                 Command::Delete,
                 QStringLiteral("c:\\"),
                 [](testing::FormFixture& at) {
                     at.form().ListView1.setSelected(1, false);
                     at.dialogs.expectDialog(deleteQuestion(QStringLiteral("A.MAI")), QuesAnswer::Yes);
                     at.fileSystem.failStepOn(Step::SyncFolder, EIO, "/c");
                     at.messages.expect(
                         doneUnflushedText(Operation::Delete, QStringLiteral("c:\\A.MAI"), Cause::DeviceError, EIO) +
                             QLatin1Char('\r') + movieKeptLine(QStringLiteral("c:\\A.MQV")),
                         title());
                 },
                 {QStringLiteral("c:\\A.MQV")}},
        // A card that refuses every write: its first index file's failure lets the user stop.
        ToldCase{"ACopyOntoACardThatRefusesWrites",
                 Command::Copy,
                 QStringLiteral("c:\\M"),
                 [](testing::FormFixture& at) {
                     at.fileSystem.failStepOn(Step::CreateNew, EROFS, workingFileName(QStringLiteral("A.MAI")));
                     at.messages.expect(
                         failureText(Operation::Copy, CardIndex + QStringLiteral("\\A.MAI"), Cause::ReadOnly, EROFS),
                         title());
                     at.messages.expect(goOnQuestion(), title(), MessageButtons::YesNo, MessageAnswer::No);
                 },
                 {CardIndex + QStringLiteral("\\B.MAI"), CardMovie + QStringLiteral("\\B.MQV")}},
        // A delete on such a card, answered 全てはい, ends after its first message.
        ToldCase{"ADeleteOnACardThatRefusesItsRemovals",
                 Command::Delete,
                 QStringLiteral("e:\\X"),
                 [](testing::FormFixture& at) {
                     at.fileSystem.pretendDevice(QFile::encodeName(at.drives.hostPath(QStringLiteral("e:\\"))),
                                                 Other_Device);
                     at.dialogs.expectDialog(deleteQuestion(QStringLiteral("A.MAI")), QuesAnswer::YesToAll);
                     at.questions.expect(QuestionKind::DeletePermanently, Answer::Yes);
                     at.fileSystem.failStepOn(Step::Remove, EROFS, "/X/A.MAI");
                     at.messages.expect(
                         failureText(Operation::Delete, QStringLiteral("e:\\X\\A.MAI"), Cause::ReadOnly, EROFS),
                         title());
                 },
                 {QStringLiteral("e:\\X\\B.MAI"), QStringLiteral("e:\\X\\B.MQV")}},
        // A trash that says it took a file still in its folder: told as it is, and the run goes on.
        ToldCase{"ADeleteWhoseTrashKeepsTheFile",
                 Command::Delete,
                 QStringLiteral("c:\\M"),
                 [](testing::FormFixture& at) {
                     at.form().ListView1.setSelected(1, false);
                     at.fileSystem.trashKeepsFiles();
                     at.dialogs.expectDialog(deleteQuestion(QStringLiteral("A.MAI")), QuesAnswer::Yes);
                     at.messages.expect(
                         failureText(Operation::Delete, QStringLiteral("c:\\M\\A.MAI"), Cause::StillThere, 0), title());
                 },
                 {QStringLiteral("c:\\M\\A.MAI"), QStringLiteral("c:\\M\\A.MQV")}}),
    [](const ::testing::TestParamInfo<ToldCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zelvorn
