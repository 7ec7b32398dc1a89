/*
 * Counts the living SdlRuntime objects: the first starts SDL, SDL_ttf and SDL_image in that order,
 * and the last shuts them down. Each object copies the shared result, so later ones see a failed
 * start without another attempt.
 */
#include "platform/sdl/SdlRuntime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace lm {
namespace {
int g_users = 0;
bool g_ok = false;
std::string g_error;
}  // namespace

SdlRuntime::SdlRuntime() {
    if (g_users++ == 0) {
        g_ok = false;
        g_error.clear();
        if (SDL_Init(0) != 0) {
            g_error = std::string("SDL could not start: ") + SDL_GetError();
        } else if (TTF_Init() != 0) {
            g_error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        } else {
            IMG_Init(IMG_INIT_PNG);
            g_ok = true;
        }
    }
    ok_ = g_ok;
    error_ = g_error;
}

SdlRuntime::~SdlRuntime() {
    if (--g_users == 0) {
        if (g_ok) {
            IMG_Quit();
            TTF_Quit();
        }
        SDL_Quit();
        g_ok = false;
    }
}

}  // namespace lm
