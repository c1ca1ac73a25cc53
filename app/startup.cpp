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
    lbl_src.setCaption(QStringLiteral("転送元"));
    lbl_dist.setCaption(QStringLiteral("転送先"));
    cmdCopy.setCaption(QStringLiteral("コピー"));
    cmd_mov.setCaption(QStringLiteral("移動"));
    cmd_del.setCaption(QStringLiteral("削除"));
    cmdInfo.setCaption(QStringLiteral("更新"));
    cmd_Close.setCaption(QStringLiteral("閉じる"));
    cmd_mkdir.setCaption(QStringLiteral("新規\r\n作成"));
    cmdCopy.setToolTip(QStringLiteral("選択されたファイルを転送先へコピーします"));
    cmd_mov.setToolTip(QStringLiteral("選択されたファイルを転送先へ移動します"));
    cmd_del.setToolTip(QStringLiteral("選択したファイルを削除します"));
    cmdInfo.setToolTip(QStringLiteral("ドライブの情報を更新します"));
    cmd_mkdir.setToolTip(QStringLiteral("転送先ドライブにディレクトリを作成します"));
    Chk_ClieDir[0].setToolTip(QStringLiteral("CLIEの基本ディレクトリを指定します"));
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
