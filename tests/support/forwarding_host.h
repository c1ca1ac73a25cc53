/*
 * A RunHost that passes every call unchanged to the host it wraps and returns that host's result.
 * A subclass overrides only the one call it watches or changes and inherits the forwarding for all
 * the rest.
 */
#pragma once
// A run's host that hands everything on to another, for doubles that watch or change one call of
// a real host.

#include "transfer/run_host.h"

namespace zelvorn::testing {

class ForwardingHost : public RunHost {
public:
    // The wrapped host is held by reference, so it must outlive this object.
    explicit ForwardingHost(RunHost& host) : host_(host) {}

    MessageAnswer show(const QString& text, const QString& title, MessageButtons buttons) override {
        return host_.show(text, title, buttons);
    }
    Answer ask(QuestionKind kind, const QString& text) override { return host_.ask(kind, text); }
    int run(const ProgressTask& task, const DataWork& work) override { return host_.run(task, work); }
    void dialog_ques(ParamFile& param) override { host_.dialog_ques(param); }
    void showStatus(Operation operation, int16_t count, int32_t total) override {
        host_.showStatus(operation, count, total);
    }
    void showEnded(int16_t count, int32_t total) override { host_.showEnded(count, total); }
    bool destinationIsCardFolders() override { return host_.destinationIsCardFolders(); }
    void pair(int32_t number, const QString& indexName) override { host_.pair(number, indexName); }
    void file(const QString& name) override { host_.file(name); }
    bool stopRequested() override { return host_.stopRequested(); }

private:
    RunHost& host_;
};

}  // namespace zelvorn::testing
