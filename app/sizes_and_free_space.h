#pragma once
// File sizes and the destination's free space, as the window's routines ask for them.

#include "app/status_and_messages.h"

#include <QString>
#include <cstdint>

namespace zelvorn {

class SizesAndFreeSpace : public StatusAndMessages {
public:
    int64_t File_Size_Func(const QString& path);
    int64_t Drive_Free_Func(const QString& drive);
    void Free_Size_Disp(const QString& drive);

protected:
    using StatusAndMessages::StatusAndMessages;
};

}  // namespace zelvorn
