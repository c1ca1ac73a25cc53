// Start-up and ending of the program.

#include "app/file_module.h"
#include "app/tool_win.h"
#include "movies/movie_pairs.h"
#include "platform/app_info.h"

namespace zelvorn {

void Tool_Win::Form_Load() {
    Caption_Set_Func();
    windowCaption.setCaption(App::Title);
    lbl_Selectsize.setCaption(QString());
    lbl_DrvFsize.setCaption(QString());
    lbl_sts.setCaption(QString());
    Side_Init_Func();
    chk_Select.setValue(1);
    ListView_Setup();
}

void Tool_Win::Caption_Set_Func() {
    const WindowTexts& texts = windowTexts();
    lbl_src.setCaption(texts.source);
    lbl_dist.setCaption(texts.destination);
    cmdCopy.setCaption(texts.copy);
    cmd_mov.setCaption(texts.move);
    cmd_del.setCaption(texts.remove);
    cmdInfo.setCaption(texts.refresh);
    cmd_Close.setCaption(texts.close);
    cmd_mkdir.setCaption(texts.newFolder);
    cmdCopy.setToolTip(texts.copyTip);
    cmd_mov.setToolTip(texts.moveTip);
    cmd_del.setToolTip(texts.removeTip);
    cmdInfo.setToolTip(texts.refreshTip);
    cmd_mkdir.setToolTip(texts.newFolderTip);
    Chk_ClieDir[0].setToolTip(texts.cardFoldersTip);
}

void Tool_Win::Side_Init_Func() {
    for (int16_t side : {0, 1}) {
        Side_Drive[side] = QStringLiteral("c:");
        Side_Dir[side] = QStringLiteral("\\");
        Drive_Lb[side].refresh(drivesInUse());
        File_Lb[side].setPattern(Pair_Pattern);
        // A host without a c: drive gets the not-ready message instead of a dead start.
        trapFailures(services.messages, QStringLiteral("Side_Init_Func()"),
                     [&] { Drive_Lb[side].setDrive(QStringLiteral("c:")); });
        Chk_ClieDir[side].setValue(1);
        trapFailures(services.messages, QStringLiteral("Side_Init_Func()"),
                     [&] { File_Lb[side].setPath(Dir_Lb[side].path()); });
    }
}

void Tool_Win::cmd_Close_Click() { services.programEnd.endProgram(); }

void Tool_Win::mu_end_Click() { services.programEnd.endProgram(); }

void Tool_Win::mu_version_Click() { services.versionWindow.show(); }

}  // namespace zelvorn
