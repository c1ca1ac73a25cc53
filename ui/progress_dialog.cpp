#include "ui/progress_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zelvorn {

namespace {

constexpr int BarSteps = 1000;  // QProgressBar counts in int; files may be larger

QLabel* valueLabel(const QString& name, const QString& heading) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(heading);
    return label;
}

// A screen reader hears the heading as the label's name and the value as its description.
void setValue(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleDescription(text);
}

}  // namespace

QString progressSizeText(int64_t bytes) {
    constexpr int64_t KB = 1024, MB = KB * 1024, GB = MB * 1024;
    // Japanese settings write 1,234.5 as English ones do.
    const QLocale locale(QLocale::Japanese, QLocale::Japan);
    // bytes / unit with the given decimals, cut off rather than rounded; exact and free of overflow.
    const auto in = [&locale, bytes = std::max<int64_t>(bytes, 0)](int64_t unit, int decimals, const char* name) {
        const int64_t scale = decimals == 0 ? 1 : decimals == 1 ? 10 : 100;
        const int64_t scaled = bytes / unit * scale + bytes % unit * scale / unit;
        return locale.toString(double(scaled) / double(scale), 'f', decimals) + QLatin1Char(' ') + QLatin1String(name);
    };
    if (bytes < MB) return in(KB, 0, "KB");
    if (bytes < GB) return in(MB, 1, "MB");
    return in(GB, 2, "GB");
}

ProgressDialog::ProgressDialog(const ProgressTask& task) : totalBytes_(task.totalBytes) {
    setObjectName(Name);
    setWindowTitle(task.operation);
    setAccessibleName(task.operation);
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(360);

    QLabel* file = valueLabel(FileName, QStringLiteral("ファイル名"));
    setValue(file, task.fileName);
    bytes_ = valueLabel(Bytes, QStringLiteral("転送済み"));
    rate_ = valueLabel(Rate, QStringLiteral("転送速度"));
    auto* form = new QFormLayout;
    form->addRow(file->accessibleName(), file);
    form->addRow(bytes_->accessibleName(), bytes_);
    form->addRow(rate_->accessibleName(), rate_);

    bar_ = new QProgressBar;
    bar_->setObjectName(Bar);
    bar_->setAccessibleName(QStringLiteral("進行状況"));
    if (totalBytes_ > 0)
        bar_->setRange(0, BarSteps);
    else
        bar_->setRange(0, 0);  // nothing to measure against: a busy bar

    auto* buttons = new QDialogButtonBox;
    cancel_ = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel_->setObjectName(CancelButton);
    cancel_->setAccessibleName(cancel_->text());
    connect(buttons, &QDialogButtonBox::rejected, this, &ProgressDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(bar_);
    layout->addWidget(buttons);
    showProgress(0, 0);
}

void ProgressDialog::showProgress(int64_t doneBytes, int64_t elapsedMs) {
    setValue(bytes_, progressSizeText(doneBytes) + QStringLiteral(" / ") + progressSizeText(totalBytes_));
    setValue(rate_, elapsedMs > 0 ? progressSizeText(int64_t(double(doneBytes) * 1000 / double(elapsedMs))) +
                                        QStringLiteral("/秒")
                                  : QString());
    if (totalBytes_ > 0)
        bar_->setValue(int(double(std::clamp<int64_t>(doneBytes, 0, totalBytes_)) * BarSteps / double(totalBytes_)));
}

void ProgressDialog::reject() {
    // Not closed here: the work still has to stop and clean up, and until then nothing else may start.
    cancel_->setEnabled(false);
    emit cancelRequested();
}

}  // namespace zelvorn
