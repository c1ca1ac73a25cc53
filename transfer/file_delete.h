#pragma once
// One file deleted: into the user's trash where that frees space on its disk, elsewhere for good
// once the user allows it, which is asked once a run.

#include "transfer/file_path.h"
#include "transfer/outcome.h"
#include "transfer/result.h"

namespace zelvorn {

class OperationContext;

// Whether a file that the trash cannot take (or where trashing frees no space) may be deleted
// for good.
enum class PermanentDelete { Ask, Allowed, Refused };

class FileDelete {
public:
    // Done only when the file is gone from its folder, Cancelled when permission was refused.
    Result remove(OperationContext& context, const FilePath& path);
    // Where the last file removed is now.
    Place place() const { return removed_; }
    bool refused() const { return permission_ == PermanentDelete::Refused; }

private:
    Place removed_ = Place::Named;
    PermanentDelete permission_ = PermanentDelete::Ask;
};

}  // namespace zelvorn
