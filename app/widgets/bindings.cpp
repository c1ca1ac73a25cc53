/*
 * Binds each widget to its control both ways: a lambda re-applies the control's caption, value or
 * state whenever the control emits changed, and each user gesture reaches the control through
 * UserActions::take under the control's handler name. Since a widget may already show the gesture
 * when take refuses it or the control keeps its old value, the views re-read the control
 * afterwards, with the widget's signals blocked where they would otherwise fire.
 */
#include "app/widgets/bindings.h"

#include "ui/display_text.h"
#include "ui/twips.h"

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace zelvorn {

namespace {

// Windows key codes, which the list's key handler receives.
int windowsKeyCode(int qtKey) {
    // Delete and Return/Enter are mapped; any other key in Qt's printable ASCII range passes
    // through as its Qt code, and the rest become 0, which keyPressEvent does not report.
    switch (qtKey) {
    case Qt::Key_Delete:
        return KeyCode::Delete;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyCode::Return;
    default:
        return qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde ? qtKey : 0;
    }
}

// Bits: Shift 1, Control 2, Alt 4, so Ctrl+Shift gives 3.
int shiftState(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

}  // namespace

// The object name is what MainWindow::setReadingOrder finds each widget by.
void bindCommon(QWidget* widget, QObject& control) { widget->setObjectName(control.objectName()); }

void bindCommon(QWidget* widget, Control& control, const UserActions* offeredBy) {
    bindCommon(widget, static_cast<QObject&>(control));
    auto apply = [widget, &control, offeredBy] {
        widget->setToolTip(control.toolTip());
        // Both signals re-run this lambda, so a change to either the control's enabled state or
        // the offer recomputes the whole condition.
        widget->setEnabled(control.enabled() && (!offeredBy || offeredBy->offered()));
    };
    apply();
    QObject::connect(&control, &Control::changed, widget, apply);
    if (offeredBy) QObject::connect(offeredBy, &UserActions::offeredChanged, widget, apply);
}

void bindLabel(QLabel* label, Label& control, const QString& accessibleName) {
    if (!accessibleName.isEmpty()) label->setAccessibleName(accessibleName);
    // A value label is named by its heading; its value is its description, so a screen reader
    // hears the status text, the total and the free space as they change.
    auto apply = [label, &control, isValue = !accessibleName.isEmpty()] {
        label->setText(displayText(control.caption()));
        // A value label keeps the accessible name given to it and takes its caption as
        // description; a heading's caption is its name.
        if (isValue) {
            label->setAccessibleDescription(displayText(control.caption()));
        } else
            label->setAccessibleName(displayText(control.caption()));
    };
    apply();
    QObject::connect(&control, &Control::changed, label, apply);
    bindCommon(label, control);
}

void bindButton(QAbstractButton* button, Button& control, UserActions& actions, UserActions::Kind kind) {
    auto apply = [button, &control] {
        button->setText(displayText(control.caption()));
        // Newlines are removed only from the accessible name; the visible text keeps its line
        // breaks.
        button->setAccessibleName(displayText(control.caption()).remove(QLatin1Char('\n')));
    };
    apply();
    QObject::connect(&control, &Control::changed, button, apply);
    QObject::connect(button, &QAbstractButton::clicked, button, [&control, &actions, kind] {
        actions.take(
            control.handlerName, [&] { control.click(); }, kind);
    });
    // Only Command buttons follow the offer, so an EndsProgram button stays enabled through a run.
    bindCommon(button, control, kind == UserActions::Kind::Command ? &actions : nullptr);
}

void bindAction(QAction* action, Button& control, UserActions& actions, UserActions::Kind kind) {
    QObject::connect(action, &QAction::triggered, action, [&control, &actions, kind] {
        actions.take(
            control.handlerName, [&] { control.click(); }, kind);
    });
    // The entry follows only the offer, not the control's own enabled state.
    if (kind == UserActions::Kind::Command)
        QObject::connect(&actions, &UserActions::offeredChanged, action,
                         [action, &actions] { action->setEnabled(actions.offered()); });
}

void bindCheckBox(QAbstractButton* box, CheckBox& control, UserActions& actions) {
    box->setCheckable(true);
    auto apply = [box, &control] {
        // Blocks the box's signals while the control's state is written in.
        const QSignalBlocker quiet(box);
        box->setText(displayText(control.caption()));
        box->setAccessibleName(displayText(control.caption()));
        box->setChecked(control.value() != 0);
    };
    apply();
    QObject::connect(&control, &Control::changed, box, apply);
    // Qt has already toggled the box by the time clicked fires; after a refused or ignored click
    // the box is set back to the control's value.
    QObject::connect(box, &QAbstractButton::clicked, box, [box, &control, &actions] {
        actions.take(control.handlerName, [&] { control.click(); });
        const QSignalBlocker quiet(box);
        box->setChecked(control.value() != 0);
    });
    bindCommon(box, control, &actions);
}

DriveCombo::DriveCombo(DriveList& list, UserActions& actions, QWidget* parent) : QComboBox(parent), list_(list) {
    // Strong focus pairs with wheelEvent: the user must click or tab into the list before the
    // wheel changes the drive.
    setFocusPolicy(Qt::StrongFocus);
    showValue();
    connect(&list, &Control::changed, this, &DriveCombo::showValue);
    // activated fires only for a user's choice, not for showValue's own setCurrentIndex.
    connect(this, &QComboBox::activated, this, [this, &actions](int index) {
        const QString text = itemText(index);
        actions.take(list_.handlerName, [&] { list_.setDrive(text); });
        showValue();
    });
    bindCommon(this, list, &actions);
}

void DriveCombo::wheelEvent(QWheelEvent* event) {
    // An ignored event goes on to the parent, so the window can still scroll.
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

void DriveCombo::showValue() {
    const QSignalBlocker quiet(this);
    clear();
    addItems(list_.entries());
    // A drive not among the entries gives index -1: no item shows as current.
    setCurrentIndex(findText(list_.drive()));
}

DirListView::DirListView(DirList& list, UserActions& actions, QWidget* parent)
    : QListWidget(parent), list_(list), actions_(actions) {
    showValue();
    connect(&list, &Control::changed, this, &DirListView::showValue);
    connect(this, &QListWidget::itemActivated, this, &DirListView::open);
    bindCommon(this, list, &actions);
}

// For C:\a\b the rows are "C:\", "  a", "    b", then each subfolder indented six spaces; row 2,
// the folder itself, becomes current.
void DirListView::showValue() {
    clear();
    const DrivePath& path = list_.location();
    const QString indentUnit = QStringLiteral("  ");
    addItem(QString(path.letter) + QStringLiteral(":\\"));
    for (qsizetype i = 0; i < path.parts.size(); ++i) addItem(indentUnit.repeated(i + 1) + path.parts[i]);
    const QString childIndent = indentUnit.repeated(path.parts.size() + 1);
    for (const QString& sub : list_.subfolders()) addItem(childIndent + sub);
    setCurrentRow(static_cast<int>(path.parts.size()));
}

void DirListView::keyPressEvent(QKeyEvent* event) {
    // Enter opens the current row; other keys keep the list's own handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        open(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirListView::open(QListWidgetItem* item) {
    const int at = row(item);
    DrivePath target = list_.location();
    // Rows 0 to parts.size() are the root and ancestors; for C:\a\b, ancestors is 3, so row 1
    // trims the path to C:\a, row 0 to C:\, and row 4 opens the second subfolder.
    const int ancestors = static_cast<int>(target.parts.size()) + 1;
    if (at < ancestors) {
        while (target.parts.size() > at) target.parts.removeLast();
    } else {
        target = target.child(list_.subfolders().value(at - ancestors));
    }
    // On refusal the rows are rebuilt so the highlight returns to the current folder.
    if (!actions_.take(list_.handlerName, [&] { list_.setPath(target.text()); })) showValue();
}

FileListView::FileListView(FileList& list, QWidget* parent) : QListWidget(parent), list_(list) {
    showValue();
    connect(&list, &Control::changed, this, &FileListView::showValue);
    bindCommon(this, list);
}

void FileListView::showValue() {
    clear();
    addItems(list_.entries());
}

ReportListView::ReportListView(ReportList& list, UserActions& actions, QWidget* parent)
    : QTreeView(parent), list_(list), actions_(actions) {
    // The list's own selection model is used, so the control reads the same selection the user
    // sees.
    setModel(&list);
    setSelectionModel(list.selectionModel());
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    // Sections count from 0 here; the control takes columns from 1, so the first column reports 1.
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int section) { actions_.take(list_.handlerName, [&] { list_.columnClick(section + 1); }); });
    // Column widths and options are re-applied whenever the model gains columns or is reset.
    connect(&list, &QAbstractItemModel::columnsInserted, this, &ReportListView::applyOptions);
    connect(&list, &QAbstractItemModel::modelReset, this, &ReportListView::applyOptions);
    applyOptions();
    bindCommon(this, list);
    connect(&actions, &UserActions::offeredChanged, this, [this] { setEnabled(actions_.offered()); });
}

void ReportListView::applyOptions() {
    setHeaderHidden(!list_.showHeaders);
    setSelectionMode(list_.multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // A width of 0 or less keeps the view's current width.
    if (list_.widthTwips > 0) resize(pixels(list_.widthTwips), height());
    const auto& columns = list_.columns();
    for (size_t i = 0; i < columns.size(); ++i) setColumnWidth(static_cast<int>(i), pixels(columns[i].widthTwips));
    if (!list_.hideSelection) {
        // The selection stays as visible as with the focus.
        QPalette p = palette();
        // Copies the active highlight into the inactive group so the selection looks the same
        // without focus.
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
        setPalette(p);
    }
}

void ReportListView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    // The base class updates the selection first, so the control's click handler sees the row just
    // clicked.
    if (event->button() == Qt::LeftButton) actions_.take(list_.handlerName, [&] { list_.click(); });
}

void ReportListView::keyPressEvent(QKeyEvent* event) {
    QTreeView::keyPressEvent(event);
    const int code = windowsKeyCode(event->key());
    // The base class moves the selection before keyDown runs; keys mapped to 0 are not passed on.
    if (code != 0) actions_.take(list_.handlerName, [&] { list_.keyDown(code, shiftState(event->modifiers())); });
}

}  // namespace zelvorn
