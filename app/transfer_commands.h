#pragma once
// The copy and move commands: the checks before a run, and the run over the selected pairs.

#include "app/run_setup.h"
#include "movies/sizes.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace zelvorn {

class TransferCommands : public RunSetup {
public:
    void cmdCopy_Click();
    void cmd_mov_Click();
    void Transfer_Func(uint8_t kind);
    // sizes: each selected pair's, as the selection was totalled, for the run's progress.
    int16_t Copy_File_FuncM(const QString& drive, const QString& folder, uint8_t kind,
                            const std::vector<PairSizes>& sizes);

protected:
    using RunSetup::RunSetup;

private:
    bool sameFolder();
};

}  // namespace zelvorn
