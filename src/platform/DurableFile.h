#pragma once
// Writes a whole file so that a crash or a power cut at any moment leaves either the old file or
// the new one under its name, never a part: the bytes go to a hidden temporary file beside it
// (".<name>.tmp-<pid>-<n>"), which is flushed to disk and renamed over the target; the folder is
// flushed after the rename, so that the new name itself survives. Temporary files that writers
// killed meanwhile left beside the same target are removed at the next write (those of live
// writers are left alone).
#include <filesystem>
#include <string>
#include <string_view>

namespace lm {

class DurableFile {
  public:
    // False, with the reason in `problem` and no temporary file left, when it cannot be written.
    static bool Write(const std::filesystem::path& target, std::string_view bytes,
                      std::string& problem);
    // The temporary files of `target` whose writer is no longer running.
    static void RemoveLeftovers(const std::filesystem::path& target);
};

}  // namespace lm
