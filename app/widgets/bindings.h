#pragma once
// Widgets that show a control's value and hand the user's action to the control's setter.
// They decide nothing: every action goes through the window's UserActions, which may refuse it
// (the view then shows the control's value again) and reports a failure that escapes a handler.

#include "app/controls/location_lists.h"
#include "app/controls/report_list.h"
#include "app/controls/simple_controls.h"
#include "app/user_actions.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeView>

class QAbstractButton;
class QAction;
class QLabel;
class QWidget;

namespace zelvorn {

// The widget takes the control's object name; for a Control also its tool tip and enabled state,
// and where offeredBy is given, it is enabled only while offeredBy offers the commands.
void bindCommon(QWidget* widget, QObject& control);
void bindCommon(QWidget* widget, Control& control, const UserActions* offeredBy = nullptr);
// A label's accessible name is its caption; a label whose caption is a value takes the given name,
// and its caption becomes its accessible description.
void bindLabel(QLabel* label, Label& control, const QString& accessibleName = {});
// A button: its click goes to the control, as an action of the given kind. A failure that escapes
// is reported under the control's handler name, here and in every view below.
void bindButton(QAbstractButton* button, Button& control, UserActions& actions,
                UserActions::Kind kind = UserActions::Kind::Command);
// A menu entry that clicks a button control.
void bindAction(QAction* action, Button& control, UserActions& actions,
                UserActions::Kind kind = UserActions::Kind::Command);
// A check box or a toggle button.
void bindCheckBox(QAbstractButton* box, CheckBox& control, UserActions& actions);

class DriveCombo : public QComboBox {
    Q_OBJECT
public:
    DriveCombo(DriveList& list, UserActions& actions, QWidget* parent = nullptr);

protected:
    // A turn of the wheel over a list the user is not in must not change the side's drive.
    void wheelEvent(QWheelEvent* event) override;

private:
    void showValue();
    DriveList& list_;
};

// The folder's ancestors from the root down, then its subfolders, indented like a tree.
// Double-click or Enter opens the folder.
class DirListView : public QListWidget {
    Q_OBJECT
public:
    DirListView(DirList& list, UserActions& actions, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue();
    void open(QListWidgetItem* item);
    DirList& list_;
    UserActions& actions_;
};

class FileListView : public QListWidget {
    Q_OBJECT
public:
    explicit FileListView(FileList& list, QWidget* parent = nullptr);

private:
    void showValue();
    FileList& list_;
};

// The report list view: a click of the mouse anywhere in it, empty space too, is its Click
// event; selecting with the keyboard is not.
class ReportListView : public QTreeView {
    Q_OBJECT
public:
    ReportListView(ReportList& list, UserActions& actions, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyOptions();
    ReportList& list_;
    UserActions& actions_;
};

}  // namespace zelvorn
