#pragma once
// One running program: the platform parts, the window model and its view.

#include "MainWindowView.h"
#include "QtPlatform.h"

namespace velmora::ui {

class Application {
public:
    Application();
    // Runs the load step and shows the window.
    void start();
    MainWindow& model() { return model_; }
    MainWindowView& view() { return view_; }

private:
    QtPlatform platform_;
    MainWindow model_;
    MainWindowView view_;
};

// Font and style settings every window of the program shares.
void prepareApplication();

}  // namespace velmora::ui
