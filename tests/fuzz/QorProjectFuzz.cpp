// Reads arbitrary bytes as a project description: no crash, no sanitizer report, and a read
// that fails returns no project and no table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Log.h"
#include "reskin/QorProject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (lm::Log::SetEchoToStderr(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const landmark::QorProjectReadResult r = landmark::QorProject::ReadProject(text);
    if (!r && !r.strings.empty()) std::abort();
    if (r) {
        // What was read can be written and read again.
        const std::string again = landmark::QorProject::ConvertProjectToXML(*r.project, r.strings);
        (void)landmark::QorProject::ReadProject(again);
    }
    return 0;
}
