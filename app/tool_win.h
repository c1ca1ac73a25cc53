#pragma once
// app/: the main window's logic, Tool_Win: its controls, its form-level state and every routine
// with the window's names. The routines read the controls, call the domain code below (movies/,
// transfer/, platform/), write the controls and trap failures; their bodies are in this folder,
// one file per area.

#include "app/controls/location_lists.h"
#include "app/controls/report_list.h"
#include "app/controls/simple_controls.h"
#include "app/services.h"
#include "app/user_actions.h"
#include "movies/movie_pairs.h"
#include "movies/sizes.h"
#include "platform/mount_watch.h"
#include "texts/texts.h"
#include "transfer/file_operation.h"

#include <array>
#include <cstdint>
#include <vector>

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

class Tool_Win {
public:
    explicit Tool_Win(Services services);
    Tool_Win(const Tool_Win&) = delete;
    Tool_Win& operator=(const Tool_Win&) = delete;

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

    // Start-up and ending (startup.cpp).
    void Form_Load();
    void Caption_Set_Func();
    void Side_Init_Func();
    void cmd_Close_Click();
    void mu_end_Click();
    void mu_version_Click();

    // Navigation (navigation.cpp).
    void Chk_ClieDir_Click(int16_t side);
    void Dir_Lb_Change(int16_t side);
    void Drive_Lb_Change(int16_t side);
    QString Dir_Set_Func(int16_t side, const QString& path);
    static QString Drive_Name_Func(const QString& text);
    void File_List_Refresh(int16_t side);
    void Info_Refresh_Func();
    void cmdInfo_Click();

    // The movie list (movie_list.cpp).
    void ListView_Setup();
    void ListView_list(int16_t side, ReportList& list);
    int64_t Pair_Size_Func(const QString& drive, const QString& folder, const QString& name);
    int32_t Select_Count_Func();
    // The selected rows among rows 0 to List_Count - 1, in display order: the one walk that the
    // count, the size total and the runs share.
    std::vector<ListRow> selectedRows() const;
    // The total of the selected pairs; each pair's two sizes go to each where asked, for the run.
    int64_t Select_Size_Func(const QString& drive, const QString& folder, std::vector<PairSizes>* each = nullptr);
    void ListView1_Click();
    void ListView1_ColumnClick(int columnIndex);
    void chk_Select_Click();
    QString Source_Name_Func(const QString& path);
    // Whether the movie list's rows were read from this folder, and whether the destination's file
    // list shows the folder its side names: a command acts only on what the user sees.
    bool rowsAreOf(const QString& drive, const QString& folder) const;
    bool destinationShowsItsFolder() const;

    // Sizes and free space (sizes.cpp).
    int64_t File_Size_Func(const QString& path);
    int64_t Drive_Free_Func(const QString& drive);
    void Free_Size_Disp(const QString& drive);

    // Copy and move of the selected pairs (transfer_commands.cpp).
    void cmdCopy_Click();
    void cmd_mov_Click();
    void Transfer_Func(uint8_t kind);
    // sizes: each selected pair's, as the selection was totalled, for the run's progress.
    int16_t Copy_File_FuncM(const QString& drive, const QString& folder, uint8_t kind,
                            const std::vector<PairSizes>& sizes);

    // Delete of the selected pairs (delete_command.cpp).
    void cmd_del_Click();
    void Del_File_FuncM(const QString& drive, const QString& folder);
    void ListView1_KeyDown(int keyCode, int shift);

    // New directory (new_directory.cpp).
    void cmd_mkdir_Click();
    uint8_t mkdir_func(const QString& name);

    // The dialogs' text and answers.
    ParamFile param_file;

    // Status line and messages (messages.cpp).
    void Status_Disp(uint8_t kind, int16_t count, int32_t total);
    void Msg_Disp(int16_t number, const QString& name = {});

    // The drive lists show the drives that the watch reports, as cards are mounted and unmounted
    // (mounts.cpp).
    void followMounts(MountWatch& mounts);

private:
    // The letters of both sides' drives, which a re-read of the drives keeps for their volumes.
    QString drivesInUse() const;
    // A copy, move or delete run's set-up, the same for each (run_setup.cpp): the run marked, and
    // work carried as one job with its host, over the engine's services that reach the user
    // through that host.
    using RunWork = std::function<void(const FileOperationServices& engine, RunHost& host)>;
    void carryRun(Operation operation, int32_t count, std::vector<int64_t> pairBytes, bool cardFolders,
                  const RunWork& work);
    // A copy, move or delete run goes on from here to the end of the scope: mount changes wait for
    // its end, as its work reads the drive table.
    class RunGoing {
    public:
        explicit RunGoing(Tool_Win& form) : form_(form) { form_.actions.runBegins(); }
        ~RunGoing();
        RunGoing(const RunGoing&) = delete;
        RunGoing& operator=(const RunGoing&) = delete;

    private:
        Tool_Win& form_;
    };
    bool mountsChanged_ = false;  // while a run went on
    void mountsChanged();
    // A pair's two sizes as File_Size_Func reads them.
    PairSizes pairSizes(const QString& drive, const QString& folder, const QString& name);
    bool sameFolder();
    void refreshFolderTree(int16_t side);
    // A listing that failed partway may leave the movie list on the folder the source side has
    // left: then the list is emptied, and the commands are off.
    void keepListToItsFolder(int16_t side);
    QString listedFolder_;  // the folder the movie list's rows were read from
    void nameControls();
    void connectHandlers();
};

}  // namespace zelvorn
