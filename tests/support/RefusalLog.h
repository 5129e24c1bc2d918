#pragma once
// What the windows of a real-process test were refused, so that the parent
// can count every record afterwards: kept, or refused and told. Each child
// writes the records it was refused into a file of its own, one a line.

#include "Instance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace velmora::test {

class RefusalLog {
public:
    explicit RefusalLog(std::filesystem::path file) : file_(std::move(file)) {}

    // In the child: a record whose command was refused, and said so.
    void add(const std::string& record) const
    {
        std::ofstream out(file_, std::ios::app);
        out << record << '\n';
    }

    // In the child, after a command: when the window said anything, it must
    // be the one message `told`, and the record is logged as refused.
    void noteIfRefused(Instance& window, const std::string& record, const std::string& told) const
    {
        if (window.boxes.shown.empty())
            return;
        EXPECT_EQ(window.messages(), std::vector<std::string>{told}) << record;
        add(record);
        window.boxes.shown.clear();
    }

    // In the parent: every record refused.
    std::multiset<std::string> read() const
    {
        std::multiset<std::string> records;
        std::ifstream in(file_);
        for (std::string line; std::getline(in, line);)
            records.insert(line);
        return records;
    }

private:
    std::filesystem::path file_;
};

}  // namespace velmora::test
