#pragma once
// Runs the index-file reader on arbitrary bytes: the fuzz target and the seed replay test share it.

#include "platform/drive_table.h"
#include "platform/message_box.h"
#include "platform/program_end.h"

#include <QByteArrayView>
#include <QString>
#include <QTemporaryDir>

namespace zelvorn::fuzzing {

struct ReadOutcome {
    QString name;
    int boxes = 0;
    // The first rule the read broke; empty when it kept them all.
    QString broken;
};

class IndexReaderHarness {
public:
    IndexReaderHarness();

    // Writes the bytes as one index file on a temporary drive and reads its source name. The
    // folder is made once and the file rewritten each time, so a run costs little.
    ReadOutcome run(QByteArrayView bytes);

private:
    class CountingBox final : public MessageBoxService {
    public:
        MessageAnswer show(const QString&, const QString&, MessageButtons) override {
            ++shown;
            return MessageAnswer::Ok;
        }
        int shown = 0;
    };
    class NoEnd final : public ProgramEnd {
    public:
        void endProgram() override {}
    };

    QTemporaryDir folder_;
    DriveTable drives_;
    CountingBox box_;
    NoEnd end_;
    QString hostFile_;
};

}  // namespace zelvorn::fuzzing
