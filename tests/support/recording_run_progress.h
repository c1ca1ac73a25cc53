#pragma once
// A run's progress that writes down what the run told it, one line each: "begin ファイルのコピー
// 3: 305 3305 305", "pair 1 A.MAI", "file A.MQV", "end". A test may have the user press Cancel
// while no data moves: once the run has told a given pair, it is asked to stop.

#include "platform/run_progress.h"

#include <QStringList>

namespace zelvorn::testing {

class RecordingRunProgress final : public RunProgress {
public:
    void begin(Operation operation, int32_t count, std::vector<int64_t> pairBytes) override {
        QString line = QStringLiteral("begin %1 %2:").arg(wordsFor(operation).title).arg(count);
        for (int64_t bytes : pairBytes) line += QLatin1Char(' ') + QString::number(bytes);
        told << line;
    }
    void pair(int32_t number, const QString& indexName) override {
        told << QStringLiteral("pair %1 %2").arg(number).arg(indexName);
        if (number == cancelAtPair) cancelled = true;
    }
    void file(const QString& name) override { told << QStringLiteral("file ") + name; }
    bool stopRequested() override { return cancelled; }
    void asking() override {}
    void answered() override {}
    void end() override { told << QStringLiteral("end"); }

    QStringList told;
    int32_t cancelAtPair = 0;  // none
    bool cancelled = false;
};

}  // namespace zelvorn::testing
