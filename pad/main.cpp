// velmora-pad: PAD files in and out, beside the window; see velmora-pad(1).

#include "pad/PadTool.h"

#include <iostream>

int main(int argc, char* argv[])
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return velmora::pad::runPadTool(args, {std::cout, std::cerr, ".", VELMORA_VERSION});
}
