// The states a power cut may leave behind the model file system: every durable step kept, each
// pending step kept or lost, and each file whose data is pending holding none, half or all of it.
//
// The choice is exhaustive up to Exhaustive_Steps pending steps (2^n subsets) and
// Exhaustive_Files files with pending data (3^m). Beyond either bound it narrows to the subsets
// and data a reordering disk most plausibly leaves: all or none kept, every in-order prefix
// kept, all but one kept, one alone kept; and for data, all files alike, then each file alone
// changed from all to none or half.

#include "tests/support/model_file_system.h"

#include <set>

namespace zelvorn::testing {

namespace {

using Choice = std::vector<bool>;

std::vector<Choice> keptSubsets(int pending, bool& bounded) {
    std::vector<Choice> subsets;
    bounded = pending > ModelFileSystem::Exhaustive_Steps;
    const size_t n = static_cast<size_t>(pending);
    if (!bounded) {
        for (uint32_t mask = 0; mask < (uint32_t{1} << n); ++mask) {
            Choice kept(n);
            for (size_t i = 0; i < n; ++i) kept[i] = (mask >> i) & 1;
            subsets.push_back(kept);
        }
        return subsets;
    }
    std::set<Choice> chosen;
    for (size_t prefix = 0; prefix <= n; ++prefix) {
        Choice kept(n, false);
        std::fill(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(prefix), true);
        chosen.insert(kept);
    }
    for (size_t i = 0; i < n; ++i) {
        Choice allButOne(n, true);
        allButOne[i] = false;
        chosen.insert(allButOne);
        Choice oneAlone(n, false);
        oneAlone[i] = true;
        chosen.insert(oneAlone);
    }
    return {chosen.begin(), chosen.end()};
}

// For m files with pending data: per file 0 none, 1 half, 2 all.
std::vector<std::vector<int>> dataChoices(size_t m, bool& bounded) {
    std::vector<std::vector<int>> choices;
    bounded = m > static_cast<size_t>(ModelFileSystem::Exhaustive_Files);
    if (!bounded) {
        size_t count = 1;
        for (size_t i = 0; i < m; ++i) count *= 3;
        for (size_t c = 0; c < count; ++c) {
            std::vector<int> choice(m);
            size_t rest = c;
            for (size_t i = 0; i < m; ++i, rest /= 3) choice[i] = static_cast<int>(rest % 3);
            choices.push_back(choice);
        }
        return choices;
    }
    for (int all = 0; all < 3; ++all) choices.push_back(std::vector<int>(m, all));
    for (size_t i = 0; i < m; ++i)
        for (int some = 0; some < 2; ++some) {
            std::vector<int> choice(m, 2);
            choice[i] = some;
            choices.push_back(choice);
        }
    return choices;
}

const char* const Data_Kept[] = {"none", "half", "all"};

}  // namespace

bool ModelFileSystem::replayStep(const NameStep& step, Names& names,
                                 const std::function<bool(const QByteArray&)>& folder) {
    // A step whose precondition a lost step took away is dropped too.
    const auto refersTo = [&](const QByteArray& path) {
        const auto it = names.find(path);
        return it != names.end() && it->second == step.inode;
    };
    switch (step.kind) {
    case NameStep::Make:
    case NameStep::Link:
        if (!folder(folderOf(step.to)) || names.count(step.to)) return false;
        names[step.to] = step.inode;
        return true;
    case NameStep::Rename:
        if (!refersTo(step.from) || !folder(folderOf(step.to)) || folder(step.to)) return false;
        names.erase(step.from);
        names[step.to] = step.inode;
        return true;
    case NameStep::Remove:
        if (!refersTo(step.to)) return false;
        names.erase(step.to);
        return true;
    }
    return false;
}

ModelFileSystem::Names ModelFileSystem::replay(const std::vector<bool>& kept) const {
    Names names = loaded_;
    const auto folder = [&](const QByteArray& path) { return isFolder(names, path); };
    size_t pending = 0;
    for (const NameStep& step : steps_) {
        const bool keep = step.durable() || kept[pending];
        if (!step.durable()) ++pending;
        if (keep) replayStep(step, names, folder);
    }
    return names;
}

std::vector<ModelFileSystem::CrashState> ModelFileSystem::crashStates() const {
    std::vector<const NameStep*> pending;
    for (const NameStep& step : steps_)
        if (!step.durable()) pending.push_back(&step);
    mostPendingSteps_ = std::max(mostPendingSteps_, static_cast<int>(pending.size()));
    bool boundedSteps = false, boundedData = false;
    std::map<FileTree, QString> states;
    for (const Choice& kept : keptSubsets(static_cast<int>(pending.size()), boundedSteps)) {
        const Names names = replay(kept);
        QString how;
        for (size_t i = 0; i < pending.size(); ++i)
            how += (kept[i] ? QStringLiteral("kept: ") : QStringLiteral("lost: ")) + pending[i]->call +
                   QStringLiteral("; ");

        std::map<int, QByteArray> durable;
        std::vector<std::pair<int, QByteArray>> unsettled;  // inode and a name of it
        for (const auto& [path, id] : names) {
            const Inode& inode = inodes_.at(id);
            if (inode.folder || durable.count(id)) continue;
            durable[id] = inode.durableData;
            if (inode.data != inode.durableData) unsettled.emplace_back(id, path);
        }
        mostPendingFiles_ = std::max(mostPendingFiles_, static_cast<int>(unsettled.size()));
        for (const std::vector<int>& choice : dataChoices(unsettled.size(), boundedData)) {
            std::map<int, QByteArray> data = durable;
            QString dataHow;
            for (size_t i = 0; i < unsettled.size(); ++i) {
                const auto& [id, path] = unsettled[i];
                const QByteArray& live = inodes_.at(id).data;
                data[id] = choice[i] == 0   ? inodes_.at(id).durableData
                           : choice[i] == 1 ? live.left(live.size() / 2)
                                            : live;
                dataHow += QStringLiteral("data of %1: %2; ")
                               .arg(QString::fromUtf8(nameOf(path)), QLatin1String(Data_Kept[choice[i]]));
            }
            states.try_emplace(treeOf(names, data), how + dataHow);
        }
    }
    if (boundedSteps || boundedData) ++boundedPoints_;
    std::vector<CrashState> result;
    result.reserve(states.size());
    for (auto& [tree, how] : states) result.push_back({tree, how});
    return result;
}

}  // namespace zelvorn::testing
