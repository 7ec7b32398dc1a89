/*
 * Checks the form of an address: a scheme, a colon, something after it, and at most 8192 bytes
 * without spaces or control characters.
 */
#include "platform/UrlOpener.h"

namespace lm {

namespace {

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool UrlOpener::IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > 8192 || !IsAlpha(url[0])) return false;
    size_t i = 1;
    while (i < url.size() &&
           (IsAlpha(url[i]) || IsDigit(url[i]) || url[i] == '+' || url[i] == '-' || url[i] == '.'))
        ++i;
    if (i >= url.size() || url[i] != ':' || i + 1 == url.size()) return false;
    for (const char c : url) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // refused as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

}  // namespace lm
