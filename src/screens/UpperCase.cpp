/*
 * Upper-cases interface text by handing it to the platform's case conversion.
 */
#include "screens/UpperCase.h"

#include "platform/TextCase.h"

namespace Pexlund::UI {

std::string ToUpperText(std::string_view text) {
    return lm::TextCase::ToUpper(text);
}

}  // namespace Pexlund::UI
