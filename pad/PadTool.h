#pragma once
// velmora-pad: export a sheet as a PAD file, import a PAD file as a sheet,
// check a PAD file. Plain C++ over the file-system seam, so that tests run
// it in-process on a folder of their own.

#include <iosfwd>
#include <string>
#include <vector>

namespace velmora::pad {

// Exit statuses.
enum ExitStatus : int {
    Clean = 0,
    // check and export: problems were listed (export still wrote the file);
    // import: nothing was written, because a file exists and --replace was
    // not given, the PAD file names no program, or a name is not plain.
    Problems = 1,
    // The input could not be read or is not a PAD file (or a sheet), the
    // command line is wrong, or a file could not be written.
    Failed = 2,
};

struct ToolContext {
    std::ostream& out;
    std::ostream& err;
    std::string workingFolder = ".";  // where sheets and company.dat are
    std::string version;              // the program's, for --version and the PAD editor
};

// args without the program's name.
int runPadTool(const std::vector<std::string>& args, const ToolContext& context);

}  // namespace velmora::pad
