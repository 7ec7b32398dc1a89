#pragma once
// The simulator's data directory: the one given on the command line (created when missing and
// kept), or a fresh temporary directory that is removed with everything in it when this object
// goes away (normal end of input, `quit`, the end of a bot run).
#include <string>

namespace landmark {

class SimDataDirectory {
  public:
    SimDataDirectory() = default;
    ~SimDataDirectory();
    SimDataDirectory(const SimDataDirectory&) = delete;
    SimDataDirectory& operator=(const SimDataDirectory&) = delete;

    // `given` empty: a new temporary directory. False, with `error` set, when it cannot be made.
    bool Prepare(const std::string& given, std::string& error);

    const std::string& path() const { return path_; }
    bool temporary() const { return temporary_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
    bool temporary_ = false;
};

}  // namespace landmark
