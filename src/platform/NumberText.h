#pragma once
// A float as the platform writes a number by default: whole numbers in full without decimals
// ("300", "200000"), other values as the shortest text that reads back as the same float
// ("0.1", "1234.5", "2.5e+20").
#include <string>

namespace lm {

std::string DefaultNumberText(float value);

}  // namespace lm
