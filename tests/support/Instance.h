#pragma once
// One running instance of the program as the tests see it: a window model
// with every platform part scripted, on a folder through a file system of
// its own, so that its folder lock is its own too.

#include "FakePlatform.h"
#include "app/MainWindow.h"
#include "storage/PosixFileSystem.h"

#include <string>
#include <vector>

namespace velmora::test {

struct Instance {
    explicit Instance(const std::string& folder, std::chrono::milliseconds lockWait = PosixFileSystem::defaultLockWait)
        : files(folder, lockWait)
    {
        window.Form_Load();
    }

    // Every message shown so far.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const MessageRequest& box : boxes.shown)
            texts.push_back(box.text);
        return texts;
    }

    PosixFileSystem files;
    ScriptedMessageBoxes boxes;
    FakeClipboard clipboard;
    FakeWindowFrame frame;
    FakeLauncher launcher;
    FakeUserGuide guide;
    FakeClock clock;
    FakeRegionalSettings regional;
    MainWindow window{Platform{boxes, clipboard, frame, launcher, guide, clock, regional, files}};
};

}  // namespace velmora::test
