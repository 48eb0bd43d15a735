// What happens to the schedule and to the block view, as signals: every window connects to the ones it
// follows, in its own constructor. The engine's repaint notes arrive here from the Ui port; the other
// signals are sent by the commands that change the document's state, build or close the view.
#pragma once

#include <QObject>

#include "model/ui.h"

namespace qm::app {

class ChangeNotes : public QObject {
  Q_OBJECT
 signals:
  // A repaint note of the engine: rows, days, header cells, the board or everything.
  void changed(const Ui::ChangeNote& note);
  // The document's state flags (docState, modified, neverSaved, blocksBuilt) changed: the menu and the
  // command enabling follow.
  void stateChanged();
  // The tool bar's read-outs are to show the engine's kept figures now.
  void figuresChanged();
  // The built view is being closed: child windows write what they remember and hide themselves.
  void builtViewClosing();
  // Timer 1, every 30 seconds.
  void timerTick();
  // The grid fonts changed (the Font chooser).
  void gridFontsChanged();
  // The toolbox's codes changed: the toolbox window makes its buttons again.
  void toolboxChanged();
  // The grid tried to assign the selected pairing (the backup reminder counts the attempts).
  void assignmentTried();
};

}  // namespace qm::app
