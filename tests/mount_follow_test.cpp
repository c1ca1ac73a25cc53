// The drive lists follow the kernel's mount table: a card mounted below a mount root shows up in
// both lists, and goes again, while nothing else in the window moves.

#include "platform/proc_mount_watch.h"
#include "tests/support/form_fixture.h"
#include "tests/support/scoped_mount.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

namespace zelvorn {
namespace {

// Runs the event loop until the condition holds after the list has changed; the deadline only
// ends a test that would otherwise wait for ever.
bool waitUntil(DriveList& list, const std::function<bool()>& condition) {
    if (condition()) return true;
    QEventLoop loop;
    QObject::connect(&list, &Control::changed, &loop, [&] {
        if (condition()) loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

bool lists(const DriveList& list, const QString& entry) { return list.entries().contains(entry); }

class FollowingMounts : public ::testing::Test, public testing::FormFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(cardFolder));
        drives.table() = DriveTable::fromMounts(drives.files(), {mountRoot});
        drives.table().setWorkingDirectory(QStringLiteral("/"));
        // c: is the host's root, which has no base movie directory: one message a side.
        messages.expect(MissingFolder, Error).expect(MissingFolder, Error);
        form().Form_Load();
        messages.verify();
        form().followMounts(watch);
        ASSERT_TRUE(watch.watching());
        for (int side : {0, 1}) {
            for (Control* c : std::initializer_list<Control*>{&form().Drive_Lb[side], &form().Dir_Lb[side],
                                                              &form().Chk_ClieDir[side]}) {
                c->onChange = [this, handler = c->onChange] {
                    ++handlers;
                    handler();
                };
            }
            for (Control* c : std::initializer_list<Control*>{&form().Dir_Lb[side], &form().File_Lb[side]})
                QObject::connect(c, &Control::changed, [this] { ++folderReads; });
        }
        for (Control* c :
             std::initializer_list<Control*>{&form().lbl_sts, &form().lbl_DrvFsize, &form().lbl_Selectsize})
            QObject::connect(c, &Control::changed, [this] { ++folderReads; });
        QObject::connect(&form().ListView1, &QAbstractItemModel::modelReset, [this] { ++folderReads; });
    }

    // Where each side is: its drive, its folder, and the window's strings for them.
    QStringList sides() {
        Tool_Win& f = form();
        return {f.Drive_Lb[0].drive(), f.Dir_Lb[0].path(), f.Side_Drive[0], f.Side_Dir[0],
                f.Drive_Lb[1].drive(), f.Dir_Lb[1].path(), f.Side_Drive[1], f.Side_Dir[1]};
    }

    QTemporaryDir dir;
    const QString mountRoot = QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/media");
    const QString cardFolder = mountRoot + QStringLiteral("/CARD");
    const QString card = QStringLiteral("d: [CARD]");
    ProcMountWatch watch;
    int handlers = 0;
    int folderReads = 0;
};

TEST_F(FollowingMounts, ACardComesAndGoesInBothDriveListsAndNothingElseMoves) {
    const QStringList before = sides();
    {
        testing::ScopedMount mount(cardFolder, testing::ScopedMount::Tmpfs{"size=1m"});
        if (!mount.mounted()) GTEST_SKIP() << mount.problem();
        ASSERT_TRUE(waitUntil(form().Drive_Lb[1], [&] { return lists(form().Drive_Lb[1], card); }));
        EXPECT_TRUE(lists(form().Drive_Lb[0], card));
        EXPECT_EQ(sides(), before);

        ASSERT_EQ(mount.unmount(), 0);
        ASSERT_TRUE(waitUntil(form().Drive_Lb[1], [&] { return !lists(form().Drive_Lb[1], card); }));
        EXPECT_FALSE(lists(form().Drive_Lb[0], card));
    }
    EXPECT_EQ(sides(), before);
    EXPECT_EQ(handlers, 0);
    EXPECT_EQ(folderReads, 0) << "no folder, file or movie list re-read, no label written";
    EXPECT_EQ(messages.shownCount(), 2) << "only start-up's";
}

// The side on the card stays there when it goes, and hears that the drive is not ready once the
// user works on it; the other side's list no longer offers the card, and a card put in meanwhile
// takes another letter, so that the side's folder never names it.
TEST_F(FollowingMounts, ASideOnACardThatGoesStaysOnItUntilUsed) {
    testing::ScopedMount mount(cardFolder, testing::ScopedMount::Tmpfs{"size=1m"});
    if (!mount.mounted()) GTEST_SKIP() << mount.problem();
    ASSERT_TRUE(waitUntil(form().Drive_Lb[1], [&] { return lists(form().Drive_Lb[1], card); }));
    form().Drive_Lb[1].setDrive(card);  // the user's choice runs its handlers
    ASSERT_EQ(form().Dir_Lb[1].path(), QStringLiteral("d:\\"));
    const QStringList before = sides();
    handlers = folderReads = 0;

    ASSERT_EQ(mount.unmount(), 0);
    ASSERT_TRUE(waitUntil(form().Drive_Lb[0], [&] { return !lists(form().Drive_Lb[0], card); }));
    EXPECT_EQ(form().Drive_Lb[1].entries().filter(QStringLiteral("d:")), QStringList{card});
    EXPECT_EQ(sides(), before);
    EXPECT_EQ(handlers, 0);
    EXPECT_EQ(folderReads, 0);
    messages.verify();

    const QString otherFolder = mountRoot + QStringLiteral("/OTHER");
    ASSERT_TRUE(QDir().mkpath(otherFolder));
    testing::ScopedMount other(otherFolder, testing::ScopedMount::Tmpfs{"size=1m"});
    ASSERT_TRUE(other.mounted()) << other.problem();
    const QString otherCard = QStringLiteral("e: [OTHER]");
    ASSERT_TRUE(waitUntil(form().Drive_Lb[0], [&] { return lists(form().Drive_Lb[0], otherCard); }));
    EXPECT_EQ(form().Drive_Lb[1].entries().filter(QStringLiteral("d:")), QStringList{card});
    EXPECT_EQ(sides(), before);

    messages.expect(NotReady, Error);
    form().Chk_ClieDir[1].click();
    messages.verify();
}

// The letter waits for its card only while a side is on it: once the side has gone to another
// drive, the next card takes the letter, as it would any free one.
TEST_F(FollowingMounts, ALetterIsFreeAgainOnceTheSideHasLeftItsPulledCard) {
    const auto mountAt = [&](const char* name) {
        const QString folder = mountRoot + QLatin1Char('/') + QLatin1String(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        return std::make_unique<testing::ScopedMount>(folder, testing::ScopedMount::Tmpfs{"size=1m"});
    };
    const auto appears = [&](const QString& entry) {
        return waitUntil(form().Drive_Lb[0], [&] { return lists(form().Drive_Lb[0], entry); });
    };
    const auto first = mountAt("A");
    if (!first->mounted()) GTEST_SKIP() << first->problem();
    ASSERT_TRUE(appears(QStringLiteral("d: [A]")));
    auto pulled = mountAt("B");
    ASSERT_TRUE(appears(QStringLiteral("e: [B]")));
    form().Drive_Lb[1].setDrive(QStringLiteral("e: [B]"));

    pulled.reset();
    ASSERT_TRUE(waitUntil(form().Drive_Lb[0], [&] { return !lists(form().Drive_Lb[0], QStringLiteral("e: [B]")); }));
    form().Drive_Lb[1].setDrive(QStringLiteral("d: [A]"));
    const auto next = mountAt("N");
    ASSERT_TRUE(next->mounted()) << next->problem();
    ASSERT_TRUE(waitUntil(form().Drive_Lb[0],
                          [&] { return !form().Drive_Lb[0].entries().filter(QStringLiteral("[N]")).isEmpty(); }));
    EXPECT_EQ(form().Drive_Lb[0].entries().filter(QStringLiteral("[N]")), QStringList{QStringLiteral("e: [N]")});
}

}  // namespace
}  // namespace zelvorn
