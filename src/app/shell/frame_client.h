// What the main frame asks of the window it holds as its client (the block window): its widget, the
// command table and preferences file the menu is made from, opening a recent file, the close question, and
// the copy a signal's shutdown saves.
#pragma once

#include <string>

#include "app/context/command_table.h"
#include "files/profile_file.h"

class QWidget;

namespace qm::app {

class TMainDecFrameWin;

class FrameClient {
 public:
  virtual ~FrameClient() = default;

  // The widget the frame shows in its middle (and parents).
  virtual QWidget* ClientWidget() = 0;
  virtual CommandTable& Commands() = 0;
  virtual ProfileFile& Preferences() = 0;
  // Called by the frame when it takes the client.
  virtual void AttachFrame(TMainDecFrameWin* frame) = 0;
  // Whether the recent-files entries can open a schedule now, and opening one.
  virtual bool CanOpenSchedules() const = 0;
  virtual void OpenSchedule(const std::string& path) = 0;
  // The close question; false keeps the program open.
  virtual bool CanClose() = 0;
  // Shutdown by a signal: the ".BAK" copy of a modified schedule. True when a copy was written.
  virtual bool SaveBakBeforeQuit() = 0;
};

}  // namespace qm::app
