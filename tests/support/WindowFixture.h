#pragma once
// A window model on a fresh temporary working directory, with every platform
// part scripted. Files can be laid out before start() runs the load step.

#include "FailingFileSystem.h"
#include "FakePlatform.h"
#include "TempDir.h"
#include "app/MainWindow.h"
#include "storage/PosixFileSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace velmora::test {

class WindowFixture : public ::testing::Test {
protected:
    TempDir dir;
    // Nothing waits for the folder lock here: the only other holder is one
    // a test sets up to keep it.
    PosixFileSystem disk{dir.path().string(), std::chrono::milliseconds(0)};
    FailingFileSystem files{disk};
    ScriptedMessageBoxes boxes;
    FakeClipboard clipboard;
    FakeWindowFrame frame;
    FakeLauncher launcher;
    FakeUserGuide guide;
    FakeClock clock;
    FakeRegionalSettings regional;

    Platform platform() { return {boxes, clipboard, frame, launcher, guide, clock, regional, files}; }

    // Creates the window and runs its load step.
    MainWindow& start()
    {
        window_ = std::make_unique<MainWindow>(platform());
        window_->Form_Load();
        boxes.shown.clear();
        return *window_;
    }
    MainWindow& window() { return window_ ? *window_ : start(); }

    // Whether a failure report names the file, or the folder where taking
    // its lock was what failed.
    bool namesFileOrLock(const std::string& text, const std::string& file) const
    {
        const std::string named = files.failedOperation() == "lock" ? "." : file;
        return text.find("\"" + named + "\"") != std::string::npos;
    }

    // The texts of the message boxes shown so far.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& box : boxes.shown)
            texts.push_back(box.text);
        return texts;
    }

private:
    std::unique_ptr<MainWindow> window_;
};

}  // namespace velmora::test
