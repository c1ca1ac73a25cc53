#pragma once
// A run's host for tests: every ask goes at once, on the caller's thread, to the test's doubles,
// and the status line to a StatusWindow. The run's figures go nowhere.

#include "tests/support/status_window.h"
#include "transfer/run_host.h"
#include "transfer/window_dialogs.h"

#include <stdexcept>

namespace zelvorn::testing {

class TestHost final : public RunHost {
public:
    // dialogs: for a run that asks the delete question.
    TestHost(MessageBoxService& messages, Questions& questions, Progress& data, StatusWindow& window,
             WindowDialogs* dialogs = nullptr)
        : messages_(messages), questions_(questions), data_(data), window_(window), dialogs_(dialogs) {}

    MessageAnswer show(const QString& text, const QString& title, MessageButtons buttons) override {
        return messages_.show(text, title, buttons);
    }
    Answer ask(QuestionKind kind, const QString& text) override { return questions_.ask(kind, text); }
    int run(const ProgressTask& task, const DataWork& work) override { return data_.run(task, work); }
    void dialog_ques(ParamFile& param) override {
        if (!dialogs_) throw std::logic_error("a delete question in a run that has no dialogs");
        dialogs_->dialog_ques(param);
    }
    void showStatus(Operation operation, int16_t count, int32_t total) override {
        window_.showStatus(operation, count, total);
    }
    void showEnded(int16_t count, int32_t total) override { window_.showEnded(count, total); }
    bool destinationIsCardFolders() override { return window_.destinationIsCardFolders(); }
    void pair(int32_t, const QString&) override {}
    void file(const QString&) override {}
    bool stopRequested() override { return false; }

private:
    MessageBoxService& messages_;
    Questions& questions_;
    Progress& data_;
    StatusWindow& window_;
    WindowDialogs* dialogs_;
};

// Runs carried in place, on the caller's thread, each with a TestHost over the same doubles.
class InPlaceRuns final : public RunCarrier {
public:
    InPlaceRuns(MessageBoxService& messages, Questions& questions, Progress& data, WindowDialogs& dialogs)
        : messages_(messages), questions_(questions), data_(data), dialogs_(dialogs) {}

    void carry(const RunPlan& plan, const std::function<void(RunHost&)>& work) override {
        StatusWindow window(plan.cardFolders, plan.status);
        TestHost host(messages_, questions_, data_, window, &dialogs_);
        work(host);
    }

private:
    MessageBoxService& messages_;
    Questions& questions_;
    Progress& data_;
    WindowDialogs& dialogs_;
};

}  // namespace zelvorn::testing
