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

constexpr int BarSteps = 1000;  // QProgressBar counts in int; runs may be larger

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

QString timeLeftText(std::chrono::milliseconds left) {
    const int64_t seconds = std::max<int64_t>((left.count() + 999) / 1000, 1);
    if (seconds < 60) return QStringLiteral("約 %1 秒").arg(seconds);
    const int64_t tens = (seconds + 9) / 10 * 10;
    if (tens < 600)
        return tens % 60 ? QStringLiteral("約 %1 分 %2 秒").arg(tens / 60).arg(tens % 60)
                         : QStringLiteral("約 %1 分").arg(tens / 60);
    const int64_t minutes = (seconds + 59) / 60;
    if (minutes < 60) return QStringLiteral("約 %1 分").arg(minutes);
    return minutes % 60 ? QStringLiteral("約 %1 時間 %2 分").arg(minutes / 60).arg(minutes % 60)
                        : QStringLiteral("約 %1 時間").arg(minutes / 60);
}

ProgressDialog::ProgressDialog(const QString& title) {
    setObjectName(Name);
    setWindowTitle(title);
    setAccessibleName(title);
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(360);

    pair_ = valueLabel(Pair, QStringLiteral("ムービー"));
    file_ = valueLabel(FileName, QStringLiteral("ファイル名"));
    bytes_ = valueLabel(Bytes, QStringLiteral("転送済み"));
    rate_ = valueLabel(Rate, QStringLiteral("転送速度"));
    timeLeft_ = valueLabel(TimeLeft, QStringLiteral("残り時間"));
    form_ = new QFormLayout;
    for (QLabel* value : {pair_, file_, bytes_, rate_, timeLeft_}) form_->addRow(value->accessibleName(), value);

    bar_ = new QProgressBar;
    bar_->setObjectName(Bar);
    bar_->setAccessibleName(QStringLiteral("進行状況"));
    bar_->setRange(0, BarSteps);

    auto* buttons = new QDialogButtonBox;
    cancel_ = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel_->setObjectName(CancelButton);
    cancel_->setAccessibleName(cancel_->text());
    connect(buttons, &QDialogButtonBox::rejected, this, &ProgressDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addWidget(bar_);
    layout->addWidget(buttons);
    showFigures({});
}

void ProgressDialog::showFigures(const ProgressFigures& figures) {
    setValue(pair_, figures.pair);
    form_->setRowVisible(pair_, !figures.pair.isEmpty());
    setValue(file_, figures.fileName);
    for (QLabel* value : {bytes_, rate_, timeLeft_}) form_->setRowVisible(value, figures.countsBytes);
    setValue(bytes_,
             progressSizeText(figures.doneBytes) + QStringLiteral(" / ") + progressSizeText(figures.totalBytes));
    setValue(rate_, figures.bytesPerSecond ? progressSizeText(int64_t(*figures.bytesPerSecond)) + QStringLiteral("/秒")
                                           : QString());
    setValue(timeLeft_, figures.timeLeft ? timeLeftText(*figures.timeLeft) : QStringLiteral("計算中"));
    if (figures.fraction < 0) {
        bar_->setRange(0, 0);  // nothing to measure against: a busy bar
    } else {
        bar_->setRange(0, BarSteps);
        bar_->setValue(int(std::clamp(figures.fraction, 0.0, 1.0) * BarSteps));
    }
}

void ProgressDialog::offerCancel() { cancel_->setEnabled(true); }

void ProgressDialog::reject() {
    // Not closed here: the work still has to stop and clean up, and until then nothing else may start.
    cancel_->setEnabled(false);
    emit cancelRequested();
}

}  // namespace zelvorn
