#include "transfer/data_copy.h"

#include "platform/cause.h"

#include <vector>

namespace zelvorn {

namespace {

// Large steps keep the calls few; small enough that a cancel is felt within a moment.
constexpr size_t Kernel_Step = size_t{8} << 20;
constexpr size_t Buffer_Size = size_t{1} << 20;
constexpr int64_t Write_Back_Every = int64_t{32} << 20;

// Across file systems, not offered, or refused for these files (BadName stands for EINVAL).
bool kernelCannotCopy(int err) {
    const Cause cause = causeOf(err);
    return cause == Cause::OtherVolume || cause == Cause::Unsupported || cause == Cause::BadName;
}

}  // namespace

int copyData(FileSystem& files, int from, int to, int64_t size, const ProgressReport& report, FaultSide& side) {
    int64_t done = 0;
    int64_t started = 0;   // the bytes whose write-out has begun
    int64_t previous = 0;  // where the stretch before the last one began
    // Each step's bytes are reported. Every stretch is sent on its way to the disk, and the one
    // before it waited for, so the bar and Cancel follow the disk rather than the memory in front
    // of it, while the disk never runs dry.
    const auto stepDone = [&](size_t bytes) {
        done += static_cast<int64_t>(bytes);
        side = FaultSide::Destination;
        if (done - started >= Write_Back_Every) {
            if (const int err = files.writeBack(to, started, done - started, false)) return err;
            // A length of 0 would mean "to the end of the file": the first stretch has none before it.
            if (started > previous)
                if (const int err = files.writeBack(to, previous, started - previous, true)) return err;
            previous = started;
            started = done;
        }
        return report(done) ? 0 : systemNumber(Cause::Cancelled);
    };
    const auto finish = [&] {
        side = FaultSide::Source;
        return done != size ? systemNumber(Cause::DeviceError) : 0;
    };

    if (!report(done)) return systemNumber(Cause::Cancelled);
    for (;;) {
        size_t copied = 0;
        side = FaultSide::Either;
        const int err = files.copyRange(from, to, Kernel_Step, copied);
        // The kernel's copy moves both files' offsets with the data, so reads and writes can take
        // over at any step: from where it stopped. Some file systems refuse it, and some copy
        // nothing in the kernel and say so only by copying nothing before the end.
        if (kernelCannotCopy(err) || (err == 0 && copied == 0 && done < size)) break;
        if (err != 0) return err;
        if (copied == 0) return finish();
        if (const int stepErr = stepDone(copied)) return stepErr;
    }
    std::vector<char> buffer(Buffer_Size);
    for (;;) {
        size_t got = 0;
        side = FaultSide::Source;
        if (const int err = files.read(from, buffer.data(), buffer.size(), got)) return err;
        if (got == 0) return finish();
        side = FaultSide::Destination;
        if (const int err = files.write(to, buffer.data(), got)) return err;
        if (const int stepErr = stepDone(got)) return stepErr;
    }
}

}  // namespace zelvorn
