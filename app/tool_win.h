#pragma once
// app/: the main window's logic, Tool_Win: its controls, its form-level state and every routine
// with the window's names. The routines read the controls, call the domain code below (movies/,
// transfer/, platform/), write the controls and trap failures. They stand in groups, a class and
// a header each, and each group stands on those it calls, so that a handler can be followed down
// to its run from the headers alone. From the bottom:
//   form_state.h            the services, the controls and the form-level state
//   status_and_messages.h   the status line and the numbered messages
//   sizes_and_free_space.h  file sizes and the destination's free space
//   mounts.h                the drive lists following the mount table; a run holding it back
//   movie_list.h            the movie list: its rows, the selection, the command switch
//   navigation.h            each side's drive, folder and file lists
//   run_setup.h             the set-up that a copy, a move and a delete share
//   transfer_commands.h     copy and move
//   delete_command.h        delete
//   new_directory.h         the new directory
//   startup.h               start-up and ending
// Tool_Win, at the top, names the controls and connects each handler.

#include "app/startup.h"

namespace zelvorn {

class Tool_Win : public Startup {
public:
    explicit Tool_Win(Services services);
    Tool_Win(const Tool_Win&) = delete;
    Tool_Win& operator=(const Tool_Win&) = delete;

private:
    void nameControls();
    void connectHandlers();
};

}  // namespace zelvorn
