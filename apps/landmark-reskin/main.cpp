// landmark-reskin: the reskin toolkit's command line (landmark-reskin --help).
#include <cstdio>
#include <string>
#include <vector>

#include "reskintool/ReskinTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return landmark::ReskinTool::Run(args, stdout, stderr);
}
