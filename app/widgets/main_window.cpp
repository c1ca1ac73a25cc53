#include "app/widgets/main_window.h"

#include "app/tool_win.h"
#include "app/widgets/bindings.h"
#include "ui/texts.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace zelvorn {

namespace {

struct Geometry {
    int x, y, w, h;
};

template <typename W>
W* place(W* widget, Geometry g) {
    widget->setGeometry(g.x, g.y, g.w, g.h);
    return widget;
}

QLabel* label(QWidget* parent, Label& control, Geometry g, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = place(new QLabel(parent), g);
    l->setAlignment(align);
    bindLabel(l, control);
    return l;
}

// A bordered label that shows a value, named for screen readers by what the value is.
void valueLabel(QWidget* parent, Label& control, Geometry g, Qt::Alignment align, const QString& name) {
    auto* l = place(new QLabel(parent), g);
    l->setAlignment(align);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bindLabel(l, control, name);
}

void rule(QWidget* parent, Geometry g) {
    auto* line = place(new QFrame(parent), g);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
}

}  // namespace

MainWindow::MainWindow(Tool_Win& form, QWidget* parent) : QMainWindow(parent), programEnd_(form.services.programEnd) {
    UserActions& actions = form.actions;
    keepFocusWhileWithdrawn(actions);
    auto* client = new QWidget(this);
    client->setFixedSize(Client_Width, Client_Height);
    setCentralWidget(client);

    // Headings.
    label(client, form.lbl_src, {8, 4, 300, 18});
    rule(client, {8, 22, 300, 4});
    label(client, form.lbl_dist, {352, 4, 303, 18});
    rule(client, {352, 22, 303, 4});

    // Source pane, the command buttons, the arrow and the destination pane.
    const QString sourceHeading = view_texts::sourceSide();
    const QString destinationHeading = view_texts::destinationSide();
    for (int side : {0, 1}) {
        const QString& heading = side == 0 ? sourceHeading : destinationHeading;
        const int x = side == 0 ? 8 : 352;
        const int w = side == 0 ? 190 : 150;
        auto* drives = place(new DriveCombo(form.Drive_Lb[side], actions, client), {x, 28, w, 24});
        // Screen readers on Linux name a combo box by its current text, so the side is told by
        // the description.
        drives->setAccessibleName(view_texts::driveListName(heading));
        drives->setAccessibleDescription(view_texts::driveListName(heading));
        auto* dirs = place(new DirListView(form.Dir_Lb[side], actions, client), {x, 56, w, 126});
        dirs->setAccessibleName(view_texts::folderListName(heading));
    }
    // The source folder's files feed the movie list and are not shown.
    auto* destinationFiles = place(new FileListView(form.File_Lb[1], client), {506, 28, 100, 154});
    destinationFiles->setAccessibleName(view_texts::fileListName(destinationHeading));

    const std::pair<Button*, Geometry> commands[] = {
        {&form.cmdCopy, {204, 28, 100, 28}},   {&form.cmd_mov, {204, 60, 100, 28}},
        {&form.cmd_del, {204, 92, 100, 28}},   {&form.cmdInfo, {256, 130, 48, 52}},
        {&form.cmd_mkdir, {610, 142, 46, 40}}, {&form.cmd_Close, {575, 404, 80, 26}}};
    for (const auto& [button, g] : commands)
        bindButton(place(new QPushButton(client), g), *button, actions,
                   button == &form.cmd_Close ? UserActions::Kind::EndsProgram : UserActions::Kind::Command);

    // Both buttons are named ClieDir; the description tells a screen reader whose side each is on.
    const std::pair<int, Geometry> clieDirs[] = {{0, {204, 130, 50, 52}}, {1, {610, 28, 46, 110}}};
    for (const auto& [side, g] : clieDirs) {
        auto* button = place(new QPushButton(client), g);
        bindCheckBox(button, form.Chk_ClieDir[side], actions);
        button->setAccessibleDescription((side == 0 ? sourceHeading : destinationHeading) + QStringLiteral(" ClieDir"));
    }
    label(client, form.lb_arrow, {308, 96, 40, 18}, Qt::AlignCenter);

    // Information row.
    label(client, form.Label4, {8, 190, 136, 20});
    valueLabel(client, form.lbl_Selectsize, {146, 188, 110, 22}, Qt::AlignRight | Qt::AlignVCenter,
               form.Label4.caption());
    bindCheckBox(place(new QCheckBox(client), {264, 188, 130, 22}), form.chk_mqv, actions);
    label(client, form.Label3, {400, 190, 110, 20});
    valueLabel(client, form.lbl_DrvFsize, {512, 188, 143, 22}, Qt::AlignRight | Qt::AlignVCenter,
               form.Label3.caption());

    // The movie list.
    // The list takes its width from its set-up (9860 twips, 657 pixels), which leaves its columns
    // room beside the vertical scroll bar; it is centred in the client area.
    auto* movies = place(new ReportListView(form.ListView1, actions, client), {3, 216, 657, 182});
    movies->setAccessibleName(view_texts::movieListName());

    // Bottom row.
    valueLabel(client, form.lbl_sts, {8, 404, 330, 26}, Qt::AlignLeft | Qt::AlignVCenter, view_texts::statusName());
    bindCheckBox(place(new QCheckBox(client), {346, 404, 220, 26}), form.chk_Select, actions);

    setReadingOrder(client);
    buildMenus(form);
    auto applyTitle = [this, &form] { setWindowTitle(form.windowCaption.caption()); };
    applyTitle();
    connect(&form.windowCaption, &Control::changed, this, applyTitle);
    setAccessibleName(QStringLiteral("Zelvorn"));
    adjustSize();
    setFixedSize(sizeHint());
    // After the views' own: the controls are offered again by then.
    connect(&actions, &UserActions::offeredChanged, this, [this, &actions] {
        if (actions.offered() && focusBeforeRun_) focusBeforeRun_->setFocus();
    });
}

