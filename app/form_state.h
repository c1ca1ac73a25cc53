#pragma once
// What every group of the main window's routines reads and writes: the services it calls on, the
// way the user's actions come in, its controls with their captions, and the form-level values.

#include "app/controls/location_lists.h"
#include "app/controls/report_list.h"
#include "app/controls/simple_controls.h"
#include "app/services.h"
#include "app/user_actions.h"
#include "texts/texts.h"
#include "transfer/param_file.h"

#include <array>
#include <cstdint>

namespace zelvorn {

// A control array of the two sides: index 0 the source side, 1 the destination side.
template <typename T>
struct PerSide {
    template <typename... Args>
    explicit PerSide(Args&&... args) : side0(args...), side1(args...) {}
    T& operator[](int side) { return side == 0 ? side0 : side1; }
    const T& operator[](int side) const { return side == 0 ? side0 : side1; }
    T side0;
    T side1;
};

class FormState {
public:
    FormState(const FormState&) = delete;
    FormState& operator=(const FormState&) = delete;

    Services services;
    // Where the user's actions on the window's views come in: one at a time, none while a run works.
    UserActions actions;

    // Controls, with the captions they show.
    Label windowCaption;
    Label lbl_src{windowTexts().source};
    Label lbl_dist{windowTexts().destination};
    PerSide<DriveList> Drive_Lb;
    PerSide<DirList> Dir_Lb;
    PerSide<FileList> File_Lb;
    PerSide<CheckBox> Chk_ClieDir{QStringLiteral("ClieDir")};
    Button cmdCopy{QStringLiteral("COPY")};
    Button cmd_mov{QStringLiteral("MOVE")};
    Button cmd_del{QStringLiteral("DELETE")};
    Button cmdInfo{QStringLiteral("Ref")};
    Button cmd_mkdir{QStringLiteral("MKDIR")};
    Button cmd_Close{QStringLiteral("CLOSE")};
    ReportList ListView1;
    Label Label4{windowTexts().selectedTotal};
    Label lbl_Selectsize{QStringLiteral("0")};
    Label Label3{windowTexts().freeSpace};
    Label lbl_DrvFsize{QStringLiteral("0")};
    CheckBox chk_mqv{windowTexts().movieGuard};
    CheckBox chk_Select{windowTexts().selectionGuard};
    Label lbl_sts{windowTexts().status};
    Label lb_arrow{QStringLiteral(">>>>")};

    // Menu bar.
    Label mu_file{windowTexts().fileMenu};
    Button mu_end{windowTexts().endProgram};
    Label mu_setting{windowTexts().settingsMenu};
    Label mu_help{windowTexts().helpMenu};
    Button mu_version{windowTexts().version};

    // Form-level state.
    std::array<QString, 2> Side_Drive;
    std::array<QString, 2> Side_Dir;
    int32_t List_Count = 0;

    // The dialogs' text and answers.
    ParamFile param_file;

protected:
    // Only the whole window is made: the groups above are its layers, not windows of their own.
    explicit FormState(Services services_)
        : services(services_),
          actions(services_.messages, services_.clock),
          Drive_Lb(services_.drives, services_.files),
          Dir_Lb(services_.drives, services_.files),
          File_Lb(services_.drives, services_.files) {}
};

}  // namespace zelvorn
