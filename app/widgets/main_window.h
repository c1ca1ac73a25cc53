#pragma once
// The main window's widgets, each placed in pixels of the client area and bound to its control
// in Tool_Win.

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

namespace zelvorn {

class ProgramEnd;
class Tool_Win;
class UserActions;

// Where a window of this size opens in a screen's available area: centred, but where it is larger
// than the area, at the area's top-left, so that its title bar and commands stay within reach.
QPoint openingPlace(const QSize& window, const QRect& available);

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Tool_Win& form, QWidget* parent = nullptr);

    // The client area, in pixels at 96 dots per inch.
    static constexpr int Client_Width = 663;
    static constexpr int Client_Height = 434;

protected:
    void showEvent(QShowEvent* event) override;
    // The title bar's close ends the program as 閉じる does, with every window: a modeless window
    // left open (the version window) must not keep it running.
    void closeEvent(QCloseEvent* event) override;

private:
    void setReadingOrder(QWidget* client);
    void buildMenus(Tool_Win& form);
    void keepFocusWhileWithdrawn(UserActions& actions);
    ProgramEnd& programEnd_;
    QPointer<QWidget> focusBeforeRun_;
    bool centred_ = false;
};

}  // namespace zelvorn