// A widget that loses its enabled state hands the focus on, here to 閉じる, the one control a
// run leaves offered: a key pressed after the run would end the program. The focus goes back.
void MainWindow::keepFocusWhileWithdrawn(UserActions& actions) {
    connect(&actions, &UserActions::offeredChanged, this, [this, &actions] {
        if (!actions.offered()) focusBeforeRun_ = focusWidget();
    });
}

// Tab walks the window as a reader sees it, not in the order the widgets were made: the source
// side, the commands beside it, the destination side, the row above the movie list, the list, the
// row under it, and 閉じる last.
void MainWindow::setReadingOrder(QWidget* client) {
    static const char* const order[] = {
        "Drive_Lb_0", "Dir_Lb_0",  "Chk_ClieDir_0", "cmdCopy",   "cmd_mov", "cmd_del",   "cmdInfo",    "Drive_Lb_1",
        "Dir_Lb_1",   "File_Lb_1", "Chk_ClieDir_1", "cmd_mkdir", "chk_mqv", "ListView1", "chk_Select", "cmd_Close"};
    QWidget* previous = nullptr;
    for (const char* name : order) {
        QWidget* next = client->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        if (!next) continue;
        if (previous) setTabOrder(previous, next);
        previous = next;
    }
}

void MainWindow::buildMenus(Tool_Win& form) {
    UserActions& actions = form.actions;
    auto addMenu = [this](Label& caption) {
        QMenu* menu = menuBar()->addMenu(caption.caption());
        menu->setAccessibleName(caption.caption());
        return menu;
    };
    bindAction(addMenu(form.mu_file)->addAction(form.mu_end.caption()), form.mu_end, actions,
               UserActions::Kind::EndsProgram);
    // The settings menu has no entries yet; it shows, greyed.
    addMenu(form.mu_setting)->setEnabled(false);
    bindAction(addMenu(form.mu_help)->addAction(form.mu_version.caption()), form.mu_version, actions);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (centred_) return;
    centred_ = true;
    if (QScreen* s = screen()) move(openingPlace(frameGeometry().size(), s->availableGeometry()));
}

QPoint openingPlace(const QSize& window, const QRect& available) {
    const auto along = [](int start, int room, int size) { return size > room ? start : start + (room - size) / 2; };
    return {along(available.x(), available.width(), window.width()),
            along(available.y(), available.height(), window.height())};
}

void MainWindow::closeEvent(QCloseEvent* event) {
    programEnd_.endProgram();
    QMainWindow::closeEvent(event);
}

}  // namespace zelvorn
