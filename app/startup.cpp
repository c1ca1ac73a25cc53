/*
 * Prepares the window once before it is shown. It sets captions and tool tips from windowTexts,
 * clears the labels, puts both sides on c: with the card-folders box on, and then sets up the
 * movie list's columns. The close button and the end menu both end the program through programEnd,
 * and the version menu shows the version window.
 */
#include "app/startup.h"

#include "movies/movie_pairs.h"
#include "texts/app_info.h"
#include "transfer/error_reporter.h"

namespace zelvorn {

void Startup::Form_Load() {
    Caption_Set_Func();
    windowCaption.setCaption(App::Title);
    lbl_Selectsize.setCaption(QString());
    lbl_DrvFsize.setCaption(QString());
    lbl_sts.setCaption(QString());
    Side_Init_Func();
    // ListView_Setup, called next, sets the switch back to 0, so the window opens with it at 0.
    chk_Select.setValue(1);
    ListView_Setup();
}

void Startup::Caption_Set_Func() {
    const WindowTexts& t = windowTexts();
    const std::pair<Control*, const QString*> captions[] = {
        {&lbl_src, &t.source}, {&lbl_dist, &t.destination}, {&cmdCopy, &t.copy},    {&cmd_mov, &t.move},
        {&cmd_del, &t.remove}, {&cmdInfo, &t.refresh},      {&cmd_Close, &t.close}, {&cmd_mkdir, &t.newFolder}};
    for (const auto& [control, caption] : captions) control->setCaption(*caption);
    // Only side 0's card-folders box gets a tool tip; side 1's has none.
    const std::pair<Control*, const QString*> toolTips[] = {
        {&cmdCopy, &t.copyTip},    {&cmd_mov, &t.moveTip},        {&cmd_del, &t.removeTip},
        {&cmdInfo, &t.refreshTip}, {&cmd_mkdir, &t.newFolderTip}, {&Chk_ClieDir[0], &t.cardFoldersTip}};
    for (const auto& [control, toolTip] : toolTips) control->setToolTip(*toolTip);
}

void Startup::Side_Init_Func() {
    for (int16_t side : {0, 1}) {
        Side_Drive[side] = QStringLiteral("c:");
        Side_Dir[side] = QStringLiteral("\\");
        // drivesInUse reads both sides' letters, so during side 0's pass side 1's list may not
        // have its drive yet.
        Drive_Lb[side].refresh(drivesInUse());
        File_Lb[side].setPattern(Pair_Pattern);
        // A host without a c: drive gets the not-ready message instead of a dead start.
        trapFailures(services.messages, QStringLiteral("Side_Init_Func()"),
                     [&] { Drive_Lb[side].setDrive(QStringLiteral("c:")); });
        Chk_ClieDir[side].setValue(1);
        // A failure here is reported and does not stop side 1's set-up.
        trapFailures(services.messages, QStringLiteral("Side_Init_Func()"),
                     [&] { File_Lb[side].setPath(Dir_Lb[side].path()); });
    }
}

void Startup::cmd_Close_Click() { services.programEnd.endProgram(); }

void Startup::mu_end_Click() { services.programEnd.endProgram(); }

void Startup::mu_version_Click() { services.versionWindow.show(); }

}  // namespace zelvorn
