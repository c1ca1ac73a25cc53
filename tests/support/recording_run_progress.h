#pragma once
// The runs that a window carries, as their progress sees them, written down one line each:
// "begin ファイルのコピー 3: 305 3305 305", "pair 1 A.MAI", "file A.MQV", "end". Each run is
// carried on by another carrier, in place or the program's own. A test may have the user press
// Cancel while no data moves: once the run has told a given pair, it is asked to stop.

#include "tests/support/forwarding_host.h"
#include "texts/texts.h"
#include "transfer/run_host.h"

#include <QStringList>

namespace zelvorn::testing {

class RecordingRunProgress final : public RunCarrier {
public:
    void carry(const RunPlan& plan, const std::function<void(RunHost&)>& work) override {
        QString line = QStringLiteral("begin %1 %2:").arg(wordsFor(plan.operation).title).arg(plan.count);
        for (int64_t bytes : plan.pairBytes) line += QLatin1Char(' ') + QString::number(bytes);
        told << line;
        struct Ends {
            QStringList& told;
            ~Ends() { told << QStringLiteral("end"); }
        } const ends{told};
        carrier->carry(plan, [&](RunHost& host) {
            Recorded recorded(*this, host);
            work(recorded);
        });
    }

    RunCarrier* carrier = nullptr;
    QStringList told;
    int32_t cancelAtPair = 0;  // none
    bool cancelled = false;

private:
    // The carrier's host, with the figures written down on the way.
    class Recorded final : public ForwardingHost {
    public:
        Recorded(RecordingRunProgress& record, RunHost& host) : ForwardingHost(host), record_(record) {}

        void pair(int32_t number, const QString& indexName) override {
            record_.told << QStringLiteral("pair %1 %2").arg(number).arg(indexName);
            if (number == record_.cancelAtPair) record_.cancelled = true;
            ForwardingHost::pair(number, indexName);
        }
        void file(const QString& name) override {
            record_.told << QStringLiteral("file ") + name;
            ForwardingHost::file(name);
        }
        bool stopRequested() override { return record_.cancelled || ForwardingHost::stopRequested(); }

    private:
        RecordingRunProgress& record_;
    };
};

}  // namespace zelvorn::testing
