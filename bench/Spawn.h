#pragma once
// Runs a program as a whole process and waits for it.

#include <string>
#include <vector>

namespace velmora::bench {

// Starts program with arguments in directory, waits, and returns its exit
// status (-1 when it could not run); what it printed goes to output, what
// it reported on stderr nowhere.
int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& directory, std::string* output = nullptr);

}  // namespace velmora::bench
