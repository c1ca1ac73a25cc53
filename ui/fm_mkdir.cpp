#include "ui/fm_mkdir.h"

#include "ui/texts.h"
#include "ui/twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelvorn {

namespace {

// The layout was drawn for a narrower Japanese face than most desktops use: the prompt gets a
// smaller size until it fits, rather than losing its end.
void fitText(QLabel* label) {
    QFont font = label->font();
    if (font.pointSizeF() <= 0) return;  // sized in pixels: left as it is
    while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(label->text()) > label->width())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}

}  // namespace

fm_mkDir::fm_mkDir(ParamFile& param) : param_(param) {
    setObjectName(QStringLiteral("fm_mkDir"));
    setWindowTitle(view_texts::newFolderTitle());
    setAccessibleName(windowTitle());
    // A fixed dialog: a close button, nothing to minimise, maximise or resize. Being a dialog, it is
    // the program's transient window, which window managers keep off the taskbar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(Client_Width, Client_Height);

    label_ = new QLabel(view_texts::newFolderPrompt(), this);
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setGeometry(twipsRect(120, 120, 2535, 255));
    label_->setAccessibleName(label_->text());
    fitText(label_);

    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("txt_mkdir"));
    name_->setGeometry(twipsRect(180, 420, 2415, 315));
    // The box has no caption of its own; screen readers name it by the label above it.
    name_->setAccessibleName(label_->text());

    const auto button = [this](const char* name, const QString& caption, QRect geometry) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(geometry);
        b->setAccessibleName(caption);
        // In a dialog a push button takes Enter once it has the focus; here none may.
        b->setAutoDefault(false);
        return b;
    };
    set_ = button("cmd_Set", view_texts::newFolderSet(), twipsRect(360, 960, 1095, 375));
    cancel_ = button("cmd_cancel", view_texts::cancelButton(), twipsRect(1500, 960, 1095, 375));
    connect(set_, &QPushButton::clicked, this, &fm_mkDir::cmd_Set_Click);
    connect(cancel_, &QPushButton::clicked, this, &fm_mkDir::cmd_cancel_Click);

    setTabOrder(name_, set_);
    setTabOrder(set_, cancel_);
    name_->setFocus();
    Form_Load();
}

void fm_mkDir::Form_Load() {
    param_.mkdir_name.clear();
    name_->setText(param_.mkdir_name);
}

void fm_mkDir::cmd_Set_Click() {
    param_.mkdir_name = name_->text();
    close();
}

void fm_mkDir::cmd_cancel_Click() {
    param_.mkdir_name.clear();
    close();
}

}  // namespace zelvorn
