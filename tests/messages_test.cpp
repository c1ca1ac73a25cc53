/*
 * Checks two outputs of Tool_Win from the form fixture. Status_Disp rewrites the status label from
 * an operation kind and two counts. Msg_Disp shows a fixed message box by number. Both are
 * observed through the fixture's message recorder.
 */
#include "platform/operation.h"
#include "tests/support/form_fixture.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

namespace zelvorn {
namespace {

class StatusMessages : public ::testing::Test, public testing::FormFixture {};

TEST_F(StatusMessages, StatusLineShowsTheKindWithCountsOrTheEndOrNothing) {
    const struct {
        uint8_t kind;
        int16_t count;
        int32_t total;
        const char* text;
    } cases[] = {
        {operationCode(Operation::Copy), 2, 5, "ファイルのコピー中です。( 2 / 5 )"},
        {operationCode(Operation::Move), 1, 1, "ファイルの移動中です。( 1 / 1 )"},
        {operationCode(Operation::Delete), 32767, 100000, "ファイルの削除中です。( 32767 / 100000 )"},
        {operationCode(Operation::Copy), -1, 0, "ファイルのコピー中です。( -1 / 0 )"},
        {Status_Ended, 3, 9, "終了しました。"},
        {0, 1, 1, ""},
        {4, 1, 1, ""},
        {254, 1, 1, ""},
    };
    Tool_Win& f = form();
    for (const auto& c : cases) {
        // Setting a known caption first lets an empty expected text prove that kinds 0, 4 and 254
        // cleared the label rather than leaving it alone.
        f.lbl_sts.setCaption(QStringLiteral("before"));
        f.Status_Disp(c.kind, c.count, c.total);
        EXPECT_EQ(f.lbl_sts.caption(), QString::fromUtf8(c.text)) << int(c.kind);
    }
    // None of the status cases may open a message box.
    EXPECT_EQ(messages.shownCount(), 0);
}

TEST_F(StatusMessages, MessagesShowTheirFixedTextUnderTheProgramsTitle) {
    const QString path = QStringLiteral("e:\\MQ_ROOT\\100MQV01\\A.MQV");
    const struct {
        int16_t number;
        QString name;
        const char* text;
    } cases[] = {
        {MessageNumber::NotEnoughSpace, path, "空容量が足りません"},
        {MessageNumber::SameLocation, QString(), "転送先のドライブまたはディレクトリを変更してください"},
        {MessageNumber::SameLocation, path, "転送先のドライブまたはディレクトリを変更してください"},
        {MessageNumber::FileMissing, path, "MAIに対応したファイルe:\\MQ_ROOT\\100MQV01\\A.MQVファイルが見つかりません"},
        {MessageNumber::FileMissing, QString(), "MAIに対応したファイルファイルが見つかりません"},
    };
    Tool_Win& f = form();
    for (const auto& c : cases) {
        // Each expectation names the text, the program's title and a single Ok button, and it is
        // checked before the next case runs.
        messages.expect(QString::fromUtf8(c.text), QStringLiteral("Zelvorn"), MessageButtons::Ok);
        f.Msg_Disp(c.number, c.name);
        messages.verify();
    }
    // Numbers with no text show nothing, so the count stays at the five boxes from the table.
    for (int16_t unknown : {0, 1, 5}) f.Msg_Disp(unknown, path);
    EXPECT_EQ(messages.shownCount(), 5) << "no other number shows a box";
}

}  // namespace
}  // namespace zelvorn
