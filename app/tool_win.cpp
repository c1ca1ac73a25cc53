#include "app/tool_win.h"

#include "app/app_info.h"
#include "app/file_module.h"
#include "movies/movie_pairs.h"

namespace zelvorn {

Tool_Win::Tool_Win(Services services_)
    : services(services_), Drive_Lb(services_.drives), Dir_Lb(services_.drives), File_Lb(services_.drives) {
    nameControls();
    connectHandlers();
}

// Names that views, tests and the accessibility tree find the controls by.
void Tool_Win::nameControls() {
    const std::pair<QObject*, const char*> named[] = {{&lbl_src, "lbl_src"},
                                                      {&lbl_dist, "lbl_dist"},
                                                      {&cmdCopy, "cmdCopy"},
                                                      {&cmd_mov, "cmd_mov"},
                                                      {&cmd_del, "cmd_del"},
                                                      {&cmdInfo, "cmdInfo"},
                                                      {&cmd_mkdir, "cmd_mkdir"},
                                                      {&cmd_Close, "cmd_Close"},
                                                      {&ListView1, "ListView1"},
                                                      {&Label4, "Label4"},
                                                      {&lbl_Selectsize, "lbl_Selectsize"},
                                                      {&Label3, "Label3"},
                                                      {&lbl_DrvFsize, "lbl_DrvFsize"},
                                                      {&chk_mqv, "chk_mqv"},
                                                      {&chk_Select, "chk_Select"},
                                                      {&lbl_sts, "lbl_sts"},
                                                      {&lb_arrow, "lb_arrow"},
                                                      {&mu_end, "mu_end"},
                                                      {&mu_version, "mu_version"}};
    for (const auto& [control, name] : named) control->setObjectName(QLatin1String(name));
    for (int side : {0, 1}) {
        const QString index = QLatin1Char('_') + QString::number(side);
        Drive_Lb[side].setObjectName(QStringLiteral("Drive_Lb") + index);
        Dir_Lb[side].setObjectName(QStringLiteral("Dir_Lb") + index);
        File_Lb[side].setObjectName(QStringLiteral("File_Lb") + index);
        Chk_ClieDir[side].setObjectName(QStringLiteral("Chk_ClieDir") + index);
    }
}

void Tool_Win::connectHandlers() {
    for (int16_t side : {0, 1}) {
        Drive_Lb[side].onChange = [this, side] { Drive_Lb_Change(side); };
        Dir_Lb[side].onChange = [this, side] { Dir_Lb_Change(side); };
        Chk_ClieDir[side].onChange = [this, side] { Chk_ClieDir_Click(side); };
    }
    chk_Select.onChange = [this] { chk_Select_Click(); };
    ListView1.onClick = [this] { ListView1_Click(); };
    ListView1.onColumnClick = [this](int index) { ListView1_ColumnClick(index); };
    cmdInfo.onClick = [this] { cmdInfo_Click(); };
    cmd_Close.onClick = [this] { cmd_Close_Click(); };
    mu_end.onClick = [this] { mu_end_Click(); };
    mu_version.onClick = [this] { mu_version_Click(); };
}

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
        Drive_Lb[side].refresh();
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

void Tool_Win::mu_version_Click() {}

}  // namespace zelvorn
