#pragma once
// velmora-pad run in-process on a folder of the test's own, with what it
// said on each stream.

#include "TempDir.h"
#include "pad/PadTool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace velmora::test {

class PadToolFixture : public ::testing::Test {
protected:
    TempDir dir;
    std::string out;
    std::string err;

    int run(std::vector<std::string> args)
    {
        std::ostringstream o;
        std::ostringstream e;
        const int status = pad::runPadTool(args, {o, e, dir.path().string(), "9.8.7"});
        out = o.str();
        err = e.str();
        return status;
    }

    std::vector<std::string> errLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

}  // namespace velmora::test
