#pragma once

#include "transfer/progress.h"

#include <QDialog>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zelvorn {

// The window of one file operation that takes a while: the file, the bytes done of the total, the
// rate and a Cancel button. Closing it or Esc asks for a cancel too; the window stays until its
// owner takes it down, as the work has yet to end and the rest of the program must wait for it.
class ProgressDialog final : public QDialog {
    Q_OBJECT
public:
    // Object names, for tests and for finding the widgets in the accessibility tree.
    static inline const QString Name = QStringLiteral("progress");
    static inline const QString FileName = QStringLiteral("fileName");
    static inline const QString Bytes = QStringLiteral("bytes");
    static inline const QString Rate = QStringLiteral("rate");
    static inline const QString Bar = QStringLiteral("bar");
    static inline const QString CancelButton = QStringLiteral("cancel");

    explicit ProgressDialog(const ProgressTask& task);

    // Shows the bytes done after elapsedMs milliseconds of work.
    void showProgress(int64_t doneBytes, int64_t elapsedMs);

    void reject() override;

signals:
    void cancelRequested();

private:
    int64_t totalBytes_;
    QLabel* bytes_;
    QLabel* rate_;
    QProgressBar* bar_;
    QPushButton* cancel_;
};

// A size as the progress window shows it: whole KB below 1 MB, then MB with one decimal and GB
// with two, never rounded up, so the total shows only once it is reached ("1,000 KB", "12.3 MB").
QString progressSizeText(int64_t bytes);

}  // namespace zelvorn
