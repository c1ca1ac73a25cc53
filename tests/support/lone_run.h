#pragma once
// The program's runs for tests of their progress window, where nobody is asked anything: a box, a
// question or a dialog fails the test. And a file's data moved in a run of its own, which the
// program never does: a run of one pair, carried as the program carries a run.

#include "ui/qt_run_host.h"

#include <gtest/gtest.h>
#include <utility>

namespace zelvorn::testing {

// Whatever is shown fails the test, and is answered as closing it would.
class Unasked final : public MessageBoxService, public Questions, public WindowDialogs {
public:
    MessageAnswer show(const QString& text, const QString&, MessageButtons buttons) override {
        ADD_FAILURE() << "a box: " << text.toStdString();
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    Answer ask(QuestionKind, const QString& text) override {
        ADD_FAILURE() << "a question: " << text.toStdString();
        return Answer::No;
    }
    void dialog_ques(ParamFile& param) override {
        ADD_FAILURE() << "a dialog: " << param.ques_msg.toStdString();
        param.ques_ans = QuesAnswer::Cancel;
    }
    void fm_mkDir(ParamFile& param) override {
        ADD_FAILURE() << "the new-directory dialog";
        param.mkdir_name.clear();
    }
};

// The base goes first, so that the doubles are made before the runs that hold them.
struct UnaskedBase {
    Unasked unasked;
};

class QuietRuns : private UnaskedBase, public QtRunCarrier {
public:
    // Timing as QtRunCarrier takes it after the boxes.
    template <typename... Timing>
    explicit QuietRuns(Timing&&... timing) : QtRunCarrier(unasked, unasked, unasked, std::forward<Timing>(timing)...) {}
};

inline RunPlan lonePlan(Operation operation, int32_t count, std::vector<int64_t> pairBytes) {
    return {operation, count, std::move(pairBytes), false, {}};
}

template <typename Work>
int runAlone(RunCarrier& runs, const ProgressTask& task, Work&& work) {
    int result = 0;
    runs.carry(lonePlan(Operation::Copy, 1, {task.totalBytes}), [&](RunHost& host) {
        host.pair(1, {});
        result = host.run(task, std::forward<Work>(work));
    });
    return result;
}

}  // namespace zelvorn::testing
