/*
 * Turns text into URL-safe form for the client's requests. Both public encoders share Encode and
 * differ in how a space comes out: "%20" for a component, "+" in a form.
 */
#include "platform/HttpClient.h"

namespace lm {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void Encode(std::string_view text, bool spaceAsPlus, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        // Made unsigned so that bytes above 127 index kHex correctly: the UTF-8 pair C3 A9 becomes
        // "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
}

}  // namespace

std::string HttpClient::EncodeComponent(std::string_view text) {
    std::string out;
    Encode(text, false, out);
    return out;
}

std::string HttpClient::EncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Even an empty first field leaves "=", so the separator still appears before the second.
        if (!out.empty()) out += '&';
        Encode(name, true, out);
        out += '=';
        Encode(value, true, out);
    }
    return out;
}

}  // namespace lm
