#pragma once
// The one way into the Qt layer: the program entry calls it and needs no
// Qt header of its own.

namespace velmora::ui {

// Makes the application object, shows the window and runs the event loop
// until the window is closed; returns the program's exit status.
int runApplication(int argc, char** argv);

}  // namespace velmora::ui
