#pragma once

#include <QDialog>
#include <chrono>
#include <cstdint>
#include <optional>

class QFormLayout;
class QLabel;
class QProgressBar;
class QPushButton;

namespace zelvorn {

// What the progress window shows at one moment.
struct ProgressFigures {
    QString pair;  // the pair in hand with its count, such as "M0101.MAI ( 1 / 2 )"; empty for a lone file
    QString fileName;
    bool countsBytes = true;  // false: a run counted in pairs, such as a delete
    int64_t doneBytes = 0;
    int64_t totalBytes = 0;
    std::optional<double> bytesPerSecond;
    std::optional<std::chrono::milliseconds> timeLeft;
    double fraction = 0;  // from 0 to 1; negative when there is nothing to measure against
};

// The window of a run, or of one file, that takes a while: the pair and its count, the file, the
// bytes done of the total, the rate, the time left and a Cancel button. Closing it or Esc asks for
// a cancel too; the window stays until its owner takes it down, as the work has yet to end and the
// rest of the program must wait for it.
class ProgressDialog final : public QDialog {
    Q_OBJECT
public:
    // Object names, for tests and for finding the widgets in the accessibility tree.
    static inline const QString Name = QStringLiteral("progress");
    static inline const QString Pair = QStringLiteral("pair");
    static inline const QString FileName = QStringLiteral("fileName");
    static inline const QString Bytes = QStringLiteral("bytes");
    static inline const QString Rate = QStringLiteral("rate");
    static inline const QString TimeLeft = QStringLiteral("timeLeft");
    static inline const QString Bar = QStringLiteral("bar");
    static inline const QString CancelButton = QStringLiteral("cancel");

    explicit ProgressDialog(const QString& title);

    void showFigures(const ProgressFigures& figures);
    // Cancel works again: the cancel asked for was taken by a file and the run goes on, or it was
    // pressed behind a question and dropped.
    void offerCancel();

    void reject() override;

signals:
    void cancelRequested();

private:
    QFormLayout* form_;
    QLabel* pair_;
    QLabel* file_;
    QLabel* bytes_;
    QLabel* rate_;
    QLabel* timeLeft_;
    QProgressBar* bar_;
    QPushButton* cancel_;
};

// A size as the progress window shows it: whole KB below 1 MB, then MB with one decimal and GB
// with two, never rounded up, so the total shows only once it is reached ("1,000 KB", "12.3 MB").
QString progressSizeText(int64_t bytes);

// The time left as the progress window shows it, never rounded down, so that a card is not taken
// out too early: seconds below a minute, steps of ten seconds below ten minutes, then minutes.
QString timeLeftText(std::chrono::milliseconds left);

}  // namespace zelvorn
