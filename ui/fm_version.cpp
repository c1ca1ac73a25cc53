/*
 * Builds the version window: five plain-text labels placed in twips, an OK button, and an etched
 * rule painted above it. The constructor lays out the widgets, then Form_Load fills the texts from
 * the program's version record and names each label for screen readers after its text. The address
 * label is made to look like a link, and the window filters that label's mouse events itself, so
 * that a left click on it opens the home page through the WebOpener. swallowRelease_ carries state
 * from a double click to the release that follows it.
 */
#include "ui/fm_version.h"

#include "texts/app_info.h"
#include "ui/texts.h"
#include "ui/twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace zelvorn {

fm_version::fm_version(WebOpener& web) : web_(web) {
    setObjectName(QStringLiteral("fm_version"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Client_Width, Client_Height);

    // Plain text, so a title or address is never read as markup.
    const auto label = [this](const char* name, QRect geometry) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(geometry);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    title_ = label("lblTitle", twipsRect(225, 90, 3885, 480));
    version_ = label("lblVersion", twipsRect(225, 630, 3885, 225));
    description_ = label("lblDescription", twipsRect(225, 900, 5325, 360));
    url_ = label("lbl_hp_url", twipsRect(225, 1305, 5325, 510));
    obtain_ = label("Label1", twipsRect(225, 1890, 4560, 510));

    // The address looks and acts as a link.
    QFont font = url_->font();
    font.setUnderline(true);
    url_->setFont(font);
    QPalette palette = url_->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    url_->setPalette(palette);
    url_->setCursor(Qt::PointingHandCursor);
    // The window filters the label's events itself; see eventFilter.
    url_->installEventFilter(this);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setGeometry(twipsRect(4245, 2625, 1380, 345));
    ok_->setAccessibleName(ok_->text());
    // Enter presses it; Esc closes the window, as OK does.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &fm_version::cmdOK_Click);

    Form_Load();
}

void fm_version::Form_Load() {
    setWindowTitle(view_texts::versionTitle(App::Title));
    title_->setText(App::Title);
    version_->setText(view_texts::versionLine(App::versionText()));
    description_->setText(view_texts::latestInfoFrom());
    url_->setText(App::HomePage);
    obtain_->setText(view_texts::obtainIt());
    setAccessibleName(windowTitle());
    for (QLabel* l : {title_, version_, description_, url_, obtain_}) l->setAccessibleName(l->text());
}

void fm_version::cmdOK_Click() { close(); }

void fm_version::lbl_hp_url_Click() { web_.open(App::HomePage); }

// A click counts only when the left button is released inside the label's rectangle, and that
// release does not end a double click; other events and other widgets get the default handling.
bool fm_version::eventFilter(QObject* watched, QEvent* event) {
    if (watched != url_) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The left press is eaten so the label does nothing else with it.
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    case QEvent::MouseButtonDblClick:
        // A double click arrives as press, release, double-click, release: the first release opens
        // the page once, and this flag keeps the last release from opening it again.
        swallowRelease_ = true;
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) break;
        const bool click = !swallowRelease_ && url_->rect().contains(mouse->position().toPoint());
        // Any left release clears the flag, so only the one release after a double click is
        // swallowed.
        swallowRelease_ = false;
        if (click) lbl_hp_url_Click();
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void fm_version::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // An etched rule above the button: a grey line over a white one two pixels high.
    QPainter painter(this);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(pixels(90), pixels(2445), pixels(5654), pixels(2445));
    painter.fillRect(QRect(QPoint(pixels(105), pixels(2460)), QPoint(pixels(5654), pixels(2460) + 1)), Qt::white);
}

}  // namespace zelvorn
