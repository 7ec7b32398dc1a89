#pragma once
// Whether the process's standard error is a terminal (a person watching), and its width.
namespace lm {

class Terminal {
  public:
    static bool StderrIsTerminal();
    static int StderrColumns();  // 80 when it cannot be asked
};

}  // namespace lm
