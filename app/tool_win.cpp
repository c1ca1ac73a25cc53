// The main window's construction: control names and the wiring of every handler.

#include "app/tool_win.h"

#include "app/routine_names.h"

namespace zelvorn {

// Names are set before handlers are connected, and both run after Startup's construction has
// finished.
Tool_Win::Tool_Win(Services services_) : Startup(services_) {
    nameControls();
    connectHandlers();
}

// Names that views, tests and the accessibility tree find the controls by.
void Tool_Win::nameControls() {
    // clang-format off
    const std::pair<QObject*, const char*> named[] = {
        {&lbl_src, "lbl_src"}, {&lbl_dist, "lbl_dist"}, {&cmdCopy, "cmdCopy"}, {&cmd_mov, "cmd_mov"},
        {&cmd_del, "cmd_del"}, {&cmdInfo, "cmdInfo"}, {&cmd_mkdir, "cmd_mkdir"}, {&cmd_Close, "cmd_Close"},
        {&ListView1, "ListView1"}, {&Label4, "Label4"}, {&lbl_Selectsize, "lbl_Selectsize"}, {&Label3, "Label3"},
        {&lbl_DrvFsize, "lbl_DrvFsize"}, {&chk_mqv, "chk_mqv"}, {&chk_Select, "chk_Select"}, {&lbl_sts, "lbl_sts"},
        {&lb_arrow, "lb_arrow"}, {&mu_end, "mu_end"}, {&mu_version, "mu_version"}};
    // clang-format on
    for (const auto& [control, name] : named) control->setObjectName(QLatin1String(name));
    // Each per-side control gets _0 or _1 after its name; for example, Dir_Lb_1 is the
    // destination's folder tree.
    for (int side : {0, 1}) {
        const QString index = QLatin1Char('_') + QString::number(side);
        Drive_Lb[side].setObjectName(QStringLiteral("Drive_Lb") + index);
        Dir_Lb[side].setObjectName(QStringLiteral("Dir_Lb") + index);
        File_Lb[side].setObjectName(QStringLiteral("File_Lb") + index);
        Chk_ClieDir[side].setObjectName(QStringLiteral("Chk_ClieDir") + index);
    }
}

// Each handler with the routine name that its failures are reported under.
void Tool_Win::connectHandlers() {
    // side is captured by value, so each lambda keeps the side it was made for.
    for (int16_t side : {0, 1}) {
        Drive_Lb[side].handlerName = sideName("Drive_Lb_Change", side);
        Drive_Lb[side].onChange = [this, side] { Drive_Lb_Change(side); };
        Dir_Lb[side].handlerName = sideName("Dir_Lb_Change", side);
        Dir_Lb[side].onChange = [this, side] { Dir_Lb_Change(side); };
        // Both sides' boxes report under the single name cmd_mai_click(), which is the name
        // Chk_ClieDir_Click traps its own failures under.
        Chk_ClieDir[side].handlerName = QStringLiteral("cmd_mai_click()");
        Chk_ClieDir[side].onChange = [this, side] { Chk_ClieDir_Click(side); };
    }
    chk_Select.handlerName = QStringLiteral("chk_Select_Click()");
    chk_Select.onChange = [this] { chk_Select_Click(); };
    ListView1.handlerName = QStringLiteral("ListView1_Click()");
    ListView1.onClick = [this] { ListView1_Click(); };
    // ListView1 has one handlerName, set for its click; the column click and key handlers are
    // wired without a name of their own.
    ListView1.onColumnClick = [this](int index) { ListView1_ColumnClick(index); };
    ListView1.onKeyDown = [this](int keyCode, int shift) { ListView1_KeyDown(keyCode, shift); };

    // These names match the ones the routines trap their failures under; for example,
    // cmd_mkdir_Click also traps under cmd_mkdir_Click().
    const std::pair<Button*, const char*> buttons[] = {
        {&cmdCopy, "cmdCopy_Click()"}, {&cmd_mov, "cmd_mov_Click()"},      {&cmd_del, "cmd_del_Click()"},
        {&cmdInfo, "cmdInfo_Click()"}, {&cmd_mkdir, "cmd_mkdir_Click()"},  {&cmd_Close, "cmd_Close_Click()"},
        {&mu_end, "mu_end_Click()"},   {&mu_version, "mu_version_Click()"}};
    for (const auto& [button, name] : buttons) button->handlerName = QLatin1String(name);
    // Each handler captures this, so a click calls into this window's routines for as long as the
    // control keeps the handler.
    cmdCopy.onClick = [this] { cmdCopy_Click(); };
    cmd_mov.onClick = [this] { cmd_mov_Click(); };
    cmd_del.onClick = [this] { cmd_del_Click(); };
    cmd_mkdir.onClick = [this] { cmd_mkdir_Click(); };
    cmdInfo.onClick = [this] { cmdInfo_Click(); };
    cmd_Close.onClick = [this] { cmd_Close_Click(); };
    mu_end.onClick = [this] { mu_end_Click(); };
    mu_version.onClick = [this] { mu_version_Click(); };
}

}  // namespace zelvorn
