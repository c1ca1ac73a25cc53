/*
 * Tests the window's controls, mostly against files in temporary drives: when check box and button
 * handlers run, how the folder, file and drive lists take paths, patterns and drives that come and
 * go, and how the report list sorts. A failure is checked by the error reporter's code, which
 * codeOf takes from a thrown Failure, giving 0 when nothing is thrown.
 */
#include "app/controls/location_lists.h"
#include "app/controls/report_list.h"
#include "app/controls/simple_controls.h"
#include "platform/failure.h"
#include "tests/support/temp_drives.h"
#include "transfer/error_reporter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <QFile>

namespace zelvorn {
namespace {

int codeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Failure& f) {
        return reporterCode(f);
    }
    return 0;
}

TEST(HandlerRule, ChangeRunsTheHandlerNestedAndAnUnchangedValueRunsNothing) {
    CheckBox outer, inner;
    std::vector<std::string> trace;
    outer.onChange = [&] {
        trace.push_back("outer begins");
        inner.setValue(outer.value());  // a handler that sets another control
        inner.setValue(outer.value());  // the same value again: nothing
        trace.push_back("outer ends");
    };
    inner.onChange = [&] { trace.push_back("inner " + std::to_string(inner.value())); };

    // From 0, setting 1 runs outer, whose first inner.setValue runs inner nested inside it; the
    // second finds inner already at 1 and runs nothing.
    outer.setValue(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begins", "inner 1", "outer ends"}));
    trace.clear();
    outer.setValue(1);
    EXPECT_TRUE(trace.empty());
    // click flips the box from 1 to 0 and runs the same chain with the new value.
    outer.click();
    EXPECT_EQ(outer.value(), 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begins", "inner 0", "outer ends"}));
}

TEST(HandlerRule, AHandlerThatSetsItsOwnControlBackEnds) {
    CheckBox box;
    int runs = 0;
    box.onChange = [&] {
        ++runs;
        box.setValue(1);
    };
    // From 0 this runs the handler once; its own setValue(1) finds 1 already there and stops the
    // chain.
    box.setValue(1);
    EXPECT_EQ(runs, 1);
    box.setValue(0);  // sets 1 again inside: one more run, which changes nothing further
    // Two more runs: one for the change to 0, one nested for the 1 it sets; the setValue(1) inside
    // that run finds no change.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(box.value(), 1);
}

TEST(Button, ClickRunsItsHandlerOnlyWhileEnabled) {
    Button button(QStringLiteral("COPY"));
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    button.click();
    button.setEnabled(false);
    button.click();
    EXPECT_EQ(clicks, 1);
}

TEST(DirList, SettingAMissingFolderOrADriveNotReadyFailsAndKeepsThePath) {
    testing::TempDrives drives;
    drives.makeDir(QStringLiteral("e:\\A\\B"));
    drives.makeDir(QStringLiteral("e:\\A\\C"));
    DirList list(drives.table(), drives.files());
    int changes = 0;
    list.onChange = [&] { ++changes; };

    // The path with a doubled backslash comes back as e:\A, one change; setting e:\A again is no
    // change and runs no handler.
    list.setPath(QStringLiteral("e:\\\\A"));
    EXPECT_EQ(list.path(), QStringLiteral("e:\\A"));
    EXPECT_EQ(list.subfolders(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(changes, 1);
    list.setPath(QStringLiteral("e:\\A"));
    EXPECT_EQ(changes, 1);

    // A missing folder fails with PathNotFound, an unknown or ejected drive with
    // DeviceUnavailable, and refresh on the ejected drive fails the same way; after each failure
    // the path and the change count are as before.
    EXPECT_EQ(codeOf([&] { list.setPath(QStringLiteral("e:\\NONE")); }), ErrorCode::PathNotFound);
    EXPECT_EQ(codeOf([&] { list.setPath(QStringLiteral("f:\\")); }), ErrorCode::DeviceUnavailable);
    drives.eject('e');
    EXPECT_EQ(codeOf([&] { list.setPath(QStringLiteral("e:\\A\\B")); }), ErrorCode::DeviceUnavailable);
    EXPECT_EQ(codeOf([&] { list.refresh(); }), ErrorCode::DeviceUnavailable);
    EXPECT_EQ(list.path(), QStringLiteral("e:\\A"));
    EXPECT_EQ(changes, 1);
}

TEST(FileList, PatternMatchesWithoutRegardToCaseAndLeavesOutHiddenAndUnaddressableNames) {
    testing::TempDrives drives;
    // Of these, only the names that end in .mai or .mqv, in any case, and do not start with a dot
    // should be listed; x.MAI.BAK ends otherwise.
    for (const char* name : {"M0001.MAI", "m0001.mqv", "b.Mai", "notes.txt", "x.MAI.BAK", ".hidden.MAI"})
        drives.writeFile(QStringLiteral("e:\\") + QLatin1String(name));
    // A folder whose name matches the pattern is still left out: only files are listed.
    drives.makeDir(QStringLiteral("e:\\FOLDER.MAI"));
    // Names no drive path leads back to: a backslash in it, or bytes that are not UTF-8.
    QFile(drives.hostPath(QStringLiteral("e:\\")) + QStringLiteral("/X\\Y.MAI")).open(QIODevice::WriteOnly);
    const QByteArray notUtf8 = QFile::encodeName(drives.hostPath(QStringLiteral("e:\\"))) + "/\xff\xfe.MAI";
    ::close(::open(notUtf8.constData(), O_CREAT | O_WRONLY, 0644));
    // The temporary folder reads its names as text, so it cannot remove this one itself.
    struct Unlink {
        QByteArray path;
        ~Unlink() { ::unlink(path.constData()); }
    } const removeNotUtf8{notUtf8};
    FileList list(drives.table(), drives.files());
    list.setPath(QStringLiteral("e:\\"));
    list.setPattern(QStringLiteral("*.mai;*.mqv"));
    // Entries come sorted with case ignored, so b.Mai comes before M0001.MAI.
    EXPECT_EQ(list.entries(),
              (QStringList{QStringLiteral("b.Mai"), QStringLiteral("M0001.MAI"), QStringLiteral("m0001.mqv")}));
    drives.writeFile(QStringLiteral("e:\\C.MQV"));
    // The list does not see C.MQV until refresh reads the folder again.
    EXPECT_EQ(list.entries().size(), 3);
    list.refresh();
    EXPECT_EQ(list.entries().size(), 4);
    EXPECT_EQ(codeOf([&] { list.setPath(QStringLiteral("e:\\NONE")); }), ErrorCode::PathNotFound);
    EXPECT_EQ(list.path(), QStringLiteral("e:\\"));
}

TEST(FilePattern, MatchesWildcardsWithoutRegardToCase) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.mai;*.mqv", "M0001.MAI", true},
        {"*.mai;*.mqv", "m0001.Mqv", true},
        {"*.mai;*.mqv", "M0001.MAI.BAK", false},
        {"*.mai;*.mqv", "MAI", false},
        {"*.mai;*.mqv", ".mai", true},
        {"*.*", "README", true},
        {"M??01.*", "M0001.MAI", true},
        {"M??01.*", "M001.MAI", false},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYcZ", false},
        {"", "A.MAI", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilePattern(QString::fromUtf8(c.pattern)).matches(QString::fromUtf8(c.name)), c.matches)
            << c.pattern << " " << c.name;
}

TEST(DriveList, SelectsByLetterAndRefusesAnUnknownDrive) {
    testing::TempDrives drives;
    DriveList list(drives.table(), drives.files());
    int changes = 0;
    list.onChange = [&] { ++changes; };
    // The letter alone selects the drive, which then shows with its label in brackets; naming e
    // again with another label is the same drive, so only one change is counted.
    list.setDrive(QStringLiteral("e:"));
    EXPECT_TRUE(list.drive().startsWith(QStringLiteral("e: [")));
    list.setDrive(QStringLiteral("E: [other label]"));
    EXPECT_EQ(changes, 1);
    // An unknown letter fails and leaves e selected.
    EXPECT_EQ(codeOf([&] { list.setDrive(QStringLiteral("q:")); }), ErrorCode::DeviceUnavailable);
    EXPECT_TRUE(list.drive().startsWith(QStringLiteral("e:")));
}

// Cards come and go under both sides' lists: each list offers the new set and keeps its
// selection, runs no handler, and a side whose card went still shows that card's entry.
TEST(DriveList, FollowsTheDrivesAndKeepsItsSelectionEvenOnADriveThatWent) {
    const auto volumes = [](std::initializer_list<const char*> names) {
        QStringList folders;
        for (const char* name : names) folders << QStringLiteral("/media/me/") + QLatin1String(name);
        return folders;
    };
    PosixFileSystem files;
    // Volumes A, B and C become d: [A], e: [B] and f: [C] after drive c, whose text the test reads
    // from the table.
    DriveTable table = DriveTable::fromVolumes(files, volumes({"A", "B", "C"}), nullptr);
    table.setWorkingDirectory(QStringLiteral("/"));
    const QString c = table.find(QLatin1Char('c'))->text();
    DriveList source(table, files), destination(table, files);
    destination.setDrive(QStringLiteral("e:"));
    ASSERT_EQ(destination.drive(), QStringLiteral("e: [B]"));
    int handlers = 0, shown = 0;
    for (DriveList* list : {&source, &destination}) {
        list->onChange = [&] { ++handlers; };
        QObject::connect(list, &Control::changed, [&] { ++shown; });
    }
    const auto tableBecomes = [&](const QStringList& folders) {
        // Each new table is built with the old one given, so letters stay put: after B goes, C is
        // still f.
        table = DriveTable::fromVolumes(files, folders, &table);
        source.drivesChanged();
        destination.drivesChanged();
    };

    tableBecomes(volumes({"A", "B", "C", "D"}));
    const QStringList all{c, "d: [A]", "e: [B]", "f: [C]", "g: [D]"};
    EXPECT_EQ(source.entries(), all);
    EXPECT_EQ(destination.entries(), all);

    tableBecomes(volumes({"A", "C", "D"}));
    EXPECT_EQ(source.entries(), (QStringList{c, "d: [A]", "f: [C]", "g: [D]"}));
    EXPECT_EQ(destination.entries(), all) << "the side's own drive stays shown, in its place";
    EXPECT_EQ(source.drive(), c);
    EXPECT_EQ(destination.drive(), QStringLiteral("e: [B]"));
    EXPECT_EQ(handlers, 0);
    // Two new sets for two lists: the changed signal fires once per list per set, while no
    // onChange runs.
    EXPECT_EQ(shown, 4) << "each list shows each new set";

    // Source can no longer pick e; once destination leaves e for f, its handler runs and e drops
    // out of its list too.
    EXPECT_EQ(codeOf([&] { source.setDrive(QStringLiteral("e:")); }), ErrorCode::DeviceUnavailable);
    destination.setDrive(QStringLiteral("f:"));
    EXPECT_EQ(handlers, 1);
    EXPECT_EQ(destination.entries(), source.entries()) << "a drive that went leaves the list with the side";
}

TEST(ReportList, SortsByTheKeyColumnsTextAndKeepsSelectionWithItsRow) {
    ReportList list;
    // With sorted set, setRows orders the rows by the first column as text, case ignored.
    list.sorted = true;
    for (const char* header : {"FileName", "SourceName", "Size"}) list.addColumn({QLatin1String(header)});
    list.setRows({{"B.MAI", "zeta", "999"}, {"A.MAI", "alpha", "1,024"}, {"C.MAI", "Beta", "0"}});
    EXPECT_EQ(list.text(0), QStringLiteral("A.MAI"));
    list.setSelected(2, true);  // C.MAI
    // Sorting by Size as text puts "0" first, so C.MAI moves to row 0 and its selection goes with
    // it.
    list.setSortKey(2);
    EXPECT_EQ(list.text(0), QStringLiteral("C.MAI"));
    EXPECT_EQ(list.text(1), QStringLiteral("A.MAI"));  // "1,024" sorts before "999" as text
    EXPECT_EQ(list.selectedRows(), std::vector<int>{0});
    // Sorting by source name moves C.MAI to row 1, and the selection follows it there.
    list.setSortKey(1);
    EXPECT_EQ(list.text(1), QStringLiteral("C.MAI"));  // "Beta" between "alpha" and "zeta"
    EXPECT_TRUE(list.isSelected(1));
}

}  // namespace
}  // namespace zelvorn
