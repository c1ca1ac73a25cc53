/*
 * The inPlace RunJobs runs each job, call and post at once on the calling thread; one static
 * instance serves every caller.
 */
#include "platform/run_job.h"

namespace zelvorn {

namespace {

class InPlace final : public RunJobs, private UserThread {
public:
    void carry(const std::function<void(UserThread&)>& work) override { work(*this); }

private:
    bool call(const std::function<void()>& call) override {
        call();
        return true;
    }
    void post(std::function<void()> post) override { post(); }
};

}  // namespace

RunJobs& RunJobs::inPlace() {
    static InPlace none;
    return none;
}

}  // namespace zelvorn
