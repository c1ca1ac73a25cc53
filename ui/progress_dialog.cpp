/*
 * Builds the progress window and turns a run's raw figures into its text. The constructor lays out
 * five value rows in a form, a bar and a Cancel button, then shows default figures so that every
 * row starts in a known state. showFigures is called again each time the figures change, and it
 * hides rows that have nothing to show. Cancel, Esc and closing the window all come through
 * reject, which disables the button until offerCancel enables it again.
 */
#include "ui/progress_dialog.h"

#include "ui/texts.h"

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

// The fraction is scaled onto 0 to 1000: a fraction of 0.4567 shows as 456.
constexpr int Bar_Steps = 1000;  // QProgressBar counts in int; runs may be larger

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

// Negative counts are taken as zero, and the unit is chosen by the true size: 1,048,575 bytes
// still show in KB, as 1,023 KB.
QString progressSizeText(int64_t bytes) {
    constexpr int64_t KB = 1024, MB = KB * 1024, GB = MB * 1024;
    // Japanese settings write 1,234.5 as English ones do.
    const QLocale locale(QLocale::Japanese, QLocale::Japan);
    // bytes / unit with the given decimals, cut off rather than rounded; exact and free of overflow.
    const auto in = [&locale, bytes = std::max<int64_t>(bytes, 0)](int64_t unit, int decimals, const char* name) {
        const int64_t scale = decimals == 0 ? 1 : decimals == 1 ? 10 : 100;
        // Whole units and remainder are scaled apart to keep the products small: 1,572,864 bytes
        // in MB with one decimal give 1 * 10 + 524,288 * 10 / 1,048,576 = 15, shown as 1.5 MB.
        const int64_t scaled = bytes / unit * scale + bytes % unit * scale / unit;
        return locale.toString(double(scaled) / double(scale), 'f', decimals) + QLatin1Char(' ') + QLatin1String(name);
    };
    if (bytes < MB) return in(KB, 0, "KB");
    if (bytes < GB) return in(MB, 1, "MB");
    return in(GB, 2, "GB");
}

QString timeLeftText(std::chrono::milliseconds left) {
    // Rounded up to whole seconds, never below one: 61,001 ms gives 62 s, which the tens step
    // raises to 70, shown as 1 minute 10 seconds.
    const int64_t seconds = std::max<int64_t>((left.count() + 999) / 1000, 1);
    if (seconds < 60) return view_texts::aboutSeconds(seconds);
    const int64_t tens = (seconds + 9) / 10 * 10;
    if (tens < 600)
        return tens % 60 ? view_texts::aboutMinutesSeconds(tens / 60, tens % 60) : view_texts::aboutMinutes(tens / 60);
    // From ten minutes on, whole minutes rounded up: 3,601 s gives 61 minutes, shown as 1 hour 1
    // minute.
    const int64_t minutes = (seconds + 59) / 60;
    if (minutes < 60) return view_texts::aboutMinutes(minutes);
    return minutes % 60 ? view_texts::aboutHoursMinutes(minutes / 60, minutes % 60)
                        : view_texts::aboutHours(minutes / 60);
}

ProgressDialog::ProgressDialog(const QString& title) {
    setObjectName(Name);
    setWindowTitle(title);
    setAccessibleName(title);
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(360);

    pair_ = valueLabel(Pair, view_texts::pairHeading());
    file_ = valueLabel(FileName, view_texts::fileNameHeading());
    bytes_ = valueLabel(Bytes, view_texts::doneBytesHeading());
    rate_ = valueLabel(Rate, view_texts::rateHeading());
    timeLeft_ = valueLabel(TimeLeft, view_texts::timeLeftHeading());
    form_ = new QFormLayout;
    for (QLabel* value : {pair_, file_, bytes_, rate_, timeLeft_}) form_->addRow(value->accessibleName(), value);

    bar_ = new QProgressBar;
    bar_->setObjectName(Bar);
    bar_->setAccessibleName(view_texts::progressBarName());
    bar_->setRange(0, Bar_Steps);

    auto* buttons = new QDialogButtonBox;
    cancel_ = buttons->addButton(view_texts::cancelButton(), QDialogButtonBox::RejectRole);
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
    // The pair row hides for a lone file, and the byte, rate and time rows hide for a run counted
    // in pairs, though their texts are still set.
    form_->setRowVisible(pair_, !figures.pair.isEmpty());
    setValue(file_, figures.fileName);
    for (QLabel* value : {bytes_, rate_, timeLeft_}) form_->setRowVisible(value, figures.countsBytes);
    setValue(bytes_,
             progressSizeText(figures.doneBytes) + QStringLiteral(" / ") + progressSizeText(figures.totalBytes));
    setValue(rate_, figures.bytesPerSecond ? view_texts::perSecond(progressSizeText(int64_t(*figures.bytesPerSecond)))
                                           : QString());
    setValue(timeLeft_, figures.timeLeft ? timeLeftText(*figures.timeLeft) : view_texts::calculating());
    if (figures.fraction < 0) {
        bar_->setRange(0, 0);  // nothing to measure against: a busy bar
    } else {
        // The range is set again each time, so a bar that was busy becomes measurable again;
        // fractions outside 0 to 1 are clamped.
        bar_->setRange(0, Bar_Steps);
        bar_->setValue(int(std::clamp(figures.fraction, 0.0, 1.0) * Bar_Steps));
    }
}

void ProgressDialog::offerCancel() { cancel_->setEnabled(true); }

void ProgressDialog::reject() {
    // Not closed here: the work still has to stop and clean up, and until then nothing else may start.
    cancel_->setEnabled(false);
    // The owner answers this signal, and offerCancel is how it makes the button work again.
    emit cancelRequested();
}

}  // namespace zelvorn
