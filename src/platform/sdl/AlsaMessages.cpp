#include "platform/sdl/AlsaMessages.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/Log.h"

namespace lm {
namespace {

void ToLog(const char* file, int line, const char* function, int error, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string message = std::string("ALSA: ") + text;
    if (error != 0) message += std::string(" (") + snd_strerror(error) + ")";
    Log::Debug(message);
}

}  // namespace

void AlsaMessages::RouteToLog() {
    // SDL loads the same shared libasound at run time, so the handler set here is the one it uses.
    snd_lib_error_set_handler(&ToLog);
}

}  // namespace lm
